// Texts about building types: the money format and descriptions broken into lines.
#include "colony/buildings/building.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Runs money and KorBuildings_WrapDesc over tables of named cases. The first writes into the
// caller's buffer and returns it; the second changes the text in place. Neither keeps anything
// between calls, so the cases are independent of each other.
struct MoneyCase {
    const char* name;
    float amount;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const MoneyCase& c) { return os << c.name; }
};

class MoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTest, formats_whole_dollars_with_commas) {
    char buf[40];
    EXPECT_EQ(std::string(money(GetParam().amount, buf, sizeof buf)), GetParam().expected);
}

// Amounts are rounded to whole dollars before the commas go in: 999.5 gains a digit and a comma,
// and -0.4 becomes 0 without a sign. Values too large for a signed 64-bit integer are held at
// 9.2e18, just under its limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTest,
    ::testing::Values(MoneyCase{"millions", 1234567.4f, "$1,234,567"}, MoneyCase{"half_rounds_up", 999.5f, "$1,000"},
                      MoneyCase{"zero", 0.0f, "$0"}, MoneyCase{"three_digits", 999.0f, "$999"},
                      MoneyCase{"negative", -1234.0f, "-$1,233"}, MoneyCase{"small_negative", -0.4f, "$0"},
                      MoneyCase{"nan_is_zero", std::nanf(""), "$0"},
                      MoneyCase{"beyond_64_bits_held", 3.0e38f, "$9,200,000,000,000,000,000"}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST(Money, cut_to_the_buffer) {
    char buf[5];
    // Five bytes hold four characters and the terminator; the front of the text is kept.
    EXPECT_STREQ(money(1234567.0f, buf, sizeof buf), "$1,2");
    EXPECT_EQ(money(1.0f, nullptr, 8), nullptr);
}

struct WrapCase {
    const char* name;
    std::string in;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const WrapCase& c) { return os << c.name; }
};

class WrapDescTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapDescTest, breaks_lines_near_55_columns) {
    std::string text = GetParam().in;
    // A break replaces a blank, so the length never changes and no extra room is needed.
    KorBuildings_WrapDesc(&text[0]);
    EXPECT_EQ(text, GetParam().expected);
}

// These lengths lie on both sides of the limit: after 54 letters the next word would pass column
// 55, after 55 the line is already full.
const std::string k54(54, 'a');
const std::string k55(55, 'a');
const std::string k70(70, 'b');

// A word longer than a line is not split; the break waits for the blank behind it. Both existing
// and inserted breaks start the column count again, which is why the 54 letters after "ab" still
// fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapDescTest,
    ::testing::Values(WrapCase{"short_text_stays", "a short text", "a short text"},
                      WrapCase{"blank_at_column_55_breaks", k55 + " next", k55 + "\nnext"},
                      WrapCase{"word_reaching_55_breaks_at_its_blank", k54 + " next", k54 + "\nnext"},
                      WrapCase{"long_word_stays_whole", k70 + " x", k70 + "\nx"},
                      WrapCase{"line_breaks_start_new_lines", "ab\n" + k54 + " c", "ab\n" + k54 + "\nc"},
                      WrapCase{"every_line_wrapped", k54 + " " + k54 + " " + k54,
                               k54 + "\n" + k54 + "\n" + k54}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
