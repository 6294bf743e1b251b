// The check of a file before a load, the reader's refusal of files that are not
// complete, damaged values that never shift the values behind them, and the
// reader's handling of the keys a file may hold wrongly.
#include "colony/saves/save_world.h"

#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "seafloor/camera/camera.h"

#include <gtest/gtest.h>

namespace {

struct CheckCase {
    const char* name;
    const char* text;  // null: no file
    int check;         // SaveFile_Check
    int read;          // SaveFile_Read
    friend std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }
};

const CheckCase kCases[] = {
    {"complete", "[SAVE_FORMAT] 2\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n\n[END_SAVE_MISSION]", 1, 1},
    {"crlf", "[SAVE_FORMAT] 2\r\n[MAP_SIZE] 21\r\n[COLONY_GENERAL_DATA] 5 6 \r\n\r\n[END_SAVE_MISSION]", 1, 1},
    {"missing", nullptr, 0, 0},
    {"cut_short", "[SAVE_FORMAT] 2\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n[MAP_OBJEKT] 0 0 0", -1, 0},
    {"no_end_key", "[SAVE_FORMAT] 2\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n", -1, 0},
    {"map_size_20", "[MAP_SIZE] 20\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2, 0},
    {"map_size_255", "[MAP_SIZE] 255\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2, 0},
    {"map_size_unreadable", "[MAP_SIZE] x61\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2, 0},
    {"map_size_nan", "[MAP_SIZE] nan\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2, 0},
    {"empty_file", "", -1, 0},
    {"map_data_before_size", "[MAP_TIP_POLJA] 1 2\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2,
     1},
    {"end_without_size", "[SAVE_FORMAT] 2\n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -2, 0},
    {"second_size_before_tiles", "[MAP_SIZE] 21\n[MAP_SIZE] 61\n[MAP_TIP_POLJA] 1 2\n[COLONY_GENERAL_DATA] 5 6 \n"
     "[END_SAVE_MISSION]", -2, 0},
    {"second_size_after_tiles", "[MAP_SIZE] 21\n[MAP_TIP_POLJA] 1 2\n[BUILDING_OBJECT_ID] 1\n"
     "[BUILDING_OBJEKTI_NA_MAPI] 1\n2 3  \n[END_BUILDING]\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n"
     "[END_SAVE_MISSION]", -2, 0},
    {"head_block_without_end", "[SAVE_FORMAT] 2\n[EXT] sea 1\n62.5\n[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n"
     "[EXT] raised 1\n\n[EXT_END]\n[END_SAVE_MISSION]", -3, 0},
    {"last_block_without_end", "[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 \n[EXT] raised 1\n\n[END_SAVE_MISSION]", -3,
     0},
    {"object_record_without_end", "[MAP_SIZE] 21\n[TERRAIN_OBJECT]\n[T_O_P0] 5 0\n[COLONY_GENERAL_DATA] 5 6 \n"
     "[TERRAIN_OBJECT]\n[T_O_P0] 6 0\n\n[TERRAIN_OBJECT_END]\n[END_SAVE_MISSION]", -3, 0},
    {"unknown_building_without_end", "[MAP_SIZE] 21\n[BUILDING_OBJECT_ID] 9999\n[BUILDING_COST] 1\n"
     "[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", -3, 0},
    {"building_without_id", "[MAP_SIZE] 21\n[BUILDING_OBJECT_ID] [END_BUILDING]\n[COLONY_GENERAL_DATA] 5 6 \n"
     "[END_SAVE_MISSION]", 1, 1},
    {"known_building_without_end", "[MAP_SIZE] 21\n[BUILDING_OBJECT_ID] 1\n[BUILDING_COST] 1\n"
     "[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", 1, 1},
    {"unknown_block_passed_over", "[EXT] later 3\n[MAP_SIZE] 99\n[EXT_END]\n[MAP_SIZE] 21\n"
     "[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", 1, 1},
    {"carriage_returns_alone", "[SAVE_FORMAT] 2\r[MAP_SIZE] 21\r[COLONY_GENERAL_DATA] 5 6 \r\r[END_SAVE_MISSION]", -3,
     0},
    {"key_inside_a_word_is_no_key", "[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 x[END_SAVE_MISSION]\n", -1, 0},
    {"game_speed_zero_refused", "[MAP_SIZE] 21\n[GAME_SPEED] 0 \n[COLONY_GENERAL_DATA] 5 6 \n[END_SAVE_MISSION]", 1,
     1},
};

class SaveCheck : public SaveWorld, public ::testing::WithParamInterface<CheckCase> {};

// The game's state is what a save of it holds: a refused file leaves the same save
// behind, and an accepted one reads back from its own save into the same state.
TEST_P(SaveCheck, tells_the_file_and_the_reader_refuses_what_is_not_complete) {
    const CheckCase& c = GetParam();
    if (c.text) PutSave("x.sav", c.text);
    ASSERT_TRUE(MakeMap(31));
    MapTile** before = g_ppMapRows;
    g_fMoney = 1.0f;
    g_fDayLength = 900.0f;
    ASSERT_EQ(SaveFile_Write(&app, "before.sav", 0), 1);
    EXPECT_EQ(SaveFile_Check("x.sav", 0), c.check);
    EXPECT_EQ(SaveFile_Read(&app, "x.sav", 0), c.read);
    ASSERT_EQ(SaveFile_Write(&app, "after.sav", 0), 1);
    EXPECT_EQ(g_fDayLength, 900.0f);
    if (c.read) {
        EXPECT_EQ(g_fMoney, 6.0f);
        EXPECT_EQ(g_nMapSize, 21);
        TearDownGame();
        ASSERT_EQ(SaveFile_Read(&app, "after.sav", 0), 1);
        ASSERT_EQ(SaveFile_Write(&app, "again.sav", 0), 1);
        EXPECT_EQ(Saved("again.sav"), Saved("after.sav"));
    } else {
        EXPECT_EQ(g_fMoney, 1.0f);  // nothing was torn down
        EXPECT_EQ(g_ppMapRows, before);
        EXPECT_EQ(g_nMapSize, 31);
        EXPECT_EQ(Saved("after.sav"), Saved("before.sav"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SaveCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

using SaveOverAMap = SaveWorld;

// The main menu can be reached with the last game's map still in place, and a load
// started there sets the map size to the default first: the reader frees the grid in
// place whole, whether it is smaller or larger.
TEST_F(SaveOverAMap, the_grid_in_place_goes_whole_whatever_the_size_says) {
    PutSave("x.sav", "[SAVE_FORMAT] 2\n[MAP_SIZE] 31\n[COLONY_GENERAL_DATA] 5 6 \n\n[END_SAVE_MISSION]");
    for (int inPlace : {21, 101}) {
        ASSERT_TRUE(MakeMap(inPlace));
        g_nMapSize = KOR_MAP_SIZE_DEFAULT;
        ASSERT_EQ(SaveFile_Read(&app, "x.sav", 0), 1) << inPlace;
        EXPECT_EQ(g_nMapSize, 31);
        TearDownGame();
    }
}

// Words are read in pieces of 511 characters, so a key may start a piece of a long
// word; and a file is checked in blocks of 64 KiB, whose edges split nothing.
struct LongCase {
    const char* name;
    size_t at;          // where the tail starts: padding of spaces and one long word before it
    size_t word;        // the long word's length, ending just before the tail
    const char* tail;
    int check;
};

const LongCase kLong[] = {
    {"key_after_511_characters", 2000, 511, "[END_SAVE_MISSION]", 1},
    {"key_after_1022_characters", 2000, 1022, "[END_SAVE_MISSION]", 1},
    {"key_after_510_characters", 2000, 510, "[END_SAVE_MISSION]", -1},
    {"key_after_512_characters", 2000, 512, "[END_SAVE_MISSION]", -1},
    {"long_word_over_the_block_edge", 65536 + 200, 1022, "[END_SAVE_MISSION]", 1},
    {"key_at_the_block_edge", 65536, 0, "[END_SAVE_MISSION]", 1},
    {"lone_return_at_the_block_edge", 65535, 0, "\rx [END_SAVE_MISSION]", -3},
    {"return_line_feed_over_the_block_edge", 65535, 0, "\r\nx [END_SAVE_MISSION]", 1},
    {"return_before_a_key_at_the_block_edge", 65535, 0, "\r[END_SAVE_MISSION]", -3},
    {"two_returns_over_the_block_edge", 65535, 0, "\r\rx [END_SAVE_MISSION]", -3},
};

class SaveCheckLong : public SaveWorld, public ::testing::WithParamInterface<LongCase> {};

TEST_P(SaveCheckLong, finds_the_keys_as_the_word_reader_cuts_them) {
    const LongCase& c = GetParam();
    std::string text = "[MAP_SIZE] 21\n[COLONY_GENERAL_DATA] 5 6 ";
    text.append(c.at - c.word - text.size(), ' ');
    text.append(c.word, 'x');
    ASSERT_EQ(text.size(), c.at);
    text += c.tail;
    PutSave("x.sav", text);
    EXPECT_EQ(SaveFile_Check("x.sav", 0), c.check);
    EXPECT_EQ(SaveFile_Read(&app, "x.sav", 0), c.check == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Words, SaveCheckLong, ::testing::ValuesIn(kLong),
                         [](const ::testing::TestParamInfo<LongCase>& info) { return std::string(info.param.name); });

using SaveNames = SaveWorld;

TEST_F(SaveNames, names_that_leave_the_save_folder_are_refused) {
    ASSERT_TRUE(MakeMap(21));
    ASSERT_TRUE(dir.WriteFile("user/evil.sav", "[MAP_SIZE] 21\n[END_SAVE_MISSION]"));
    for (const char* name : {"../evil.sav", "..\\evil.sav", "sub/x.sav", "c:x.sav", "", "a\nb.sav"}) {
        EXPECT_EQ(SaveFile_Write(&app, name, 0), 0) << name;
        EXPECT_EQ(SaveFile_Check(name, 0), 0) << name;
        EXPECT_EQ(SaveFile_Read(&app, name, 0), 0) << name;
    }
    EXPECT_EQ(SaveFile_Check(nullptr, 0), 0);
    EXPECT_EQ(dir.ReadFile("user/evil.sav"), "[MAP_SIZE] 21\n[END_SAVE_MISSION]");
    EXPECT_FALSE(dir.Exists("user/save_game/sub"));
}

using SaveValues = SaveWorld;

TEST_F(SaveValues, nan_and_damaged_numbers_leave_their_field_and_keep_the_rest_in_step) {
    g_fCamera0 = g_fCamera1 = 9.0f;
    g_fToday = 11.0f;
    PutSave("n.sav",
            "[MAP_SIZE] 21\n[CAMERA] 1 nan 3 4 5 6 7\n[COLONY_GENERAL_DATA] -nan 6 \n"
            "[MAP_FAZA_IZGRADNJE] 1 nan 1.#QNAN 2 7x 3\n[GAME_SPEED] inf \n[END_SAVE_MISSION]");
    ASSERT_EQ(SaveFile_Read(&app, "n.sav", 0), 1);
    EXPECT_EQ(g_fCamera0, 1.0f);
    EXPECT_EQ(g_fCamera1, 9.0f);
    EXPECT_EQ(g_fCamera6, 7.0f);
    EXPECT_EQ(g_fToday, 11.0f);
    EXPECT_EQ(g_fMoney, 6.0f);
    EXPECT_EQ(g_fDayLength, 1500.0f);
    const int phases[] = {1, 0, 0, 2, 0, 3};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(At(0, c).nBuildPhase, phases[c]) << c;
}

TEST_F(SaveValues, treasure_texts_keep_their_empty_values_apart) {
    PutSave("t.sav", "[MAP_SIZE] 21\n[MAP_TREASURE] a  b\tc\n   d  \n[MAP_TREASURE_VISIBLE] 1\n[END_SAVE_MISSION]");
    ASSERT_EQ(SaveFile_Read(&app, "t.sav", 0), 1);
    // The two blanks after "d" hold one more empty value; the tile after it is untouched.
    const char* expected[] = {"a", "", "b", "c", "d", "", "-1"};
    for (int c = 0; c < 7; ++c) EXPECT_STREQ(At(0, c).szTreasure, expected[c]) << c;
    EXPECT_EQ(At(0, 0).bTreasureVisible, 1);
}

TEST_F(SaveValues, out_of_range_keys_are_dropped) {
    const int tube = ById(1), plant = ById(10);
    ASSERT_GE(tube, 0);
    const int32_t weapons = g_nWeapons;
    std::string text = "[SAVE_FORMAT] 7\n[MAP_SIZE] 21\n[MAP_ROTIRAN] 5 -1\n[MAP_FAZA_IZGRADNJE] 9 -4\n";
    text += "[BUILDING_OBJECT_ID] 9999\n[BUILDING_COST] 1\n[END_BUILDING]\n";
    text += "[BUILDING_OBJECT_ID] 1\n[BUILDING_OBJEKTI_NA_MAPI] 4\n2 3  21 0  4 -1  5 6  \n[BUILDING_COST] 77\n"
            "[END_BUILDING]\n";
    text += "[BUILDING_OBJECT_ID] 10\n[BUILDING_OBJEKTI_NA_MAPI] 442\n1 1  \n[END_BUILDING]\n";
    text += "[INDEXI_ZEMLJISTA] 4\n1 1 1 1\n5 5 5 5\n";
    text += "[WEAPONS_DATA] 2 gone 1 2 3 ";
    text += weapons > 0 ? std::string(g_pWeapons[0].szName) + " 55 0.5 0.25 \n" : std::string("none 1 1 1\n");
    text += "[END_SAVE_MISSION]";
    PutSave("r.sav", text);
    ASSERT_EQ(SaveFile_Read(&app, "r.sav", 0), 1);
    EXPECT_EQ(SaveFile_FormatRead(), 7);
    EXPECT_EQ(At(0, 0).nRotation, 1);
    EXPECT_EQ(At(0, 1).nRotation, 3);
    EXPECT_EQ(At(0, 0).nBuildPhase, 3);
    EXPECT_EQ(At(0, 1).nBuildPhase, -1);
    const Building* b = g_ppBuildings[tube];
    ASSERT_EQ(b->nPlaced, 2);  // column 21 and row -1 are off the map
    EXPECT_EQ(b->pPositions[0].nCol, 2);
    EXPECT_EQ(b->pPositions[0].nRow, 3);
    EXPECT_EQ(b->pPositions[1].nCol, 5);
    EXPECT_EQ(b->fCost, 77.0f);
    EXPECT_EQ(g_ppBuildings[plant]->nPlaced, 0);  // more instances than tiles
    EXPECT_EQ(app.nLandTextures, 3);               // more lists than land textures
    EXPECT_EQ(app.aTerrainIndexLists[0].pIndices, nullptr);
    if (weapons > 0) {
        EXPECT_EQ(g_pWeapons[0].lStock, 55);
        EXPECT_EQ(g_pWeapons[0].fGrowthPercent, 0.25f);
    }
}

TEST_F(SaveValues, index_lists_are_held_to_the_vertices) {
    PutSave("i.sav", "[MAP_SIZE] 21\n[INDEXI_ZEMLJISTA] 2\n3 99999999 \n0 483 484 -1 \n  \n[END_SAVE_MISSION]");
    ASSERT_EQ(SaveFile_Read(&app, "i.sav", 0), 1);
    EXPECT_EQ(app.nLandTextures, 2);
    const TerrainIndexList& l = app.aTerrainIndexLists[0];
    ASSERT_EQ(l.nCount, 3u);
    EXPECT_EQ(l.pIndices[0], 0);
    EXPECT_EQ(l.pIndices[1], 483);  // the last of the 22 x 22 corners
    EXPECT_EQ(l.pIndices[2], 0);    // past the corners
    EXPECT_EQ(app.aTerrainIndexLists[1].nCount, 0u);
}

// Heights far beyond what the view reaches would overflow the tile levels taken from
// them after the load; they are held to the map's range in a game and a start file.
TEST_F(SaveValues, terrain_heights_are_held_to_the_map_range) {
    const std::string text =
        "[MAP_SIZE] 21\n[TOCKE_ZEMLJISTA] 6\n1e20 3.5e9 -1e20 12.5 1e39 -4.8 \n[END_SAVE_MISSION]";
    for (int kind : {0, 1}) {
        PutSave("h.sav", text, kind);
        ASSERT_EQ(SaveFile_Read(&app, "h.sav", kind), 1) << kind;
        const TerrainVertex* v = app.pTerrainVertices;
        const float expected[] = {3000.0f, 3000.0f, -3000.0f, 12.5f, 3000.0f, -4.8f};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].vPos[1], expected[i]) << kind << " vertex " << i;
        EXPECT_EQ(At(0, 0).nHeight, 1875) << kind;  // 3000 x 0.625
        EXPECT_EQ(At(0, 1).nHeight, 1875) << kind;
        EXPECT_EQ(At(0, 2).nHeight, 7) << kind;  // 12.5 x 0.625, truncated
        TearDownGame();
    }
}

}  // namespace
