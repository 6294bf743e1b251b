// Wide/narrow conversion: round trips, sizes, default characters, invalid input.
#include "compat/win32/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length is asked for first with a null buffer, then the text is converted into a string of
// exactly that size, and both calls must agree on the count. The source length is passed
// explicitly, so no terminator is counted or stored. A refused conversion gives 0 and so comes
// back as an empty string.
std::u16string ToWide(UINT cp, const std::string& s, DWORD flags = 0) {
    int n = MultiByteToWideChar(cp, flags, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    if (n > 0) {
        EXPECT_EQ(MultiByteToWideChar(cp, flags, s.c_str(), static_cast<int>(s.size()), out.data(), n), n);
    }
    return out;
}

// Measures, then fills, like ToWide. Both calls receive the same used pointer, so the flag the
// caller reads is the one left by the last call. It has to stay null for CP_UTF8, which refuses
// it.
std::string ToNarrow(UINT cp, const std::u16string& w, DWORD flags = 0, BOOL* used = nullptr) {
    int n = WideCharToMultiByte(cp, flags, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, used);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(cp, flags, w.c_str(), static_cast<int>(w.size()), out.data(), n, nullptr, used),
                  n);
    }
    return out;
}

struct RoundTrip {
    const char* name;
    // Lets a failing case be printed by its name instead of as a dump of the struct's bytes.
    friend std::ostream& operator<<(std::ostream& os, const RoundTrip& c) { return os << c.name; }
    std::string utf8;
    std::u16string utf16;
};

class Win32CodePageTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Win32CodePageTest, round_trips_both_ways) {
    const RoundTrip& c = GetParam();
    // One expected byte string serves both code pages, so the ANSI code page has to convert
    // exactly as UTF-8 does: U+00EB is C3 AB under either.
    for (UINT cp : {static_cast<UINT>(CP_ACP), static_cast<UINT>(CP_UTF8)}) {
        EXPECT_EQ(ToWide(cp, c.utf8), c.utf16);
        EXPECT_EQ(ToNarrow(cp, c.utf16), c.utf8);
    }
    // Starts as TRUE so that the check below passes only if the call itself clears it.
    BOOL used = TRUE;
    EXPECT_EQ(ToNarrow(CP_ACP, c.utf16, WC_NO_BEST_FIT_CHARS, &used), c.utf8);
    EXPECT_FALSE(used);
}

// The texts need one, two, three and four UTF-8 bytes per character. U+1F600 is the case where the
// counts differ most in kind: four bytes on one side, two UTF-16 units on the other.
INSTANTIATE_TEST_SUITE_P(Texts, Win32CodePageTest,
                         ::testing::Values(RoundTrip{"ascii", "Saved Games", u"Saved Games"},
                                           RoundTrip{"two_byte", "Zo\xC3\xAB", u"Zo\u00EB"},
                                           RoundTrip{"three_byte", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
                                           RoundTrip{"surrogate_pair", "\xF0\x9F\x98\x80", u"\U0001F600"}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(Win32CodePage, lone_surrogate_takes_default_character_in_ansi) {
    // 0xD800 is a high surrogate and needs a low one after it; the 'b' that follows must survive
    // as a character of its own.
    const char16_t text[] = {u'a', 0xD800, u'b', 0};
    BOOL used = FALSE;
    EXPECT_EQ(ToNarrow(CP_ACP, text, WC_NO_BEST_FIT_CHARS, &used), "a?b");
    EXPECT_TRUE(used);
    char out[8] = {};
    // Cleared again, so that the TRUE expected below comes from the second call and not from the
    // first.
    used = FALSE;
    // A length of -1 includes the terminator: 'a', '#', 'b' and the zero make 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof(out), "#", &used), 4);
    EXPECT_STREQ(out, "a#b");
    EXPECT_TRUE(used);
}

TEST(Win32CodePage, utf8_replaces_lone_surrogate_and_takes_no_default) {
    const char16_t text[] = {0xDC00, 0};
    // EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(ToNarrow(CP_UTF8, text), "\xEF\xBF\xBD");
    char out[8];
    // The strict flag turns the replacement above into a failure. Each refusal's error is read
    // before the next call can overwrite it.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out, sizeof(out), nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    BOOL used;
    // For UTF-8 the mere presence of a used pointer is an error, even though the text could be
    // converted with replacement.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof(out), nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, text, -1, out, sizeof(out), nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

struct BadUtf8 {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const BadUtf8& c) { return os << c.name; }
    std::string bytes;
};

class Win32BadUtf8Test : public ::testing::TestWithParam<BadUtf8> {};

TEST_P(Win32BadUtf8Test, replaced_or_refused) {
    const BadUtf8& c = GetParam();
    std::u16string wide = ToWide(CP_UTF8, c.bytes);
    // Asks for at least one replacement character and leaves open how many a bad sequence yields.
    EXPECT_NE(wide.find(u'\uFFFD'), std::u16string::npos);
    // Sixteen units are ample for inputs of at most four bytes, so the refusal can't be due to
    // lack of room.
    char16_t out[16];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.c_str(), static_cast<int>(c.bytes.size()),
                                  out, 16),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

// Each sequence breaks a different rule. C0 AF carries the bits of 0x2F in two bytes where one is
// enough, ED A0 80 works out to the surrogate U+D800, F4 90 80 80 to U+110000, one past the last
// code point, and E6 97 lacks its third byte.
INSTANTIATE_TEST_SUITE_P(Sequences, Win32BadUtf8Test,
                         ::testing::Values(BadUtf8{"overlong_slash", "a\xC0\xAF"}, BadUtf8{"lone_continuation", "\x80z"},
                                           BadUtf8{"encoded_surrogate", "\xED\xA0\x80"},
                                           BadUtf8{"past_unicode", "\xF4\x90\x80\x80"},
                                           BadUtf8{"cut_sequence", "ab\xE6\x97"}),
                         [](const ::testing::TestParamInfo<BadUtf8>& info) { return std::string(info.param.name); });

TEST(Win32CodePage, sizes_and_terminators) {
    // -1 counts the terminator; a buffer one short fails without a partial answer.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    // Holds the three letters but not the terminator that -1 asks for.
    char16_t wide[3];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    const char16_t text[] = {u'x', u'y', 0};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 3);
    char narrow[2];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Buffer and text would do here; the code page number is what gets refused.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A source length of 0 is an error, not an empty text.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
