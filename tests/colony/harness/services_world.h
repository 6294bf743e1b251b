// The fixture of the disaster, weapon and service tests: a fresh colony on a flat
// 21 by 21 map whose terrain corners are the application object's, an object store
// with disaster, shot and enemy types, the camera over the middle with its lock on,
// g_tNow at 100000 and id 100 the last given.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/disasters/disaster.h"
#include "colony/harness/colony_world.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "ui/menu/menu.h"

// The object types of the tests: one disaster object per kind, a shot and an enemy.
inline const char* KorTestServices_Types(void) {
    return "[OBJECT_BEGIN] [MODEL_NAME] disaster_2\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_9\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_10\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_11\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_12\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_15\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_17\n"
           "[OBJECT_BEGIN] [MODEL_NAME] disaster_7 [OBJECT_TYPE] 1 [ENEMY] 1 [PATH_TYPE] 9 [ALTITUDE] 12.0\n"
           "[OBJECT_BEGIN] [MODEL_NAME] Torpedo [OBJECT_TYPE] 1 [PATH_TYPE] 7\n"
           "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1 [PATH_TYPE] 9\n"
           "[END]\n";
}

class ServicesWorld : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        memset(&g_App, 0, sizeof g_App);
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        const int side = KOR_TEST_MAP_SIZE + 1;
        g_App.pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)(side * side), sizeof(TerrainVertex)));
        g_App.nTerrainVertices = side * side;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                Corner(r, c).vPos[0] = 3.0f * (float)c, Corner(r, c).vPos[2] = 3.0f * (float)r;
        TerrainObjects_Construct(&g_TerrainObjects);
        const std::string types = KorTestServices_Types();
        ASSERT_EQ(TerrainObjects_LoadTypesFromText(&g_TerrainObjects, types.data(), types.size()), 1);
        g_lIdGenerator = 100;
        g_nEnemyObjects = 0;
        g_tNow = 100000;
        g_nKorTicks = 1;
        g_bCameraLock = 1;
        g_bInteriorView = 0;
        g_fKorSeaLevel = 50.0f;
        g_fCamera0 = g_fCamera2 = g_fCamera3 = g_fCamera5 = 31.5f;
        g_fCamera1 = 20.0f;
        g_fCamera4 = 0.0f;
        g_fCamera6 = 0.0f;
        DisasterList_Construct(&g_DisasterTypes);
    }
    void TearDown() override {
        DisasterList_Free(&g_DisasterTypes);
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        free(g_TerrainObjects.apLists);
        g_TerrainObjects = TerrainObjects{};
        free(g_App.pTerrainVertices);
        memset(&g_App, 0, sizeof g_App);
        g_KorFakes.bSoundManager = 0;
        g_bCameraLock = 0;
        ColonyWorld::TearDown();
    }

    static TerrainVertex& Corner(int row, int col) {
        return g_App.pTerrainVertices[row * (KOR_TEST_MAP_SIZE + 1) + col];
    }
    static MapTile& At(int row, int col) { return *KorTestColony_Tile(row, col); }
    static bool Built(int row, int col) { return At(row, col).nBuilding >= 0; }
    // A 1 by 1 building of a new type on every tile of the square rows r0..r1, columns
    // c0..c1; its type index.
    static int Cover(int r0, int c0, int r1, int c1) {
        const int type = KorTestColony_AddType("hut", 1, 1.0f);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                EXPECT_EQ(KorTestColony_Place(type, r, c, 0, 1), 1) << r << "," << c;
        return type;
    }
    // Lets the sound manager "exist", so that ending a disaster stops its sound.
    static void WithSoundManager(void) {
        g_KorFakes.bSoundManager = 1;
    }
    // The objects of every list whose tag is tag.
    static int CountTagged(const char* tag) {
        int n = 0;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                n += strcmp(o->szTag, tag) == 0;
        return n;
    }
};
