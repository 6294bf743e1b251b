// The translation of the game's paths: separators, letter case, missing parts.
#include "win32_test_dir.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.name; }
    const char* gamePath;  // relative to the test folder, in the game's form
    const char* expected;  // relative to the test folder, POSIX
};

class Win32PathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.WriteFile("Data/Textures/Rock.BMP", "r"));
        // Two names that differ only in letter case, which needs a file system that tells them
        // apart.
        ASSERT_TRUE(dir.WriteFile("Mix.txt", "upper"));
        ASSERT_TRUE(dir.WriteFile("mix.txt", "lower"));
    }
    Win32TestDir dir;
};

TEST_P(Win32PathTest, matches_disk_spelling) {
    const PathCase& c = GetParam();
    // gamePath brings its own leading separator, so it is appended directly. Joining it would hide
    // the cases with repeated or mixed separators.
    std::string game = dir.Game() + c.gamePath;
    EXPECT_EQ(Win32Path_ToPosix(game.c_str()), dir.Path() + c.expected);
}

// "\MIX.TXT" equals neither file exactly and matches both without case; "Mix.txt" wins because 'M'
// sorts before 'm'. In "\data\New\File.txt" the first part takes the disk spelling "Data", and the
// parts that do not exist stay as given. ".." is kept in the result, and the part after it is
// still matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32PathTest,
    ::testing::Values(
        PathCase{"backslashes_and_other_case", "\\data\\textures\\rock.bmp", "/Data/Textures/Rock.BMP"},
        PathCase{"mixed_separators", "/DATA\\TEXTURES/ROCK.bmp", "/Data/Textures/Rock.BMP"},
        PathCase{"exact_spelling_wins", "\\mix.txt", "/mix.txt"},
        PathCase{"several_spellings_take_the_smallest", "\\MIX.TXT", "/Mix.txt"},
        PathCase{"missing_parts_kept_as_given", "\\data\\New\\File.txt", "/Data/New/File.txt"},
        PathCase{"repeated_separators_collapse", "\\\\data\\\\textures", "/Data/Textures"},
        PathCase{"trailing_separator_kept", "\\data\\", "/Data/"},
        PathCase{"dot_dot_then_matched", "\\data\\..\\DATA\\textures", "/Data/../Data/Textures"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(Win32Path, null_and_empty_give_empty) {
    EXPECT_EQ(Win32Path_ToPosix(nullptr), "");
    EXPECT_EQ(Win32Path_ToPosix(""), "");
    // A lone separator is the root and must not be dropped like a trailing one without a name.
    EXPECT_EQ(Win32Path_ToPosix("\\"), "/");
}

// The way back changes the separators and leaves the letter case alone.
TEST(Win32Path, from_posix_uses_backslashes) {
    EXPECT_EQ(Win32Path_FromPosix("/home/me/Game/a.txt"), "\\home\\me\\Game\\a.txt");
}

}  // namespace
