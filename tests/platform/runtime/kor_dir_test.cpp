// The emulated current directory: setting, the memo of absolute folders, reading
// it back, and resolving names against it.
#include "runtime_fixture.h"

#include <vector>

namespace {

// Takes any name the tests set: KOR_PATH_SIZE is 520, room for 519 characters and the terminator.
std::string CurrentDir() {
    char buf[KOR_PATH_SIZE];
    KorDir_Get(sizeof(buf), buf);
    return buf;
}

TEST_F(RuntimeTest, set_relative_absolute_and_refused_names) {
    ASSERT_TRUE(dir.MakeDir("game/Missions/one"));
    EXPECT_EQ(CurrentDir(), game);
    EXPECT_EQ(KorDir_Set("Missions"), 1);
    EXPECT_EQ(CurrentDir(), Game("Missions"));
    // The name is resolved against the folder set two lines up, so "one" reaches Missions\one and
    // not a folder of the game itself.
    EXPECT_EQ(KorDir_Set("one"), 1);
    EXPECT_EQ(CurrentDir(), Game("Missions/one"));
    // A refusal must leave the directory as it was, so it is read back after each one. The last
    // name climbs from Missions\one to the game folder, where "nowhere" does not exist.
    for (const char* refused : {"", "missing", "..\\..\\nowhere"}) {
        EXPECT_EQ(KorDir_Set(refused), 0) << refused;
        EXPECT_EQ(CurrentDir(), Game("Missions/one"));
    }
    EXPECT_EQ(KorDir_Set(nullptr), 0);
    EXPECT_EQ(KorDir_Set(g_szGameDir), 1);
    EXPECT_EQ(CurrentDir(), game);
    // No "." or ".." is folded.
    EXPECT_EQ(KorDir_Set("Missions\\..\\Missions"), 1);
    EXPECT_EQ(CurrentDir(), Game("Missions/../Missions"));
}

TEST_F(RuntimeTest, memo_answers_absolute_folders_until_evicted) {
    std::vector<std::string> folders;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        ASSERT_TRUE(dir.MakeDir(std::string("game/") + name));
        folders.push_back(Game(name));
    }
    ASSERT_EQ(KorDir_Set(folders[0].c_str()), 1);
    // With the folder gone from disk, a later success for the same text can come only from the
    // memo.
    ASSERT_TRUE(RemoveDirectoryA(folders[0].c_str()));
    EXPECT_EQ(KorDir_Set(g_szGameDir), 1);
    // Deleted, yet still answered from its memo slot.
    EXPECT_EQ(KorDir_Set(folders[0].c_str()), 1);
    EXPECT_EQ(CurrentDir(), folders[0]);
    // The same text only: another spelling asks the disk.
    std::string other = folders[0] + "\\";
    EXPECT_EQ(KorDir_Set(other.c_str()), 0);
    // Four slots: after the game folder, b and c, d takes the oldest, a's.
    for (size_t i = 1; i <= 3; ++i)
        ASSERT_EQ(KorDir_Set(folders[i].c_str()), 1);
    // Slots were filled in the order a, game folder, b, c. Setting a again after the game folder
    // did not make it newer: slots are reused by when they were filled, not by last use. So a is
    // asked of the disk again and fails.
    EXPECT_EQ(KorDir_Set(folders[0].c_str()), 0);
    EXPECT_EQ(CurrentDir(), folders[3]);
    EXPECT_EQ(KorDir_Set(folders[4].c_str()), 1);
}

TEST_F(RuntimeTest, get_follows_get_current_directory_contract) {
    const int len = static_cast<int>(game.size());
    EXPECT_EQ(KorDir_Get(0, nullptr), len + 1);
    std::vector<char> buf(game.size() + 1, 'x');
    // One byte short, with no room for the terminator: the size needed comes back and the 'x'
    // filling stays. With the extra byte the result is the length without terminator, so a result
    // below the size passed means success.
    EXPECT_EQ(KorDir_Get(game.size(), buf.data()), len + 1);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(KorDir_Get(buf.size(), buf.data()), len);
    EXPECT_EQ(std::string(buf.data()), game);
}

// The stream operator makes a failed case print its name instead of raw bytes.
struct ResolveCase {
    const char* name;
    const char* input;     // "$" is replaced by a name making the result 519 characters
    const char* expected;  // "@" stands for the emulated directory; "" for empty
    friend std::ostream& operator<<(std::ostream& os, const ResolveCase& c) { return os << c.name; }
};

class KorResolveTest : public RuntimeTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(KorResolveTest, resolves_against_emulated_directory) {
    const ResolveCase& c = GetParam();
    // The joined name is directory, separator and filling. For a directory of 30 characters the
    // filling is 520 - 1 - 30 - 1 = 488, and 30 + 1 + 488 = 519.
    std::string fill(KOR_PATH_SIZE - 1 - game.size() - 1, 'f');
    auto expand = [&](std::string s) {
        // Each search starts again from the front, so the text put in must not contain the mark it
        // replaces.
        for (size_t at; (at = s.find('$')) != std::string::npos;)
            s.replace(at, 1, fill);
        for (size_t at; (at = s.find('@')) != std::string::npos;)
            s.replace(at, 1, game);
        return s;
    };
    std::string input = expand(c.input);
    char buf[KOR_PATH_SIZE];
    EXPECT_EQ(std::string(KorPath_Resolve(buf, sizeof(buf), input.c_str())), expand(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KorResolveTest,
    ::testing::Values(ResolveCase{"relative_joined", "data\\a.bmp", "@\\data\\a.bmp"},
                      ResolveCase{"empty_is_the_directory", "", "@"},
                      ResolveCase{"backslash_absolute_unchanged", "\\x\\y", "\\x\\y"},
                      ResolveCase{"slash_absolute_unchanged", "/x/y", "/x/y"},
                      ResolveCase{"drive_absolute_unchanged", "c:rel", "c:rel"},
                      ResolveCase{"dots_kept", "..\\.\\b", "@\\..\\.\\b"},
                      ResolveCase{"exactly_519_fits", "$", "@\\$"},
                      ResolveCase{"520_is_empty", "$g", ""}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, resolve_null_and_small_buffers_give_empty) {
    char buf[KOR_PATH_SIZE] = "x";
    EXPECT_STREQ(KorPath_Resolve(buf, sizeof(buf), nullptr), "");
    char small[4];
    EXPECT_STREQ(KorPath_Resolve(small, sizeof(small), "abcd"), "");
    // Three characters and the terminator fill the four bytes exactly, and a rooted name gets no
    // directory put in front.
    EXPECT_STREQ(KorPath_Resolve(small, sizeof(small), "\\ab"), "\\ab");
}

}  // namespace
