// The roots and the paths built on them: portable mode, user-folder paths, the
// user-or-game lookup, merged listings and the shared folder's name.
#include "runtime_fixture.h"

#include "platform/runtime/kor_path_local.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What the test puts at game/settings.ini before the roots are chosen. The folder value exists
// because a folder of that name must not count as the file: only a real file switches to portable
// mode.
enum SettingsIni { kNoSettings, kSettingsFile, kSettingsFolder };

struct RootsCase {
    const char* name;
    SettingsIni settings;
    const char* userRel;  // user folder below the test folder; null for none
    // Also decides the expected user folder: the game folder when true, the case's own user folder
    // when false.
    bool portable;
    friend std::ostream& operator<<(std::ostream& os, const RootsCase& c) { return os << c.name; }
};

// RuntimeTest already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class KorPathRootsTest : public RuntimeTest, public ::testing::WithParamInterface<RootsCase> {};

TEST_P(KorPathRootsTest, chooses_portable_mode) {
    const RootsCase& c = GetParam();
    if (c.settings == kSettingsFile) {
        ASSERT_TRUE(dir.WriteFile("game/settings.ini", "[display]\n"));
    }
    if (c.settings == kSettingsFolder) {
        ASSERT_TRUE(dir.MakeDir("game/settings.ini"));
    }
    // The joined path needs a named string, since the pointer handed to KorPath_InitWith points
    // into it. A null userRel is passed on as null below, not as this empty string.
    std::string userDir = c.userRel ? dir.Join(c.userRel) : "";
    // Falling back to portable mode is still a success, so the result is 1 in every case and only
    // KorPath_IsPortable tells the modes apart.
    ASSERT_EQ(KorPath_InitWith(game.c_str(), c.userRel ? userDir.c_str() : nullptr), 1);
    EXPECT_EQ(KorPath_IsPortable(), c.portable ? 1 : 0);
    EXPECT_STREQ(KorPath_GameDir(), game.c_str());
    EXPECT_EQ(std::string(KorPath_UserDir()), c.portable ? game : userDir);
}

// The two cases with missing user folders mark the limit of what is made: "user/Korvellan" lacks
// only its last level and is created, while "user/a/b" lacks two, cannot be made and so falls back
// to the game folder. The lambda turns each case's name into the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorPathRootsTest,
    ::testing::Values(RootsCase{"user_folder_used", kNoSettings, "user", false},
                      RootsCase{"missing_user_folder_is_made", kNoSettings, "user/Korvellan", false},
                      RootsCase{"settings_file_beside_program_is_portable", kSettingsFile, "user", true},
                      RootsCase{"settings_folder_is_not_portable", kSettingsFolder, "user", false},
                      RootsCase{"no_user_folder_is_portable", kNoSettings, nullptr, true},
                      RootsCase{"user_folder_that_cannot_be_made_is_portable", kNoSettings, "user/a/b", true}),
    [](const ::testing::TestParamInfo<RootsCase>& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, portable_mode_keeps_logs_in_game_folder) {
    // An empty file is enough: its presence selects portable mode, not its contents.
    ASSERT_TRUE(dir.WriteFile("game/settings.ini", ""));
    ASSERT_EQ(KorPath_InitWith(game.c_str(), user.c_str()), 1);
    ASSERT_EQ(KorPath_IsPortable(), 1);

    // Binary mode keeps the newline as one byte, so the text read back can be compared exactly.
    FILE* log = KorPath_OpenLog("launch.log", "wb");
    ASSERT_NE(log, nullptr);
    fputs("LAUNCH LOG:\n", log);
    // Closing flushes the text to disk, and it must come before the file is read back.
    fclose(log);
    EXPECT_EQ(dir.ReadFile("game/launch.log"), "LAUNCH LOG:\n");
    EXPECT_FALSE(dir.Exists("game/logs"));

    char buf[KOR_PATH_SIZE];
    // In portable mode "logs" and "cache" are dropped from the path, so looking a log up must
    // leave the folder out just as opening it does.
    EXPECT_EQ(std::string(KorPath_Find(buf, sizeof(buf), "logs", "launch.log")), Game("launch.log"));
    EXPECT_EQ(std::string(KorPath_User(buf, sizeof(buf), "cache", "x.bin")), Game("x.bin"));
    // Other subfolders stay, and are made in the game folder.
    EXPECT_EQ(std::string(KorPath_User(buf, sizeof(buf), "save_game", "a.sav")), Game("save_game/a.sav"));
    EXPECT_TRUE(dir.Exists("game/save_game"));
}

TEST_F(RuntimeTest, user_paths_make_their_folder) {
    char buf[KOR_PATH_SIZE];
    EXPECT_EQ(std::string(KorPath_User(buf, sizeof(buf), "logs", "exit.log")), User("logs/exit.log"));
    EXPECT_TRUE(dir.Exists("user/logs"));
    // With neither folder nor file the result is the root itself, with no separator at its end.
    EXPECT_EQ(std::string(KorPath_User(buf, sizeof(buf), nullptr, nullptr)), user);
    EXPECT_EQ(std::string(KorPath_Game(buf, sizeof(buf), "missions", "m1.txt")), Game("missions/m1.txt"));
    EXPECT_EQ(std::string(KorPath_Game(buf, sizeof(buf), nullptr, "menu.txt")), Game("menu.txt"));
    // One level only: a missing parent is not made.
    EXPECT_EQ(std::string(KorPath_User(buf, sizeof(buf), "a\\b", "c")), User("a/b/c"));
    EXPECT_FALSE(dir.Exists("user/a"));
}

// The lookup goes to the user folder first and takes a copy there only if it is a file. Otherwise
// it answers with the game path, whether or not anything exists at it, so a caller still has to
// handle a failed open.
TEST_F(RuntimeTest, find_prefers_the_users_file) {
    ASSERT_TRUE(dir.WriteFile("user/save_game/one.sav", "u"));
    ASSERT_TRUE(dir.MakeDir("user/save_game/two.sav"));  // a folder is no copy
    char buf[KOR_PATH_SIZE];
    EXPECT_EQ(std::string(KorPath_Find(buf, sizeof(buf), "save_game", "one.sav")), User("save_game/one.sav"));
    EXPECT_EQ(std::string(KorPath_Find(buf, sizeof(buf), "save_game", "two.sav")), Game("save_game/two.sav"));
    EXPECT_EQ(std::string(KorPath_Find(buf, sizeof(buf), nullptr, "menu.txt")), Game("menu.txt"));
    EXPECT_FALSE(dir.Exists("user/nothing"));
    // Unlike KorPath_User, a lookup must not create the subfolder it asks about. The check before
    // this call shows that the folder was not there already.
    KorPath_Find(buf, sizeof(buf), "nothing", "x");
    EXPECT_FALSE(dir.Exists("user/nothing"));
}

TEST_F(RuntimeTest, game_folder_loses_trailing_separators) {
    // The literal holds two backslashes, so removing just one would leave the path wrong.
    std::string withSlashes = game + "\\\\";
    ASSERT_EQ(KorPath_InitWith(withSlashes.c_str(), user.c_str()), 1);
    EXPECT_STREQ(KorPath_GameDir(), game.c_str());
    EXPECT_STREQ(g_szGameDir, game.c_str());
}

TEST_F(RuntimeTest, roots_that_do_not_fit_are_refused) {
    // KOR_PATH_SIZE characters need one byte more for the end, so this is the shortest root that
    // cannot fit.
    std::string tooLong(KOR_PATH_SIZE, 'g');
    EXPECT_EQ(KorPath_InitWith(tooLong.c_str(), user.c_str()), 0);
    EXPECT_EQ(KorPath_InitWith(game.c_str(), tooLong.c_str()), 0);
    EXPECT_EQ(KorPath_InitWith(nullptr, user.c_str()), 0);
    // The three refused calls leave the earlier game root in place.
    EXPECT_STREQ(KorPath_GameDir(), game.c_str());
}

TEST_F(RuntimeTest, paths_that_do_not_fit_are_empty) {
    // For a game folder of 20 characters the name gets 520 - 1 - 20 - 1 = 498, and 20 + 1 + 498 =
    // 519 leaves one byte for the end.
    std::string name(KOR_PATH_SIZE - 1 - game.size() - 1, 'n');  // game + "\" + name: 519
    char buf[KOR_PATH_SIZE];
    EXPECT_EQ(std::string(KorPath_Game(buf, sizeof(buf), nullptr, name.c_str())).size(), KOR_PATH_SIZE - 1u);
    name += 'n';
    EXPECT_STREQ(KorPath_Game(buf, sizeof(buf), nullptr, name.c_str()), "");
    char small[8];
    EXPECT_STREQ(KorPath_User(small, sizeof(small), nullptr, "launch.log"), "");
    // A log whose path does not fit yields no stream, rather than a file under a cut name.
    EXPECT_EQ(KorPath_OpenLog(name.c_str(), "w"), nullptr);
}

// Joining into a caller's buffer of size bytes, of a larger array whose bytes past size
// must stay untouched: a result that fills the buffer exactly with its end fits, one
// character more is refused with "".
struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    // At most 16, the size of the array in the test, since the bytes from here to its end are
    // compared.
    size_t size;
    const char* want;  // null when refused
    friend std::ostream& operator<<(std::ostream& os, const JoinCase& c) { return os << c.name; }
};

class KorPathJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(KorPathJoinTest, fits_exactly_or_is_refused_without_writing_past_the_buffer) {
    const JoinCase& c = GetParam();
    char buf[16];
    // The fill makes a stray write visible: with size 6, the ten bytes from buf[6] on must still
    // be '#'.
    memset(buf, '#', sizeof(buf));
    EXPECT_EQ(KorPath_Join(buf, c.size, c.folder, c.file), c.want != nullptr);
    EXPECT_STREQ(buf, c.want ? c.want : "");
    EXPECT_EQ(std::string(buf + c.size, sizeof(buf) - c.size), std::string(sizeof(buf) - c.size, '#'));
}

// "ab", a separator and "cd" make five characters, which with the end fill six bytes. A folder
// that already ends in a separator gets no second one, and an empty folder adds none in front of
// the name. "abcdef" alone needs seven bytes and is refused.
INSTANTIATE_TEST_SUITE_P(
    Sizes, KorPathJoinTest,
    ::testing::Values(JoinCase{"separator_added_fills_exactly", "ab", "cd", 6, "ab\\cd"},
                      JoinCase{"separator_added_one_too_many", "ab", "cde", 6, nullptr},
                      JoinCase{"separator_kept_fills_exactly", "ab\\", "cd", 6, "ab\\cd"},
                      JoinCase{"name_alone_fills_exactly", "", "abcde", 6, "abcde"},
                      JoinCase{"folder_alone_one_too_many", "abcdef", nullptr, 6, nullptr}),
    [](const ::testing::TestParamInfo<JoinCase>& i) { return std::string(i.param.name); });

// Runs a listing and copies it into strings. The caller owns both the array and each name in it,
// so every name is freed before the array.
std::vector<std::string> Listed(const char* dir1, const char* dir2, const char* pattern) {
    // A start value other than null, so that finding null after an empty listing proves the
    // function stored it.
    char** names = reinterpret_cast<char**>(1);
    int n = KorPath_ListMerged(dir1, dir2, pattern, &names);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(names[i]);
        free(names[i]);
    }
    if (n == 0) {
        EXPECT_EQ(names, nullptr);
    }
    free(names);
    return out;
}

TEST_F(RuntimeTest, merged_listing_first_folder_wins_sorted_ignoring_case) {
    ASSERT_TRUE(dir.WriteFile("user/p/b.sav", ""));
    ASSERT_TRUE(dir.WriteFile("user/p/A.sav", ""));
    ASSERT_TRUE(dir.WriteFile("user/p/note.txt", ""));
    ASSERT_TRUE(dir.WriteFile("game/p/a.SAV", ""));
    ASSERT_TRUE(dir.WriteFile("game/p/C.sav", ""));
    ASSERT_TRUE(dir.MakeDir("game/p/d.sav"));
    std::string u = User("p"), g = Game("p");
    // "a.SAV" equals "A.sav" when case is ignored, so the first folder's spelling stays and the
    // game's is dropped. note.txt fails the pattern and d.sav is a folder, so neither is listed.
    EXPECT_EQ(Listed(u.c_str(), g.c_str(), "*.sav"), (std::vector<std::string>{"A.sav", "b.sav", "C.sav"}));
    // The same folder given twice must not list its files twice.
    EXPECT_EQ(Listed(u.c_str(), u.c_str(), "*.sav"), (std::vector<std::string>{"A.sav", "b.sav"}));
    EXPECT_EQ(Listed(nullptr, g.c_str(), "*.sav"), (std::vector<std::string>{"a.SAV", "C.sav"}));
    EXPECT_EQ(Listed(u.c_str(), "", "*.apf"), std::vector<std::string>{});
    // A folder that does not exist gives an empty listing, not an error value.
    EXPECT_EQ(Listed(Game("missing").c_str(), nullptr, "*"), std::vector<std::string>{});
}

TEST(KorPathFallback, name_is_fnv1a_of_utf16_units) {
    // Copies the text into WCHAR units and adds the closing zero that the function needs to find
    // the end.
    auto name = [](const std::u16string& s) {
        std::vector<WCHAR> w(s.begin(), s.end());
        w.push_back(0);
        // Room for "u", eight hex digits and the end.
        char out[10];
        KorPath_FallbackName(w.data(), out);
        return std::string(out);
    };
    const std::u16string local = u"C:\\Users\\Me\\AppData\\Local";
    EXPECT_EQ(name(local), "u01cbc132");
    EXPECT_EQ(name(local), name(local));
    // Case is not folded: the same folder spelled differently gets another name.
    EXPECT_NE(name(u"C:\\Users\\Me\\AppData\\LOCAL"), name(local));
    // Each unit enters whole, not byte by byte.
    EXPECT_EQ(name(u"\u65E5"), "u609a9a60");
}

}  // namespace
