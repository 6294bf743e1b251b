// The fixture of the tube layer, raised tube and demolition tests: the placing world
// (a flat 21 by 21 map with its terrain corners, also as g_App's vertices), a straight
// tube, a junction and a plain hut type, and the save blocks written to and read from
// text in a temporary folder.
#pragma once

#include <string>

#include "colony/harness/fake_services.h"
#include "colony/layers/layers.h"
#include "colony/placing/placing_world.h"
#include "colony/saves/save_ext.h"
#include "fixtures/temp_dir.h"

class LayersWorld : public PlacingWorld {
protected:
    void SetUp() override {
        PlacingWorld::SetUp();
        g_App.pTerrainVertices = app.pTerrainVertices;
        g_App.nTerrainVertices = app.nTerrainVertices;
        tube = Type("tube", 10.0f, "Connection_2");
        cross = Type("cross", 10.0f, "Connection_4");
        hut = Type("hut", 100.0f);
        KorTestColony_Type(hut)->fHeight = 3.0f;
    }
    void TearDown() override {
        g_App.pTerrainVertices = nullptr;
        g_App.nTerrainVertices = 0;
        PlacingWorld::TearDown();
    }

    // A finished instance of type with its origin at (row, col), raised to level when
    // that is above 0.
    static void Put(int type, int row, int col, int level = 0, int rotation = 0) {
        ASSERT_EQ(KorTestColony_Place(type, row, col, rotation, 0), 1);
        if (level > 0)
            KorRaise_Set(row, col, level);
    }
    // A finished tube of type on the upper layer at (row, col) with a stack level.
    static void PutUpper(int type, int row, int col, int stack, int rotation = 0) {
        ASSERT_EQ(KorLayer_Ensure(), 1);
        MapTile* t = KorLayer_Tile(1, row, col);
        t->nBuilding = type;
        t->lBuildingId = KorTestColony_Type(type)->lId;
        t->bOrigin = 1;
        t->nBuildPhase = 3;
        t->nRotation = rotation;
        ASSERT_EQ(KorPos_Append(type, row, col, 1), 1);
        KorLayer_SetStack(row, col, stack);
        KorLayer_BuildWorld(row, col);
    }
    static MapTile* Upper(int row, int col) { return KorLayer_Tile(1, row, col); }
    static bool UpperHolds(int row, int col) { return Upper(row, col) && Upper(row, col)->nBuilding >= 0; }

    // What the block's write operation writes.
    std::string Written(const SaveExtension* ext) {
        FILE* f = fopen(dir.Join("out.txt").c_str(), "wb");
        EXPECT_TRUE(f);
        if (!f)
            return "";
        ext->pfnWrite(f, KOR_SAVE_KIND_GAME);
        fclose(f);
        return dir.ReadFile("out.txt");
    }
    // Hands the block's read operation a file holding body and the block's end key,
    // after the reset a load makes; returns what the read left unread.
    std::string Read(const SaveExtension* ext, const std::string& body) {
        EXPECT_TRUE(dir.WriteFile("in.txt", body + "\n[EXT_END]\n"));
        FILE* f = fopen(dir.Join("in.txt").c_str(), "rb");
        EXPECT_TRUE(f);
        if (!f)
            return "";
        if (ext->pfnReset)
            ext->pfnReset(KOR_SAVE_KIND_GAME);
        ext->pfnRead(f, 1, KOR_SAVE_KIND_GAME);
        std::string rest;
        for (int c; (c = fgetc(f)) != EOF;)
            rest += (char)c;
        fclose(f);
        return rest;
    }

    int tube = -1, cross = -1, hut = -1;
    KorTestDir dir;
};
