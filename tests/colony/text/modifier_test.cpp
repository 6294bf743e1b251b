// Modifier entries read from a table, and description texts read whole.
#include "colony/tables/type_tables.h"
#include "colony/text/modifier.h"
#include "colony/text/text_data.h"
#include "colony/colony_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Feeds Modifier_Append a table held in memory and ReadDescText small text files, then checks what
// comes back. Each append case puts the same "Funds" entry before the entry under test, so two
// calls share one reader and one list, and the second must start where the first stopped. Titles
// are looked up in g_pEffects, a global the fixture points at its own two records while a test
// runs. Both functions hand over heap memory that the test releases with free.
struct AppendCase {
    const char* name;
    std::string text;
    // The text gives mode before target, the struct target before mode: "Cost -10 1 5" has mode 1
    // and target 5 and is written here as -10.0f, 5, 1.
    Modifier expected;  // title, name, value, target, mode
    std::string next;   // the word left for the next read
    friend std::ostream& operator<<(std::ostream& os, const AppendCase& c) { return os << c.name; }
};

class ModifierAppendTest : public ::testing::TestWithParam<AppendCase> {
protected:
    // The two names differ in case alone, so a lookup that ignored case could give "cost" the
    // title of the first record.
    void SetUp() override {
        Modifier_Init(&effects[0]);
        strcpy(effects[0].szName, "Cost");
        strcpy(effects[0].szTitle, "Building cost");
        Modifier_Init(&effects[1]);
        strcpy(effects[1].szName, "cost");
        strcpy(effects[1].szTitle, "lower case");
        g_pEffects = effects;
        g_nEffects = 2;
    }
    // The global points into this fixture object, which is destroyed after its test, so it must
    // not keep the address.
    void TearDown() override {
        g_pEffects = nullptr;
        g_nEffects = 0;
    }
    Modifier effects[2];
};

TEST_P(ModifierAppendTest, reads_name_value_mode_and_target) {
    const AppendCase& c = GetParam();
    KorTok t;
    ASSERT_EQ(KorTok_FromText(&t, c.text.data(), c.text.size()), 1);
    Modifier* list = nullptr;
    int count = 0;
    Modifier_Append(&list, &count, &t);
    Modifier_Append(&list, &count, &t);
    // An entry is added even when the text has run out: nothing_left_to_read still counts 2, the
    // second with empty strings, value 0, target -1 and mode 0.
    ASSERT_EQ(count, 2);
    // The first entry is kept whole when the list grows.
    EXPECT_STREQ(list[0].szName, "Funds");
    EXPECT_EQ(list[0].fValue, 1.0f);
    const Modifier& m = list[1];
    EXPECT_STREQ(m.szTitle, c.expected.szTitle);
    EXPECT_STREQ(m.szName, c.expected.szName);
    EXPECT_EQ(m.fValue, c.expected.fValue);
    EXPECT_EQ(m.lTarget, c.expected.lTarget);
    EXPECT_EQ(m.nMode, c.expected.nMode);
    char next[32];
    KorTok_Word(&t, next, sizeof next);
    EXPECT_EQ(std::string(next), c.next);
    free(list);
    KorTok_Close(&t);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierAppendTest,
    ::testing::Values(
        AppendCase{"all_four_values", "Funds 1 0 -1 Cost -10 1 5 [NEXT]", {"Building cost", "Cost", -10.0f, 5, 1}, "[NEXT]"},
        AppendCase{"keyword_ends_the_values", "Funds 1 0 -1 Morale 3 [MODIFIER_BEGIN]", {"", "Morale", 3.0f, -1, 0},
                   "[MODIFIER_BEGIN]"},
        AppendCase{"title_matched_with_case", "Funds 1 0 -1 cost 2", {"lower case", "cost", 2.0f, -1, 0}, ""},
        // The rest of a longer name is the next word, where no number can be read.
        AppendCase{"name_cut_at_65", "Funds 1 0 -1 " + std::string(70, 'n') + " 4",
                   {"", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 0.0f, -1, 0}, "nnnnn"},
        AppendCase{"nothing_left_to_read", "Funds 1 0 -1", {"", "", 0.0f, -1, 0}, ""}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

class DescTextTest : public ColonyDataTest {};

TEST_F(DescTextTest, read_whole_cleaned_and_stored) {
    // One text exercises the three changes together: UTF-8 curly quotes become plain ones, "wierd"
    // is respelled and each CR LF pair becomes a single LF.
    Game("texts/a.txt", "It's a \xE2\x80\x9Cwierd\xE2\x80\x9D fish.\r\nSecond line.\r\n");
    Game("texts/empty.txt", "");
    char* target = nullptr;
    ASSERT_NE(ReadDescText("texts\\a.txt", &target), nullptr);
    EXPECT_STREQ(target, "It's a \"weird\" fish.\nSecond line.\n");
    free(target);
    target = nullptr;
    // An empty file counts as a failure just like a missing one, and neither may write to target.
    EXPECT_EQ(ReadDescText("texts\\empty.txt", &target), nullptr);
    EXPECT_EQ(ReadDescText("texts\\missing.txt", &target), nullptr);
    EXPECT_EQ(target, nullptr);
}

TEST_F(DescTextTest, at_most_1019_bytes) {
    Game("long.txt", std::string(1500, 'z'));
    char* target = nullptr;
    ASSERT_NE(ReadDescText("long.txt", &target), nullptr);
    EXPECT_EQ(strlen(target), 1019u);
    free(target);
}

}  // namespace
