// FindFirstFileA/FindNextFileA: wildcards, letter case, "." and "..", order, errors.
#include "win32_test_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the listing test. The stream operator lets a failing case print its name instead of
// the raw bytes of the struct.
struct FindCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const FindCase& c) { return os << c.name; }
    const char* pattern;
    // An empty list also says that the search must fail to start, since the test derives the
    // expected error code from it.
    std::vector<std::string> expected;  // in the order found
};

class Win32FindTest : public ::testing::TestWithParam<FindCase> {
protected:
    void SetUp() override {
        // Each file holds five bytes, which data_describes_entry later expects as the size. The
        // mixed letter case lets the patterns show that matching ignores case while results keep
        // the disk spelling.
        for (const char* f : {"Alpha.TXT", "beta.txt", "gamma.dat", "readme"})
            ASSERT_TRUE(dir.WriteFile(std::string("Folder/") + f, "12345"));
        ASSERT_TRUE(dir.MakeDir("Folder/sub"));
    }
    // Collects the names in the order found. *error receives the code that ended the listing: that
    // of FindFirstFileA when nothing was opened, otherwise that of the last FindNextFileA.
    std::vector<std::string> List(const std::string& pattern, DWORD* error) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(dir.Game(pattern).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) {
            *error = GetLastError();
            return names;
        }
        // FindFirstFileA has already filled fd with the first match, so the name is taken before
        // the first advance. A plain while loop would lose it.
        do
            names.push_back(fd.cFileName);
        while (FindNextFileA(h, &fd));
        *error = GetLastError();
        // Closed after the error was read, because a later call may change the thread's last
        // error.
        EXPECT_TRUE(FindClose(h));
        return names;
    }
    Win32TestDir dir;
};

TEST_P(Win32FindTest, lists_matching_names) {
    const FindCase& c = GetParam();
    DWORD error = 0;
    EXPECT_EQ(List(c.pattern, &error), c.expected);
    // A listing that ran to its end leaves ERROR_NO_MORE_FILES, while a pattern without a match
    // fails at once with ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(error, static_cast<DWORD>(c.expected.empty() ? ERROR_FILE_NOT_FOUND : ERROR_NO_MORE_FILES));
}

// In "g*a.d?t" the star takes "amm" and the question mark takes "a", which gives "gamma.dat". A
// question mark must use up one character, so "?beta.txt" does not find "beta.txt".
INSTANTIATE_TEST_SUITE_P(
    Patterns, Win32FindTest,
    ::testing::Values(
        FindCase{"star_lists_dots_first", "folder\\*", {".", "..", "Alpha.TXT", "beta.txt", "gamma.dat", "readme", "sub"}},
        FindCase{"star_dot_star_takes_names_without_dot", "FOLDER\\*.*",
                 {".", "..", "Alpha.TXT", "beta.txt", "gamma.dat", "readme", "sub"}},
        FindCase{"extension_ignores_case", "Folder/*.txt", {"Alpha.TXT", "beta.txt"}},
        FindCase{"question_mark_is_one_character", "Folder\\?ETA.txt", {"beta.txt"}},
        FindCase{"question_mark_needs_a_character", "Folder\\?beta.txt", {}},
        FindCase{"dot_star_takes_bare_name", "Folder\\readme.*", {"readme"}},
        FindCase{"plain_name_in_other_case", "Folder\\ALPHA.txt", {"Alpha.TXT"}},
        FindCase{"inner_star", "Folder\\g*a.d?t", {"gamma.dat"}},
        FindCase{"no_match", "Folder\\zeta*", {}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST_F(Win32FindTest, data_describes_entry) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(dir.Game("folder\\BETA.TXT").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Searched as BETA.TXT, yet the record must give the name as it is spelled on disk.
    EXPECT_STREQ(fd.cFileName, "beta.txt");
    EXPECT_EQ(fd.nFileSizeLow, 5u);
    EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_GT(fd.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(h);
    h = FindFirstFileA(dir.Game("folder\\sub").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_NE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    FindClose(h);
}

TEST_F(Win32FindTest, missing_folder_is_path_not_found) {
    WIN32_FIND_DATAA fd;
    // A missing folder has its own code, apart from the ERROR_FILE_NOT_FOUND of a folder that
    // exists but holds no match.
    EXPECT_EQ(FindFirstFileA(dir.Game("nothere\\*").c_str(), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

}  // namespace
