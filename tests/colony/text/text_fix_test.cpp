// The two passes over texts shown to the player: plain ASCII from UTF-8,
// Windows-1252 and Latin-1, and the whole-phrase spelling fixes.
#include "colony/text/text_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs AsciiText and KorText_FixSpelling in place on a writable copy of each input and compares
// the text up to its terminator. Both take the buffer size in bytes, terminator included, and must
// keep what they write inside it. The spelling cases also watch a running hit counter of one pair,
// which shows whether a phrase was replaced and how often. Null pointers, size zero and indexes
// outside the pair table are tested separately, as is the case-blind comparison.
struct AsciiCase {
    const char* name;
    std::string in;
    size_t size;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const AsciiCase& c) { return os << c.name; }
};

class AsciiTextTest : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(AsciiTextTest, gives_plain_ascii) {
    const AsciiCase& c = GetParam();
    std::string buf = c.in;
    // The copy has room for the whole input and its terminator even when the size passed on is
    // smaller. With 40 letters and size 8 it holds 41 bytes, so the test itself stays in bounds.
    buf.resize(std::max(c.size, c.in.size() + 1), '\0');
    AsciiText(&buf[0], c.size);
    EXPECT_EQ(std::string(buf.c_str()), c.expected);
}

const std::string kLongAscii(40, 'a');

// The limit applies to text that is rebuilt: with size 8, one accented byte and 40 letters give
// "e" and six letters, 7 characters and the terminator, while 40 plain letters stay as they are.
// The overlong forms C1 BF and E0 81 81 would decode to 0x7F and "A", and are dropped. Their
// literals are split because a following "b" or "c" would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiTextTest,
    ::testing::Values(
        AsciiCase{"utf8_two_bytes", "Caf\xC3\xA9", 1020, "Cafe"},
        AsciiCase{"latin1", "Caf\xE9", 1020, "Cafe"},
        AsciiCase{"cp1252_quotes", "\x93word\x94", 1020, "\"word\""},
        AsciiCase{"utf8_em_dash", "a\xE2\x80\x94z", 1020, "a-z"},
        AsciiCase{"utf8_euro_disappears", "5\xE2\x82\xAC", 1020, "5"},
        AsciiCase{"cp1252_unassigned_give_nothing", "a\x81\x8D\x8F\x90\x9Dz", 1020, "az"},
        AsciiCase{"cp1252_ellipsis_and_trademark", "\x85\x99", 1020, "...(TM)"},
        AsciiCase{"lone_lead_byte_is_latin1", "x\xC3", 1020, "xA"},
        AsciiCase{"four_byte_sequences_not_decoded", "\xF0\x9F\x98\x80|\xF1|\xF2|\xF3|\xF4", 1020, "d|n|o|o|o"},
        AsciiCase{"overlong_ascii_gives_nothing", "a\xC1\xBF" "b\xE0\x81\x81" "c", 1020, "abc"},
        AsciiCase{"letters_and_signs", "\xC6\xDE\xDF\xD7\xF7\xFF\xFE\xA9\xAE\xB7\xA0|", 1020, "AEThssx/yth(c)(R)* |"},
        AsciiCase{"pure_ascii_untouched_even_when_long", kLongAscii, 8, kLongAscii},
        AsciiCase{"rebuilt_text_fits_size_less_one", "\xE9" + kLongAscii, 8, "eaaaaaa"},
        // "(TM)" does not fit in the last three places, the shorter "x" after it does.
        AsciiCase{"replacement_that_does_not_fit_is_dropped", "abcd\x99\xD7zz", 8, "abcdxzz"}),
    [](const ::testing::TestParamInfo<AsciiCase>& info) { return std::string(info.param.name); });

TEST(AsciiText, null_and_size_zero_do_nothing) {
    AsciiText(nullptr, 16);
    char text[] = "\xE9";
    // The byte would become "e" with any room to write, so the unchanged text shows that size zero
    // stops the work.
    AsciiText(text, 0);
    EXPECT_STREQ(text, "\xE9");
}

struct SpellingCase {
    const char* name;
    std::string in;
    size_t size;
    std::string expected;
    int pair;   // pair whose hits are checked
    int hits;   // replacements it makes here
    friend std::ostream& operator<<(std::ostream& os, const SpellingCase& c) { return os << c.name; }
};

class SpellingTest : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(SpellingTest, fixes_whole_phrases_that_fit) {
    const SpellingCase& c = GetParam();
    std::string buf = c.in;
    buf.resize(std::max(c.size, c.in.size() + 1), '\0');
    // The counters run on from case to case, so only the difference over this one call can be
    // compared.
    int before = KorText_SpellingHits(c.pair);
    KorText_FixSpelling(&buf[0], c.size);
    EXPECT_EQ(std::string(buf.c_str()), c.expected);
    EXPECT_EQ(KorText_SpellingHits(c.pair) - before, c.hits);
}

// The size check counts the terminator: "Station" needs 7 + 1 = 8 bytes and fits in 8, while the
// longer form of "Missle" needs 8 and has 7, so the word stays misspelled and no hit is counted.
// Hits belong to one pair: the last case changes two words, but pair 64 yields just "Max
// Prisoners", hence 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpellingTest,
    ::testing::Values(
        SpellingCase{"phrase_before_a_full_stop", "Mantees are some cute.", 1024, "Manatees are so cute.", 6, 1},
        SpellingCase{"followed_by_a_digit_stays", "Souvienirs2 go", 1024, "Souvienirs2 go", 8, 0},
        SpellingCase{"preceded_by_a_letter_stays", "xwierd", 1024, "xwierd", 11, 0},
        SpellingCase{"followed_by_an_apostrophe_stays", "wierd's", 1024, "wierd's", 11, 0},
        SpellingCase{"every_whole_occurrence", "wierd, wierd!", 1024, "weird, weird!", 11, 2},
        SpellingCase{"search_resumes_after_the_fix", "the the the ultimate", 1024, "the the ultimate", 23, 1},
        SpellingCase{"case_counts", "WIERD", 1024, "WIERD", 11, 0},
        SpellingCase{"fits_exactly", "Staion", 8, "Station", 16, 1},
        SpellingCase{"would_overflow_the_buffer", "Missle", 7, "Missle", 17, 0},
        SpellingCase{"last_pairs_split_words", "MaxPrisoners and LowerTerrain", 1024,
                     "Max Prisoners and Lower Terrain", 64, 1}),
    [](const ::testing::TestParamInfo<SpellingCase>& info) { return std::string(info.param.name); });

// Valid indexes run from 0 to 64. Outside them the texts are null and the hits 0. The cases above
// name pairs by index, so inserting a pair in the middle of the table shifts their numbers.
TEST(Spelling, table_and_its_bounds) {
    EXPECT_EQ(KorText_SpellingCount(), 65);
    EXPECT_STREQ(KorText_SpellingFrom(0), "Its so amazing");
    EXPECT_STREQ(KorText_SpellingTo(64), "Max Prisoners");
    EXPECT_EQ(KorText_SpellingFrom(65), nullptr);
    EXPECT_EQ(KorText_SpellingTo(-1), nullptr);
    EXPECT_EQ(KorText_SpellingHits(65), 0);
    KorText_FixSpelling(nullptr, 16);
    char text[] = "wierd";
    KorText_FixSpelling(text, 0);
    EXPECT_STREQ(text, "wierd");
}

// Both strings must end together, so a prefix is not a match. Only ASCII letters are folded: C9
// and E9 are the two cases of one Latin-1 letter and still differ. Null does not match even an
// empty string.
TEST(TextCase, same_ignoring_ascii_case) {
    EXPECT_EQ(KorText_SameNoCase("Gold_Price", "gold_price"), 1);
    EXPECT_EQ(KorText_SameNoCase("Gold", "Gold_price"), 0);
    EXPECT_EQ(KorText_SameNoCase("\xC9", "\xE9"), 0);
    EXPECT_EQ(KorText_SameNoCase(nullptr, ""), 0);
}

}  // namespace
