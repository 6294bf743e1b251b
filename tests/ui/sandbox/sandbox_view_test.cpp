// The sandbox page's panel and cells: the shapes page picks shapes, the presets page
// saves, loads and deletes, the previews come one a frame, and device loss frees them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colony/services/app_state.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "tools/demodata/demodata.h"
#include "ui/art/kor_art.h"
#include "ui/menu/menu.h"
#include "ui/options/kor_options.h"
#include "ui/presets/kor_presets.h"
#include "ui/sandbox/kor_sandbox_view.h"
#include "ui/sandbox/kor_sandbox_view_local.h"

namespace {

// Drives the page as the options screen would: clicks and keys change its state, and the next
// Frame fills the cells that show it. A check of the cells therefore needs a Frame after the
// click. The cell count tells which page is open: 0 for the rows, 16 for the shapes and 17 for the
// presets. The page's state and the settings outlive a test, so SetUp and TearDown both bring them
// back to a known start.
class SandboxView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/menu_graphics"));
        ASSERT_TRUE(dir.MakeDir("game/land_graphics"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorDir_Set(g_szGameDir);
        KorSettings_Reset();
        // Both groups of settings are registered between the begin and the finish of the startup,
        // and each of those two steps must report 1.
        ASSERT_EQ(KorSettings_BeginStartup(), 1);
        KorSandbox_RegisterSettings();
        KorWildlife_RegisterSettings();
        ASSERT_EQ(KorSettings_FinishStartup(), 1);
        KorTiming_Reset();
        // The tile heights checked below depend on this screen size.
        g_nScreenWidth = 800;
        g_nScreenHeight = 600;
        ASSERT_EQ(Menu_CreateQuadVB(&pDevice), D3D_OK);
        // The page keeps its typed name for the whole run: start each test without one.
        KorSandboxView_OpenPresets();
        // Key 8 is backspace. KOR_PRESET_NAME presses are enough to empty the longest name, and
        // key 27, Escape, then goes back to the rows.
        for (int i = 0; i < KOR_PRESET_NAME; ++i) KorSandboxView_Key(8);
        KorSandboxView_Key(27);
        Frame();
    }
    // The previews and the menu's vertex buffer are freed before the count, so anything still
    // alive on the device is a leak of the test that just ran.
    void TearDown() override {
        KorSandboxView_Key(27);
        KorSandboxView_Release();
        Menu_InvalidateDeviceObjects();
        KorSettings_Reset();
        EXPECT_EQ(device.LiveResources(), 0);
    }
    // One frame of the page: the cells are asked for; their count.
    int Frame(int ms = 16) {
        clock.AdvanceMs((uint32_t)ms);
        return KorSandboxView_Cells(cells, KOR_OPTIONS_MAX_CELLS);
    }
    void Type(const char* text) {
        for (const char* p = text; *p; ++p) KorSandboxView_Key(*p);
    }
    // Cell 15 is the message line on the presets page only. On the shapes page the same cell is
    // the Back pill.
    std::string Message() { return cells[15].szText; }
    KorSandboxChoice Choice() {
        KorSandboxChoice c;
        KorSandbox_Choice(&c);
        return c;
    }

    KorTestDir dir;
    KorFakeClock clock;
    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    KorCell cells[KOR_OPTIONS_MAX_CELLS] = {};
};

}  // namespace

TEST_F(SandboxView, EachShapeCellPicksItsShape) {
    for (int j = 0; j < 13; ++j) {
        // Picking a shape closes the page, so each turn of the loop has to open it again. Cell 0
        // is the heading, which puts shape j in cell 1 + j.
        KorSandboxView_PanelClick("Terrain");
        ASSERT_EQ(Frame(), 16) << j;
        EXPECT_EQ(cells[0].nKind, KOR_CELL_LETTERS);
        EXPECT_STREQ(cells[1 + j].szText, KorSandbox_TerrainName(j));
        EXPECT_EQ(cells[1 + j].nKind, KOR_CELL_PICTURE);
        KorSandboxView_CellClick(1 + j);
        EXPECT_EQ(Choice().nTerrain, j);
        EXPECT_EQ(Frame(), 0) << "a chosen shape returns to the rows";
        KorSandboxView_PanelClick("Terrain");
        ASSERT_EQ(Frame(), 16);
        EXPECT_EQ(cells[1 + j].bOn, 1) << "the chosen shape is lit";
        KorSandboxView_CellClick(15);
        EXPECT_EQ(Frame(), 0) << "Back";
    }
    // No test code asked for a save, so picking a shape on the page has written the settings file
    // by itself.
    EXPECT_NE(dir.ReadFile("user/settings.ini").find("terrain = "), std::string::npos) << "the settings are saved";
    // The back pill is as wide as its word and the tiles follow the screen's shape.
    KorSandboxView_PanelClick("Terrain");
    ASSERT_EQ(Frame(), 16);
    EXPECT_FLOAT_EQ(cells[15].fWidth, KorArt_LetterWidth("Back") * 0.000625f + 0.0332f);
    EXPECT_FLOAT_EQ(cells[8].fX, 0.0245f);
    EXPECT_FLOAT_EQ(cells[8].fY, 0.085f + 0.15f);
    // 0.0703 * 800 / 600 is 0.0937, and the fixed 0.026 brings the height to 0.1197. A wider
    // screen gives a larger fraction of its height.
    EXPECT_FLOAT_EQ(cells[1].fHeight, 0.0703f * 800.0f / 600.0f + 0.026f);
}

TEST_F(SandboxView, PresetSavedFromThePanelLoadsBackIntoIt) {
    KorSandboxView_OpenPresets();
    // On this page cells 1 to 8 are the list, 9 is More, 11 the typed name, 12 Save, 13 Load, 14
    // Delete and 15 the message.
    ASSERT_EQ(Frame(), 17);
    EXPECT_EQ(Message(), "No presets yet. Type a name and click Save to keep the sandbox options as they are set now.");
    EXPECT_EQ(cells[9].nKind, KOR_CELL_HELP) << "no More with one page";
    KorSet_SetStr("sandbox.map_size", "120");
    KorSet_SetStr("sandbox.relief", "high");
    // The blank typed first is dropped at once, since a name that starts with one would be refused
    // at the save.
    Type(" Deep one");
    ASSERT_EQ(Frame(), 17);
    EXPECT_STREQ(cells[11].szText, "Deep one") << "no blank at the start";
    KorSandboxView_CellClick(12);
    Frame();
    EXPECT_EQ(Message(), "Saved Deep one.");
    EXPECT_STREQ(cells[1].szText, "Deep one");
    EXPECT_EQ(cells[1].bOn, 1);

    // Both values move away from the saved ones, so the load further down has something to bring
    // back.
    KorSet_SetStr("sandbox.map_size", "80");
    KorSet_SetStr("sandbox.relief", "preset");
    // One backspace leaves "Deep on". A list entry is lit only while the typed name matches it.
    KorSandboxView_Key(8);
    Frame();
    EXPECT_EQ(cells[1].bOn, 0) << "the typed name no longer matches";
    // A click in the list copies the preset's name into the typed name, and Save, Load and Delete
    // then work on that name.
    KorSandboxView_CellClick(1);
    Frame();
    EXPECT_STREQ(cells[11].szText, "Deep one");
    KorSandboxView_CellClick(13);
    EXPECT_EQ(Frame(), 0) << "a loaded preset returns to the rows";
    EXPECT_STREQ(KorSet_Str("sandbox.map_size"), "120");
    EXPECT_STREQ(KorSet_Str("sandbox.relief"), "high");
    EXPECT_EQ(Choice().nMapSize, 120);

    KorSandboxView_OpenPresets();
    KorSandboxView_CellClick(1);
    // Key 13, Enter, saves just as the Save cell does. The preset exists by now, so the message
    // says that it was replaced.
    KorSandboxView_Key(13);
    Frame();
    EXPECT_EQ(Message(), "Saved Deep one, in place of the one there was.");
}

TEST_F(SandboxView, NewSandboxGameStartsWithThePanelsValues) {
    KorSandboxView_PanelClick("Terrain");
    Frame();
    // Cell 8 holds shape 7, and the preset saved below takes this choice along with the map size.
    KorSandboxView_CellClick(1 + 7);
    KorSandboxView_OpenPresets();
    KorSet_SetStr("sandbox.map_size", "90");
    Type("Vents");
    KorSandboxView_CellClick(12);
    // Size and shape are both changed after the save, so the 90 and the 7 at the end can only come
    // from the loaded preset.
    KorSet_SetStr("sandbox.map_size", "preset");
    KorSandbox_PickTerrain(0);
    // No click in the list is needed: "Vents" is still the typed name after the save.
    KorSandboxView_CellClick(13);
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_MapModel(), 107) << "the layered model of the shape picked on the panel";
    int model = 0;
    ASSERT_EQ(KorSandbox_TerrainModel(&model, nullptr, nullptr), 1);
    EXPECT_EQ(model, 7);
    EXPECT_EQ(g_nMapSize, 90);
}

TEST_F(SandboxView, PresetMessagesAndDeleting) {
    KorSandboxView_OpenPresets();
    // No name has been typed, so Load has nothing to look for and asks for a choice instead.
    KorSandboxView_CellClick(13);
    Frame();
    EXPECT_EQ(Message(), "Click a preset in the list first.");
    Type("Nope");
    KorSandboxView_CellClick(13);
    Frame();
    EXPECT_EQ(Message(), "There is no preset called Nope.");
    // Four backspaces take "Nope" away again, so the save below meets an empty name.
    KorSandboxView_Key(8);
    KorSandboxView_Key(8);
    KorSandboxView_Key(8);
    KorSandboxView_Key(8);
    KorSandboxView_CellClick(12);
    Frame();
    EXPECT_EQ(Message(), "Type a name first: letters, digits, spaces, - and _.");
    Type("Reef");
    KorSandboxView_CellClick(12);
    ASSERT_TRUE(KorPresets_Exists("Reef"));
    // Two clicks on Delete; any other click between disarms it.
    KorSandboxView_CellClick(14);
    Frame();
    EXPECT_EQ(Message(), "Click again to delete Reef. It cannot be brought back.");
    EXPECT_STREQ(cells[14].szText, "Really delete");
    EXPECT_EQ(cells[14].bOn, 1);
    // Cell 10 has no part in deleting, yet the click is enough to take back the first Delete. Two
    // new clicks are then needed.
    KorSandboxView_CellClick(10);
    Frame();
    EXPECT_STREQ(cells[14].szText, "Delete");
    KorSandboxView_CellClick(14);
    // No Frame lies between the two clicks, so Delete is armed by the click itself and not by
    // drawing the page.
    KorSandboxView_CellClick(14);
    Frame();
    EXPECT_EQ(Message(), "Deleted Reef.");
    // The typed name goes with the preset, which is why one more Delete gives the same message as
    // having chosen nothing.
    EXPECT_STREQ(cells[11].szText, "");
    EXPECT_FALSE(KorPresets_Exists("Reef"));
    KorSandboxView_CellClick(14);
    Frame();
    EXPECT_EQ(Message(), "Click a preset in the list first.");
}

TEST_F(SandboxView, TypingIsBoundedAndEscapeLeaves) {
    KorSandboxView_OpenPresets();
    // All 26 letters are typed and the last two are dropped, which keeps the text within the 24
    // characters a preset name may have.
    Type("abcdefghijklmnopqrstuvwxyz");
    Frame();
    EXPECT_STREQ(cells[11].szText, "abcdefghijklmnopqrstuvwx") << "24 characters";
    KorSandboxView_Key(27);
    EXPECT_EQ(Frame(), 0);
    // Keys reach nothing while the rows are shown.
    KorSandboxView_Key('z');
    // Leaving the page does not clear the typed name: it is there again when the page is next
    // opened.
    KorSandboxView_OpenPresets();
    Frame();
    EXPECT_STREQ(cells[11].szText, "abcdefghijklmnopqrstuvwx");
}

TEST_F(SandboxView, TenPresetsPageByEight) {
    // One digit each keeps the sorted order equal to the number order, so P0 to P7 fill the first
    // page and P8 and P9 the second.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(dir.WriteFile("user/presets/P" + std::to_string(i) + ".txt", "; Korvellan preset\n"));
    }
    KorSandboxView_OpenPresets();
    Frame();
    EXPECT_STREQ(cells[8].szText, "P7");
    EXPECT_EQ(cells[9].nKind, KOR_CELL_PILL);
    KorSandboxView_CellClick(9);
    Frame();
    EXPECT_STREQ(cells[1].szText, "P8");
    EXPECT_STREQ(cells[2].szText, "P9");
    // Cells without a preset stay in the layout as empty help cells, so the numbers of the buttons
    // after them do not shift.
    EXPECT_EQ(cells[3].nKind, KOR_CELL_HELP);
    EXPECT_STREQ(cells[3].szText, "");
    // More on the last page goes round to the first.
    KorSandboxView_CellClick(9);
    Frame();
    EXPECT_STREQ(cells[1].szText, "P0");
    EXPECT_EQ(Message(), "Click a preset, then Load. Save keeps the sandbox options as they are set now under the name typed.");
}

TEST_F(SandboxView, PageLeftForAWhileShowsItsRows) {
    KorSandboxView_OpenPresets();
    EXPECT_EQ(Frame(600), 17);
    // The gap counts from the last time the cells were asked for, not from opening the page: 600
    // ms kept it open, and 701 ms more is just past the limit.
    EXPECT_EQ(Frame(701), 0) << "not asked for in 700 ms";
    KorSandboxView_PanelClick("Terrain");
    EXPECT_EQ(Frame(), 16);
    KorCell few[15];
    // The shapes page needs 16 cells. With room for 15 it fills in no partial page but reports 0,
    // as the rows do.
    EXPECT_EQ(KorSandboxView_Cells(few, 15), 0) << "too few cells allowed";
}

TEST_F(SandboxView, PanelCaptions) {
    KorPanelInfo info;
    // A null setting asks for the panel of the group as a whole. Passing a setting, as with the
    // land below, can bring up another title.
    ASSERT_EQ(KorSandboxView_Panel("Terrain", nullptr, &info), 1);
    EXPECT_FLOAT_EQ(info.fScale, 1.0f);
    EXPECT_STREQ(info.szText, "Click for all shapes");
    KorSet_SetStr("sandbox.seed", "4711");
    ASSERT_EQ(KorSandboxView_Panel("Terrain", nullptr, &info), 1);
    // The seed appears in the caption only once it has been set. The first caption had none.
    EXPECT_STREQ(info.szText, "Seed 4711. Click for all shapes.");
    ASSERT_EQ(KorSandboxView_Panel("Terrain", KorSet_Find("sandbox.land"), &info), 1);
    EXPECT_STREQ(info.szTitle, "Sea floor");
    ASSERT_EQ(KorSandboxView_Panel("Water", nullptr, &info), 1);
    EXPECT_STREQ(info.szTitle, "Preview");
    EXPECT_STREQ(info.szText, "Sea floor, water colour and light");
    ASSERT_EQ(KorSandboxView_Panel("Animals", nullptr, &info), 1);
    EXPECT_FLOAT_EQ(info.fScale, 1.16f);
    EXPECT_STREQ(info.szTitle, "Lives here");
    // The Map group has no panel, and the result 0 says so.
    EXPECT_EQ(KorSandboxView_Panel("Map", nullptr, &info), 0);
}

TEST_F(SandboxView, PreviewsComeOneAFrameAndGoAtDeviceLoss) {
    KorSandboxView_PanelClick("Terrain");
    ASSERT_EQ(Frame(), 16);
    // Frame one: one preview is made, the others draw nothing yet.
    for (int i = 1; i <= 13; ++i) KorSandboxView_CellDraw(i, pDevice, 0.0f, 0.0f, 64.0f, 64.0f);
    EXPECT_EQ(device.LiveTextures(), 1);
    EXPECT_EQ(device.draws.size(), 1u);
    // Twelve more frames add one preview each, which with the first makes 13.
    for (int f = 0; f < 12; ++f) {
        Frame();
        for (int i = 1; i <= 13; ++i) KorSandboxView_CellDraw(i, pDevice, 0.0f, 0.0f, 64.0f, 64.0f);
    }
    EXPECT_EQ(device.LiveTextures(), 13);
    // Nothing changed: nothing is made again.
    const int made = device.Count("CreateTexture");
    Frame();
    for (int i = 1; i <= 13; ++i) KorSandboxView_CellDraw(i, pDevice, 0.0f, 0.0f, 64.0f, 64.0f);
    EXPECT_EQ(device.Count("CreateTexture"), made);
    // A new seed makes every shape out of date; one is remade a frame.
    KorSet_SetStr("sandbox.seed", "99");
    Frame();
    for (int i = 1; i <= 13; ++i) KorSandboxView_CellDraw(i, pDevice, 0.0f, 0.0f, 64.0f, 64.0f);
    EXPECT_EQ(device.Count("CreateTexture"), made + 1);
    // Still 13 while twelve previews are out of date: an old picture stays until its own turn
    // comes, so no tile goes empty.
    EXPECT_EQ(device.LiveTextures(), 13);
    KorSandboxView_Release();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(SandboxView, PanelPicturesFromTheGameBitmaps) {
    ASSERT_TRUE(Demo_WriteArt(DemoFolders{dir.Join("game"), dir.Join("user")}));
    // Land and caustic pictures of one prefix.
    KorSet_SetStr("sandbox.land", "tx_t_");
    KorSet_SetStr("sandbox.caustics", "tx_k_");
    // The content does not matter here, so one of the demo bitmaps stands in for each picture. It
    // can be read only after Demo_WriteArt has made it.
    const std::string bmp = dir.ReadFile("game/menu_graphics/startup_single_off.bmp");
    for (int n : {1, 2, 5, 9}) ASSERT_TRUE(dir.WriteFile("game/land_graphics/tx_t_" + std::to_string(n) + ".bmp", bmp));
    // One caustic picture is enough, because the clock does not move during this test and the
    // animation stays on one frame.
    ASSERT_TRUE(dir.WriteFile("game/land_graphics/tx_k_00.bmp", bmp));
    const KorSandboxChoice c = Choice();
    ASSERT_STREQ(c.szLand, "tx_t_");
    KorPanelInfo info;
    KorSandboxView_Panel("Water", nullptr, &info);
    KorSandboxView_PanelDraw("Water", nullptr, pDevice, 0.0f, 0.0f, 100.0f, 100.0f);
    EXPECT_EQ(device.draws.size(), 3u) << "floor, water colour, light";
    device.draws.clear();
    KorSandboxView_Panel("Animals", nullptr, &info);
    KorSandboxView_PanelDraw("Animals", nullptr, pDevice, 0.0f, 0.0f, 300.0f, 400.0f);
    // One draw for each of the twelve icons, the same number as the bits in the mask of
    // SbView_LitIcons.
    EXPECT_EQ(device.draws.size(), 12u) << "every icon";
    // A find result of 0 means that the recorded line begins with this call.
    EXPECT_EQ(device.draws[0].line.find("DrawPrimitive"), 0u);
    // A floor prefix whose pictures are missing draws no picture and is not tried again.
    KorSet_SetStr("sandbox.land", "tx_none_");
    device.draws.clear();
    for (int f = 0; f < 3; ++f) {
        KorSandboxView_Panel("Terrain", KorSet_Find("sandbox.land"), &info);
        KorSandboxView_PanelDraw("Terrain", KorSet_Find("sandbox.land"), pDevice, 0.0f, 0.0f, 100.0f, 100.0f);
    }
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(SandboxView, AnimalIconsFollowTheTypesAndTheirGroups) {
    EXPECT_EQ(SbView_LitIcons(50), 0xFFFu) << "no types: every icon";
    // The table below keeps pointers into this vector, so it has its full size from the start.
    // Growing it later could move the types and leave those pointers dangling.
    std::vector<TerrainObjectType> types(4);
    std::vector<TerrainObjectType*> table;
    const char* const kModels[4] = {"orca_big", "theme-Octopus", "scuba_man", "orca_deep"};
    for (int i = 0; i < 4; ++i) {
        memset(&types[i], 0, sizeof types[i]);
        snprintf(types[i].szModel, sizeof types[i].szModel, "%s", kModels[i]);
        types[i].bAutogenerate = 1;
        types[i].nAppearAt = 0;
        types[i].nAppearAtMax = 60;
        table.push_back(&types[i]);
    }
    // The second orca lives from 80 to 120, so it is out of range at 50 and the only one in range
    // at 100.
    types[3].nAppearAt = 80;
    types[3].nAppearAtMax = 120;
    // The global table points into local vectors until it is put back at the end. The checks in
    // between are EXPECT and not ASSERT, since an early return would leave dangling pointers for
    // later tests.
    const TerrainObjects saved = g_TerrainObjects;
    g_TerrainObjects.ppTypes = table.data();
    g_TerrainObjects.nTypes = 4;
    // One type can light several icons. Both orcas share bit 4, and scuba_man lights bits 2, 5 and
    // 8, as the disabled case below shows. That leaves bit 0 for the octopus, whose model name has
    // a "theme-" prefix and a capital letter.
    EXPECT_EQ(SbView_LitIcons(50), 1u << 0 | 1u << 2 | 1u << 4 | 1u << 5 | 1u << 8);
    EXPECT_EQ(SbView_LitIcons(100), 1u << 4) << "only the deep orca lives at 100";
    // The whole text decides, in either letter case: "0" switches the whales off, but "05" only
    // starts with a zero and does not.
    const struct {
        const char* text;
        bool off;
    } kSwitch[] = {{"OFF", true}, {"off", true}, {"0", true}, {"05", false}, {"50", false}};
    for (const auto& s : kSwitch) {
        KorSet_SetStr("sandbox.whales", s.text);
        // The shift binds tighter than the &, so this reads bit 4, the orca icon.
        EXPECT_EQ((SbView_LitIcons(50) >> 4 & 1u) == 0, s.off) << s.text;
    }
    types[2].bDisabled = 1;
    EXPECT_EQ(SbView_LitIcons(50) & (1u << 2 | 1u << 5 | 1u << 8), 0u) << "a disabled type lights nothing";
    g_TerrainObjects = saved;
}

TEST_F(SandboxView, LongPrefixesAreRememberedWhole) {
    // Prefixes longer than 47 characters (a mission may name one): each picture is
    // read once, not again every frame.
    const std::string land(60, 'l'), caustics(60, 'c');
    ASSERT_TRUE(Demo_WriteArt(DemoFolders{dir.Join("game"), dir.Join("user")}));
    const std::string bmp = dir.ReadFile("game/menu_graphics/startup_single_off.bmp");
    for (int n : {1, 2, 5, 9}) ASSERT_TRUE(dir.WriteFile("game/land_graphics/" + land + std::to_string(n) + ".bmp", bmp));
    // All 32 frames are written, 00 to 31, so the one picked for the current time is there
    // whichever it is.
    for (int f = 0; f < 32; ++f) {
        char name[8];
        snprintf(name, sizeof name, "%02d.bmp", f);
        ASSERT_TRUE(dir.WriteFile("game/land_graphics/" + caustics + name, bmp));
    }
    for (int frame = 0; frame < 5; ++frame) {
        // Arming once is enough for both pictures, as neither may be null even in the first round.
        SbView_ArmBudget();
        EXPECT_NE(SbView_FloorPreview(pDevice, land.c_str()), nullptr) << frame;
        EXPECT_NE(SbView_CausticFrame(pDevice, caustics.c_str()), nullptr) << frame;
    }
    EXPECT_EQ(device.Count("CreateTexture"), 2) << "one floor and one caustic frame at this time";
    // A prefix that shares the first 47 characters is another one.
    SbView_ArmBudget();
    // No files exist for this prefix, so null is right. Comparing only the first 47 characters
    // would hand back the remembered floor instead.
    EXPECT_EQ(SbView_FloorPreview(pDevice, (land.substr(0, 47) + "x").c_str()), nullptr);
}
