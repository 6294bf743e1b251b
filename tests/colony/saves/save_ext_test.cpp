// The registry of save extensions, their blocks in a file, and saves that fail half
// way (a full disk, the program killed while writing) leaving the previous save.
#include "colony/saves/save_world.h"

#include "colony/economy/colony.h"
#include "colony/saves/save_ext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/runtime/kor_path.h"

namespace {

std::string g_read;  // what the test block's read operation found
int g_readVersion = 0;
int g_resets = 0;

void block_write(FILE* f, int kind) { fprintf(f, "alpha %d beta", kind); }
void block_read(FILE* f, int version, int kind) {
    char word[64];
    g_readVersion = version;
    if (fscanf(f, "%63s", word) == 1) g_read = std::string(word) + "/" + std::to_string(kind);
}
void block_reset(int kind) { g_resets += 1 + kind; }
int only_games(int kind) { return kind == 0; }

SaveExtension s_head = {"head_block", 3, KOR_SAVE_HEAD, only_games, block_write, block_read, block_reset};
SaveExtension s_tail = {"tail_block", 1, KOR_SAVE_TAIL, nullptr, block_write, block_read, nullptr};
SaveExtension s_mute = {"mute_block", 1, KOR_SAVE_TAIL, nullptr, nullptr, block_read, nullptr};

class SaveExtensions : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        g_read.clear();
        g_readVersion = g_resets = 0;
    }
};

TEST_F(SaveExtensions, registration_refuses_bad_names_duplicates_and_the_33rd) {
    EXPECT_EQ(SaveFile_RegisterExt(&s_head), 1);
    EXPECT_EQ(SaveFile_RegisterExt(&s_head), 1);  // the same record again
    SaveExtension twin = s_head;
    EXPECT_EQ(SaveFile_RegisterExt(&twin), 0);
    static SaveExtension bad[5];
    static std::string names[5] = {"two words", "[x", std::string(64, 'n'), "", "tab\tname"};
    for (int i = 0; i < 5; ++i) {
        bad[i] = s_tail;
        bad[i].pszName = names[i].c_str();
        EXPECT_EQ(SaveFile_RegisterExt(&bad[i]), 0) << names[i];
    }
    EXPECT_EQ(SaveFile_RegisterExt(nullptr), 0);
    static SaveExtension many[32];
    static std::string manyNames[32];
    int accepted = 0;
    for (int i = 0; i < 32; ++i) {
        manyNames[i] = "n" + std::to_string(i);
        many[i] = s_tail;
        many[i].pszName = manyNames[i].c_str();
        accepted += SaveFile_RegisterExt(&many[i]);
    }
    EXPECT_EQ(accepted, 31);  // with head_block that makes 32
    static std::string name63(63, 'k');
    static SaveExtension longest = s_tail;
    longest.pszName = name63.c_str();
    SaveExt_ResetRegistry();
    EXPECT_EQ(SaveFile_RegisterExt(&longest), 1);
}

TEST_F(SaveExtensions, blocks_are_written_at_their_place_and_read_back) {
    ASSERT_EQ(SaveFile_RegisterExt(&s_head), 1);
    ASSERT_EQ(SaveFile_RegisterExt(&s_tail), 1);
    ASSERT_EQ(SaveFile_RegisterExt(&s_mute), 1);
    ASSERT_TRUE(MakeMap(21));
    ASSERT_EQ(SaveFile_Write(&app, "e.sav", 0), 1);
    const std::string text = Saved("e.sav");
    EXPECT_EQ(text.find("[SAVE_FORMAT] 2\n\n[EXT] head_block 3\nalpha 0 beta\n[EXT_END]\n[CAMERA]"), 0u);
    const size_t tail = text.find("\n[EXT] tail_block 1\nalpha 0 beta\n[EXT_END]\n\n[END_SAVE_MISSION]");
    EXPECT_NE(tail, std::string::npos);
    EXPECT_EQ(tail + strlen("\n[EXT] tail_block 1\nalpha 0 beta\n[EXT_END]\n\n[END_SAVE_MISSION]"), text.size());
    EXPECT_EQ(text.find("mute_block"), std::string::npos);

    ASSERT_EQ(SaveFile_Write(&app, "e.msf", 1), 1);
    EXPECT_EQ(Saved("e.msf", 1).find("head_block"), std::string::npos);  // not wanted in mission files

    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "e.sav", 0), 1);
    EXPECT_EQ(g_resets, 1);
    EXPECT_EQ(g_read, "alpha/0");  // the tail block read last; "beta" was left to the skip
    EXPECT_EQ(g_readVersion, 1);
}

TEST_F(SaveExtensions, unknown_blocks_are_skipped_whole) {
    PutSave("u.sav",
            "[SAVE_FORMAT] 2\n[EXT] other 9\n[COLONY_GENERAL_DATA] 1 2 \n[EXT_END]\n[MAP_SIZE] 21\n"
            "[COLONY_GENERAL_DATA] 3 4 \n[END_SAVE_MISSION]");
    ASSERT_EQ(SaveFile_Read(&app, "u.sav", 0), 1);
    EXPECT_EQ(g_fMoney, 4.0f);
}

// A tail block that breaks the file under the writer, as a full disk does.
void full_disk_write(FILE* f, int kind) {
    (void)kind;
    fflush(f);
    close(fileno(f));
}
// A tail block during which the program stops dead: nothing after it runs, the
// half-written file is left as it is.
FILE* g_leftOpen = nullptr;
struct Killed {};
void killed_write(FILE* f, int kind) {
    (void)kind;
    fflush(f);
    g_leftOpen = f;
    throw Killed{};
}

class SaveFaults : public SaveWorld {
protected:
    // The previous save, complete and known.
    void SetUp() override {
        SaveWorld::SetUp();
        ASSERT_TRUE(MakeMap(21));
        g_fMoney = 1234.0f;
        ASSERT_EQ(SaveFile_Write(&app, "keep.sav", 0), 1);
        old = Saved("keep.sav");
        g_fMoney = 99.0f;
    }
    void ExpectOldSaveLoads() {
        EXPECT_EQ(Saved("keep.sav"), old);
        EXPECT_EQ(SaveFile_Check("keep.sav", 0), 1);
        TearDownGame();
        ASSERT_EQ(SaveFile_Read(&app, "keep.sav", 0), 1);
        EXPECT_EQ(g_fMoney, 1234.0f);
    }
    std::string old;
};

TEST_F(SaveFaults, disk_full_half_way_keeps_the_previous_save) {
    static SaveExtension full = {"full_disk", 1, KOR_SAVE_TAIL, nullptr, full_disk_write, nullptr, nullptr};
    ASSERT_EQ(SaveFile_RegisterExt(&full), 1);
    EXPECT_EQ(SaveFile_Write(&app, "keep.sav", 0), 0);
    EXPECT_FALSE(dir.Exists("user/save_game/keep.sav.tmp"));
    SaveExt_ResetRegistry();
    ExpectOldSaveLoads();
}

TEST_F(SaveFaults, killed_while_writing_keeps_the_previous_save) {
    static SaveExtension kill = {"killed", 1, KOR_SAVE_TAIL, nullptr, killed_write, nullptr, nullptr};
    ASSERT_EQ(SaveFile_RegisterExt(&kill), 1);
    EXPECT_THROW(SaveFile_Write(&app, "keep.sav", 0), Killed);
    ASSERT_NE(g_leftOpen, nullptr);
    fclose(g_leftOpen);  // as the system does when the program ends
    EXPECT_TRUE(dir.Exists("user/save_game/keep.sav.tmp"));
    SaveExt_ResetRegistry();
    KorDir_Set(g_szGameDir);
    ExpectOldSaveLoads();
    g_fMoney = 55.0f;  // the next save replaces both
    ASSERT_EQ(SaveFile_Write(&app, "keep.sav", 0), 1);
    EXPECT_FALSE(dir.Exists("user/save_game/keep.sav.tmp"));
}

}  // namespace
