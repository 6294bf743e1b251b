// The file wrappers: names resolved against the emulated directory, which modes and
// accesses take a mod's copy, the tests on names as passed, and the block copy.
#include "runtime_fixture.h"

#include <cstring>

namespace {

// The game and one enabled mod both hold data\a.txt.
class KorFileTest : public RuntimeTest {
protected:
    // The order matters: the files must exist before KorMods_Init indexes the mod, and its result
    // 1 confirms that the mod is enabled. With "data" current, a plain "a.txt" means data\a.txt in
    // the game, which is also the mod's key for its copy.
    void SetUp() override {
        RuntimeTest::SetUp();
        ASSERT_TRUE(dir.WriteFile("game/data/a.txt", "game"));
        ASSERT_TRUE(dir.WriteFile("user/mods/m/data/a.txt", "mod copy"));
        ASSERT_EQ(KorMods_Init(), 1);
        ASSERT_EQ(KorDir_Set("data"), 1);
    }
};

struct ModeCase {
    const char* name;
    const char* mode;
    bool takesMod;
    friend std::ostream& operator<<(std::ostream& os, const ModeCase& c) { return os << c.name; }
};

class KorFopenModeTest : public KorFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(KorFopenModeTest, only_read_modes_take_a_mods_copy) {
    const ModeCase& c = GetParam();
    // The capitals check that the name is found whatever its case, in writing modes too. For "w"
    // the open alone empties the file, and closing it at once leaves no handle in the way of the
    // checks below.
    FILE* f = kor_fopen("A.TXT", c.mode);
    ASSERT_NE(f, nullptr);
    fclose(f);
    if (c.takesMod) {
        EXPECT_EQ(Slurp(kor_fopen("a.txt", c.mode)), "mod copy");
    } else {
        // Writing and updating go to the game's own file, never into a mod.
        EXPECT_EQ(dir.ReadFile("user/mods/m/data/a.txt"), "mod copy");
    }
    // kor_fopen_original passes over the mods and so shows the state of the game's own file. "r+",
    // "rb+" and "a" were opened without writing anything and leave "game"; "w" has cut it to
    // nothing.
    EXPECT_EQ(Slurp(kor_fopen_original("a.txt", "rb")), strchr(c.mode, 'w') ? "" : "game");
}

INSTANTIATE_TEST_SUITE_P(Modes, KorFopenModeTest,
                         ::testing::Values(ModeCase{"r", "r", true}, ModeCase{"rb", "rb", true},
                                           ModeCase{"rt", "rt", true}, ModeCase{"update_r_plus", "r+", false},
                                           ModeCase{"update_rb_plus", "rb+", false}, ModeCase{"append", "a", false},
                                           ModeCase{"write", "w", false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// One character more than the 519 that fit. Both "w" and CREATE_ALWAYS would create a file if the
// name were cut short and used, so the folder is counted afterwards to show that no new entry
// appeared.
TEST_F(KorFileTest, too_long_relative_name_fails_without_touching_disk) {
    std::string name(KOR_PATH_SIZE - Game("data").size() - 1, 'x');  // joined: 520 characters
    EXPECT_EQ(kor_fopen(name.c_str(), "w"), nullptr);
    EXPECT_EQ(kor_fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(kor_CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    WIN32_FIND_DATAA fd;
    // The system call is used directly with a full path, so the count shows the disk itself,
    // without the wrapper's lookup.
    HANDLE h = FindFirstFileA(Game("data/*").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    int entries = 0;
    // FindFirstFileA has already delivered the first entry, so it is counted before the next is
    // asked for.
    do
        ++entries;
    while (FindNextFileA(h, &fd));
    FindClose(h);
    EXPECT_EQ(entries, 3);  // ".", ".." and a.txt
}

TEST_F(KorFileTest, find_and_create_take_a_mods_copy_for_reading) {
    WIN32_FIND_DATAA fd;
    HANDLE h = kor_FindFirstFileA("a.txt", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The size tells the copies apart: "mod copy" has 8 bytes, "game" has 4.
    EXPECT_EQ(fd.nFileSizeLow, 8u);  // the mod's copy
    FindClose(h);
    h = kor_FindFirstFileA("*.txt", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fd.nFileSizeLow, 4u);  // a listing is the game's folder
    FindClose(h);

    struct AccessCase {
        DWORD access;
        DWORD disposition;
        const char* contents;
    };
    // The mod's copy is taken for plain reading of an existing file. OPEN_ALWAYS may create the
    // file, and the other accesses include writing or deleting, so these stay with the game's file
    // even though the test just reads from it.
    for (const AccessCase& c : {AccessCase{GENERIC_READ, OPEN_EXISTING, "mod copy"},
                                AccessCase{GENERIC_READ, OPEN_ALWAYS, "game"},
                                AccessCase{GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, "game"},
                                AccessCase{GENERIC_ALL, OPEN_EXISTING, "game"},
                                AccessCase{GENERIC_READ | DELETE, OPEN_EXISTING, "game"}}) {
        HANDLE f = kor_CreateFileA("a.txt", c.access, FILE_SHARE_READ, nullptr, c.disposition, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        // Zeroed and read one byte short, so the contents are a terminated string whatever the
        // length.
        char buf[16] = {};
        DWORD n = 0;
        EXPECT_TRUE(ReadFile(f, buf, sizeof(buf) - 1, &n, nullptr));
        EXPECT_STREQ(buf, c.contents) << c.access << " " << c.disposition;
        CloseHandle(f);
    }

    char buf[KOR_PATH_SIZE];
    EXPECT_EQ(std::string(KorPath_ResolveRead(buf, sizeof(buf), "a.txt")), User("mods/m/data/a.txt"));
    // Neither the mod nor the game has b.txt. The answer is still the game's path, so a result
    // here does not mean that the file exists.
    EXPECT_EQ(std::string(KorPath_ResolveRead(buf, sizeof(buf), "b.txt")), Game("data/b.txt"));
}

TEST_F(KorFileTest, delete_and_move_resolve_against_emulated_directory) {
    ASSERT_TRUE(dir.WriteFile("game/data/new.tmp", "new"));
    ASSERT_TRUE(dir.WriteFile("game/data/old.sav", "old"));
    // The target already exists, and the move must replace it. The repeat below fails because its
    // source is gone, and it must leave old.sav in place for the delete that follows.
    EXPECT_EQ(kor_MoveFileReplace("new.tmp", "old.sav"), 1);
    EXPECT_EQ(dir.ReadFile("game/data/old.sav"), "new");
    EXPECT_FALSE(dir.Exists("game/data/new.tmp"));
    EXPECT_EQ(kor_MoveFileReplace("new.tmp", "old.sav"), 0);
    EXPECT_EQ(kor_DeleteFileA("old.sav"), 1);
    EXPECT_FALSE(dir.Exists("game/data/old.sav"));
    EXPECT_EQ(kor_DeleteFileA("old.sav"), 0);
    EXPECT_EQ(kor_DeleteFileA(nullptr), 0);
}

TEST_F(KorFileTest, name_tests_and_copy_take_names_as_passed) {
    EXPECT_EQ(KorPath_Exists(Game("data/a.txt").c_str()), 1);
    EXPECT_EQ(KorPath_Exists("a.txt"), 0);  // not resolved against the emulated directory
    // A folder does not count as existing here, while KorPath_CaseFix accepts one.
    EXPECT_EQ(KorPath_Exists(Game("data").c_str()), 0);
    EXPECT_EQ(KorPath_CaseFix(Game("data").c_str()), 1);
    EXPECT_EQ(KorPath_CaseFix(nullptr), 0);

    std::string big(20000, 'b');  // more than two blocks
    ASSERT_TRUE(dir.WriteFile("game/big.bin", big));
    EXPECT_EQ(KorPath_CopyFile(Game("big.bin").c_str(), Game("copy.bin").c_str()), 1);
    EXPECT_EQ(dir.ReadFile("game/copy.bin"), big);
    EXPECT_EQ(KorPath_CopyFile(Game("none.bin").c_str(), Game("copy2.bin").c_str()), 0);
    // The failed copy must not leave an empty target behind.
    EXPECT_FALSE(dir.Exists("game/copy2.bin"));
    // A copy onto the same file would empty it: refused, the file kept.
    EXPECT_EQ(KorPath_CopyFile(Game("big.bin").c_str(), Game("big.bin").c_str()), 0);
    EXPECT_EQ(dir.ReadFile("game/big.bin"), big);
}

}  // namespace
