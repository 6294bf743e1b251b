// The fixture of the tools' tests: a flat colony map of the harness with its terrain
// corners on the application object g_App, the camera over the middle looking up (so
// that picking leaves the cursor tile where the test puts it), a sound manager over
// the fake OpenAL with the tools' sounds, and the tool keys bound.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "app/tools/tools.h"
#include "colony/harness/colony_harness.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "fakes/fake_openal.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "tools/writers/wav_writer.h"

class ToolsWorld : public ::testing::Test {
protected:
    // Key codes bound to the tool slots 10..16.
    enum { kRaise = 0x13, kLower = 0x26, kTreasure = 0x14, kRoad = 0x30, kDemolish = 0x20, kUp = 0x49, kDown = 0x51 };

    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/music_tracks"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorSettings_Reset();
        for (const char* name : {"found.wav", "hunting.wav", "rotate.wav"})
            ASSERT_TRUE(dir.WriteFile(std::string("game/music_tracks/") + name,
                                      KorWav_File(1, 22050, 16, std::string(2205 * 2, '\0'))));
        g_bSfxEnabled = 1;
        CSoundManager_Construct(&sounds);
        g_pSoundManager = &sounds;
        ASSERT_EQ(CSoundManager_Initialize(&sounds, nullptr, DSSCL_PRIORITY, 2, 22050, 16), S_OK);

        KorTestColony_Begin();
        memcpy(savedKeys, g_anKorKey, sizeof savedKeys);
        const int bound[7] = {kRaise, kLower, kTreasure, kRoad, kDemolish, kUp, kDown};
        for (int i = 0; i < 7; ++i) g_anKorKey[10 + i] = bound[i];

        KorTestApp_Init(&g_App, nullptr);
        memset(g_App.abKeyState, 0, sizeof g_App.abKeyState);
        memset(g_App.adwKeyTime, 0, sizeof g_App.adwKeyTime);
        g_App.nTileCorner = 0;
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        for (int r = 0; r < KOR_TEST_MAP_SIZE; ++r)
            for (int c = 0; c < KOR_TEST_MAP_SIZE; ++c) g_ppMapRows[r][c].nHeight = 3;
        g_App.nTerrainVertices = (KOR_TEST_MAP_SIZE + 1) * (KOR_TEST_MAP_SIZE + 1);
        g_App.pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)g_App.nTerrainVertices, sizeof(TerrainVertex)));
        App_BuildTerrainVertices(&g_App);
        App_UpdateTerrainNormals(&g_App);
        g_App.nMouseX = g_App.nScreenWidth / 2;
        g_App.nMouseY = g_App.nScreenHeight / 2;
        g_fCamera0 = g_fCamera2 = 31.5f;
        g_fCamera1 = 20.0f;
        g_fCamera3 = g_fCamera5 = 31.5f;
        g_fCamera4 = 2000.0f;
        g_fCamera6 = 0.0f;
        g_fEffectsViewDistance = 180.0f;
        g_fKorSeaLevel = 200.0f;
        g_fMoney = 10000.0f;
        g_tNow = 1000000;
        Tools_Cancel();
        g_nSelectedTreasure = -1;
        At(10, 10);
        App_PickTile(&g_App);
        ASSERT_EQ(g_fCursorTileRow, 10.0f) << "the camera must look away from the map";
    }
    void TearDown() override {
        Tools_Cancel();
        memcpy(g_anKorKey, savedKeys, sizeof savedKeys);
        KorTestColony_End();
        KorTestMap_Free(&g_App);
        CSoundManager_dtor(&sounds);
        g_pSoundManager = nullptr;
        KorSettings_Reset();
    }

    // A building type of that cost and function ("Connection_2" straight tube,
    // "Connection_4" junction) on one tile.
    static int Type(const char* model, float cost, const char* function = "NONE") {
        const int t = KorTestColony_AddType(model, 1, cost);
        Building* b = KorTestColony_Type(t);
        snprintf(b->szFunction, sizeof b->szFunction, "%s", function);
        b->fSizeX = b->fSizeZ = 3.0f;
        return t;
    }
    static void At(int row, int col) {
        g_fCursorTileRow = (float)row;
        g_fCursorTileCol = (float)col;
    }
    static MapTile& Tile(int row, int col) { return *KorTestColony_Tile(row, col); }

    // One frame of the tools: the key held down, a left click or the left button held.
    void Frame(int key = 0, bool click = false, bool held = false, int menus = 0) {
        if (key) g_App.abKeyState[key] = 0x80;
        g_App.bLeftClick = click;
        g_App.bLeftDown = held || click;
        Tools_FrameMove(&g_App, menus);
        g_App.bLeftClick = g_App.bLeftDown = 0;
        g_tNow += 1000;
    }
    // The names of the sounds played so far.
    std::set<std::string> Played() const {
        std::set<std::string> names;
        for (const CSound* s = sounds.pSounds; s; s = s->pNext) names.insert(s->szFile);
        return names;
    }
    bool Heard(const char* name) const { return Played().count(name) != 0; }

    FakeOpenAL al;
    KorTestDir dir;
    CSoundManager sounds;
    int savedKeys[KOR_KEY_BINDINGS];
};
