// The fixture of the placing and network tests: a fresh colony on a flat 21 by 21
// map with its terrain corners, the camera over the middle, a million to spend, and
// small helpers to make building types and read tiles.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/object/app_object.h"
#include "colony/harness/colony_world.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

template <class Base>
class PlacingFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        memset(&app, 0, sizeof app);
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        const int side = KOR_TEST_MAP_SIZE + 1;
        app.pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)(side * side), sizeof(TerrainVertex)));
        app.nTerrainVertices = side * side;
        g_fCamera0 = g_fCamera2 = 31.5f;
        g_fCamera1 = 20.0f;
        g_fEffectsViewDistance = 180.0f;
        g_fMoney = 1000000.0f;
    }
    void TearDown() override {
        free(app.pTerrainVertices);
        app.pTerrainVertices = nullptr;
        Base::TearDown();
    }

    // A type of the given cost and function covering tilesX columns by tilesZ rows.
    static int Type(const char* model, float cost, const char* function = "NONE", int tilesX = 1, int tilesZ = 1) {
        const int t = KorTestColony_AddType(model, 1, cost);
        Building* b = KorTestColony_Type(t);
        snprintf(b->szFunction, sizeof b->szFunction, "%s", function);
        b->fSizeX = 3.0f * (float)tilesX;
        b->fSizeZ = 3.0f * (float)tilesZ;
        return t;
    }
    // Sets the height of terrain corner (row, col) in world units.
    void SetCorner(int row, int col, float height) {
        app.pTerrainVertices[row * (KOR_TEST_MAP_SIZE + 1) + col].vPos[1] = height;
    }
    static MapTile& At(int row, int col) { return *KorTestColony_Tile(row, col); }
    int Place(int type, int row, int col, int rotation = 0) { return App_PlaceBuilding(&app, type, row, col, rotation); }

    CMyD3DApplication app;
};

using PlacingWorld = PlacingFixture<ColonyWorld>;
using PlacingRules = PlacingFixture<ColonyRules>;
