// Environment, current directory, module file name and short names.
#include "win32_test_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

namespace {

TEST(Win32Env, variable_sizes_and_removal) {
    ASSERT_TRUE(SetEnvironmentVariableA("KOR_TEST_ENV", "value"));
    char buf[16];
    // The return value has two meanings. Without enough room it is the size needed with the
    // terminator, 5 + 1 = 6; on success it is the length without it, 5. A caller tells them apart
    // by comparing with the size it passed.
    EXPECT_EQ(GetEnvironmentVariableA("KOR_TEST_ENV", nullptr, 0), 6u);
    // Five bytes would hold "value" but not its terminator, so this counts as too small.
    EXPECT_EQ(GetEnvironmentVariableA("KOR_TEST_ENV", buf, 5), 6u);
    EXPECT_EQ(GetEnvironmentVariableA("KOR_TEST_ENV", buf, 6), 5u);
    EXPECT_STREQ(buf, "value");
    // A null value removes the variable; the lookup after it must report it as not found, not as
    // empty.
    ASSERT_TRUE(SetEnvironmentVariableA("KOR_TEST_ENV", nullptr));
    EXPECT_EQ(GetEnvironmentVariableA("KOR_TEST_ENV", buf, sizeof(buf)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
    // '=' separates name from value in the environment, so a name containing it is refused.
    EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The current directory belongs to the whole process, so a test that changes it would affect those
// run after it. It is saved before each test and restored in TearDown, which runs before dir is
// destroyed, so the process has left the test folder by then.
class Win32CurrentDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr); }
    void TearDown() override { ASSERT_EQ(chdir(saved), 0); }
    char saved[PATH_MAX];
    Win32TestDir dir;
};

TEST_F(Win32CurrentDirTest, set_in_other_case_and_read_in_game_form) {
    ASSERT_TRUE(dir.MakeDir("Levels/One"));
    // The folder is named in the wrong letter case, yet reading the directory back must give the
    // spelling on disk.
    ASSERT_TRUE(SetCurrentDirectoryA(dir.Game("levels\\ONE").c_str()));
    std::string expected = dir.Game("Levels/One");
    char buf[PATH_MAX];
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), expected.size() + 1);
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(buf), buf), expected.size());
    EXPECT_EQ(buf, expected);
    // A relative name resolves against the process's current directory.
    ASSERT_TRUE(dir.WriteFile("Levels/One/map.txt", "m"));
    EXPECT_EQ(GetFileAttributesA("MAP.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));

    EXPECT_FALSE(SetCurrentDirectoryA(dir.Game("missing").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetCurrentDirectoryA(dir.Game("Levels/One/map.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    // Steps up from Levels/One through the wide variant. Arriving at Levels also shows that the
    // two refused calls above left the directory unchanged.
    const char16_t wide[] = {u'.', u'.', 0};
    EXPECT_TRUE(SetCurrentDirectoryW(wide));
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(buf), buf), dir.Game("Levels").size());
}

TEST(Win32Env, module_file_name_is_program_in_game_form) {
    char buf[PATH_MAX];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof(buf));
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, sizeof(buf));
    std::string name(buf, n);
    EXPECT_EQ(name.find('/'), std::string::npos);
    // Ties the test to the name of its executable: renaming the build target means changing this
    // string.
    EXPECT_EQ(name.substr(name.rfind('\\') + 1), "test_compat_win32");
    char exe[PATH_MAX];
    // readlink writes no terminator, so the string below is built from the length it returns.
    ssize_t len = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(len, 0);
    EXPECT_EQ(Win32Path_ToPosix(buf), std::string(exe, static_cast<size_t>(len)));

    char16_t wide[PATH_MAX];
    // The module's own handle must give the same answer as null. Equal wide and narrow counts hold
    // as long as the program's path is ASCII.
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleA(nullptr), wide, PATH_MAX), n);
    EXPECT_EQ(wide[n - 1], static_cast<char16_t>(buf[n - 1]));

    // Too small: cut, terminated, the size returned and the error set.
    char small[5];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof(small)), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Five bytes leave room for four characters and the terminator.
    EXPECT_EQ(std::string(small), name.substr(0, 4));
}

TEST(Win32Env, short_path_is_the_existing_long_path) {
    Win32TestDir dir;
    ASSERT_TRUE(dir.WriteFile("Long Name.txt", "x"));
    std::string game = dir.Game("Long Name.txt");
    // Widens byte by byte, which is correct for ASCII paths.
    std::u16string wide(game.begin(), game.end());
    char16_t out[PATH_MAX];
    EXPECT_EQ(GetShortPathNameW(wide.c_str(), out, PATH_MAX), wide.size());
    EXPECT_EQ(std::u16string(out), wide);
    // With too little room the result is the size needed including the terminator, one more than
    // the length returned on success.
    EXPECT_EQ(GetShortPathNameW(wide.c_str(), out, 3), wide.size() + 1);
    std::string missingGame = dir.Game("none.txt");
    std::u16string missing(missingGame.begin(), missingGame.end());
    EXPECT_EQ(GetShortPathNameW(missing.c_str(), out, PATH_MAX), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
