// The word reader: bounded words, numbers that leave an unread word in place, line
// ends, counting passes, gathered texts and the fallback of ld_tok.
#include "colony/text/text_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reads the text with the given calls: "w<size>" a word, "i" an integer, "f" a float;
// each result is "<word>", "i<value>", "f<value>" or "-" for a failed read.
std::vector<std::string> Read(const std::string& text, const std::vector<std::string>& calls) {
    KorTok t;
    // The length is passed along, so a zero byte inside the text does not end it.
    EXPECT_EQ(KorTok_FromText(&t, text.data(), text.size()), 1);
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (call[0] == 'w') {
            // The number after w is the buffer size with the terminator, so "w256" takes at most
            // 255 characters.
            std::string buf(std::stoul(call.substr(1)), '\0');
            out.push_back(KorTok_Word(&t, &buf[0], buf.size()) ? std::string(buf.c_str()) : "-");
        } else if (call == "i") {
            // The odd start value tells a clean failure from one that wrote to its target: a
            // failed read must leave the variable alone, or the result is "changed".
            int32_t v = -77;
            out.push_back(KorTok_Int(&t, &v) ? "i" + std::to_string(v) : (v == -77 ? "-" : "changed"));
        } else {
            float v = -77.0f;
            if (KorTok_Float(&t, &v)) {
                char text[64];
                // Six significant digits are printed, which is why the largest float appears as
                // 3.40282e+38 in the expected lists.
                snprintf(text, sizeof text, "f%g", v);
                out.push_back(text);
            } else {
                out.push_back(v == -77.0f ? "-" : "changed");
            }
        }
    }
    KorTok_Close(&t);
    return out;
}

// The lists calls and expected go together entry by entry, so they must have the same length.
struct TokCase {
    const char* name;
    std::string text;
    std::vector<std::string> calls;
    std::vector<std::string> expected;
    friend std::ostream& operator<<(std::ostream& os, const TokCase& c) { return os << c.name; }
};

class KorTokTest : public ::testing::TestWithParam<TokCase> {};

TEST_P(KorTokTest, reads_as_formatted_input_does) {
    const TokCase& c = GetParam();
    EXPECT_EQ(Read(c.text, c.calls), c.expected);
}

const std::string k300(300, 'q');

// A number read takes the longest valid start and leaves the rest: "12abc" gives 12 and then the
// word abc, and "1e" gives 1 and then e, as an exponent needs digits. In the case with the lone
// signs, the first and third "-" stand for failed reads, while the second is the word itself.
// Values out of range are held at the nearest limit instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorTokTest,
    ::testing::Values(
        TokCase{"blanks_tabs_and_line_ends_separate", " [A]\t12 \n\n-3.5  word\n", {"w256", "i", "f", "w256", "w256"},
                {"[A]", "i12", "f-3.5", "word", "-"}},
        TokCase{"crlf_line_ends_are_blanks", "[COST]\r\n250\r\n[END]\r\n", {"w256", "f", "w256", "w256"},
                {"[COST]", "f250", "[END]", "-"}},
        TokCase{"long_word_split_at_the_width", k300 + " x", {"w256", "w256", "w256"},
                {std::string(255, 'q'), std::string(45, 'q'), "x"}},
        TokCase{"word_where_a_number_is_expected_stays", "[GROUP] 2", {"i", "f", "w256", "i"},
                {"-", "-", "[GROUP]", "i2"}},
        TokCase{"digits_taken_rest_of_word_stays", "12abc 3.7", {"i", "w256", "i", "w256"},
                {"i12", "abc", "i3", ".7"}},
        TokCase{"sign_alone_is_no_number", "- +", {"i", "w256", "f", "w256"}, {"-", "-", "-", "+"}},
        TokCase{"signed_integers", "+7 -0 -2147483648", {"i", "i", "i"}, {"i7", "i0", "i-2147483648"}},
        TokCase{"integers_clamped_to_32_bits", "99999999999 -99999999999999999999", {"i", "i"},
                {"i2147483647", "i-2147483648"}},
        TokCase{"float_forms", ".5 5. 1e3 2E-2 1e x", {"f", "f", "f", "f", "f", "w256", "w256"},
                {"f0.5", "f5", "f1000", "f0.02", "f1", "e", "x"}},
        TokCase{"no_infinities_nans_or_hex", "inf nan 0x10", {"f", "w256", "f", "w256", "f", "w256"},
                {"-", "inf", "-", "nan", "f0", "x10"}},
        TokCase{"float_clamped_to_its_range", "1e39 -1e400", {"f", "f"}, {"f3.40282e+38", "f-3.40282e+38"}},
        TokCase{"zero_bytes_are_blanks", std::string("a\0b", 3), {"w256", "w256"}, {"a", "b"}},
        TokCase{"end_of_text_fails_every_read", "", {"w256", "i", "f"}, {"-", "-", "-"}},
        TokCase{"size_below_two_reads_nothing", "abc", {"w1", "w2"}, {"-", "a"}}),
    [](const ::testing::TestParamInfo<TokCase>& info) { return std::string(info.param.name); });

TEST(KorTokLdTok, fallback_when_no_word_is_left) {
    const std::string text = "one";
    KorTok t;
    ASSERT_EQ(KorTok_FromText(&t, text.data(), text.size()), 1);
    char buf[8];
    ld_tok(&t, buf, sizeof buf, "[END]");
    EXPECT_STREQ(buf, "one");
    // The text is used up, so the fallback is copied in place of a word. A loop that waits for
    // [END] thus stops even when the file lacks it.
    ld_tok(&t, buf, sizeof buf, "[END]");
    EXPECT_STREQ(buf, "[END]");
    // The fallback is cut to the buffer like a word: size 4 leaves three characters and the
    // terminator.
    ld_tok(&t, buf, 4, "[OBJECT_NAME_END]");
    EXPECT_STREQ(buf, "[OB");
    ld_tok(&t, buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "");
    KorTok_Close(&t);
}

TEST(KorTokCount, counts_up_to_end_then_rewinds) {
    // The counting pass's narrow words split the glued keyword off its long prefix.
    const std::string text = "[R] a [R] " + std::string(99, 'x') + "[R] [END] [R]";
    KorTok t;
    ASSERT_EQ(KorTok_FromText(&t, text.data(), text.size()), 1);
    // At width 100 the 99 letters fill a word and the glued [R] becomes a word of its own, which
    // gives three. At 512 it stays part of the long word, which gives two. The [R] behind [END] is
    // counted in neither.
    EXPECT_EQ(KorTok_Count(&t, "[R]", 100), 3);
    EXPECT_EQ(KorTok_Count(&t, "[R]", 512), 2);
    char buf[8];
    // The first word comes again, so a count leaves the reader at the start of the text and not at
    // [END].
    ASSERT_EQ(KorTok_Word(&t, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "[R]");
    KorTok_Close(&t);
}

struct GatherCase {
    const char* name;
    std::string text;
    // The size of the field including its terminator: 8 leaves room for seven characters.
    size_t size;
    const char* newline;
    std::string expected;
    std::string next;  // the word read after the text
    friend std::ostream& operator<<(std::ostream& os, const GatherCase& c) { return os << c.name; }
};

class KorTokGatherTest : public ::testing::TestWithParam<GatherCase> {};

TEST_P(KorTokGatherTest, gathers_words_into_the_field) {
    const GatherCase& c = GetParam();
    KorTok t;
    ASSERT_EQ(KorTok_FromText(&t, c.text.data(), c.text.size()), 1);
    // Filled with marks, so a missing terminator or an unwritten field shows up in the comparison.
    std::string field(c.size, '#');
    KorTok_Gather(&t, &field[0], field.size(), "[E]", 256, c.newline);
    EXPECT_EQ(std::string(field.c_str()), c.expected);
    char next[16];
    // The return value is not looked at: where the text has ended, the read must still leave an
    // empty string in the buffer.
    KorTok_Word(&t, next, sizeof next);
    EXPECT_EQ(std::string(next), c.next);
    KorTok_Close(&t);
}

// With size 8, "abc " takes four places and leaves three for "def"; "gh" and "ij" are dropped, but
// reading goes on to [E], so the next word is "after". The newline keyword adds its break behind
// the blank of the word before it, hence "one \ntwo ".
INSTANTIATE_TEST_SUITE_P(
    Cases, KorTokGatherTest,
    ::testing::Values(
        GatherCase{"words_with_one_blank_each", "Deep\n  sea  lab [E] after", 64, nullptr, "Deep sea lab ", "after"},
        GatherCase{"word_at_the_limit_cut_rest_dropped", "abc defgh ij [E] after", 8, nullptr, "abc def", "after"},
        GatherCase{"blank_dropped_when_the_field_is_full", "abcdefg hi [E] z", 8, nullptr, "abcdefg", "z"},
        GatherCase{"newline_keyword_adds_a_line_break", "one [NL] two [E]", 64, "[NL]", "one \ntwo ", ""},
        GatherCase{"end_of_file_ends_the_text", "no end keyword", 64, nullptr, "no end keyword ", ""}),
    [](const ::testing::TestParamInfo<GatherCase>& info) { return std::string(info.param.name); });

}  // namespace
