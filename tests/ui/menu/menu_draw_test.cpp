// Drawing menus: the backdrop and button quads, minimized strips, the buttons that
// show with the game (smileys, effect bars, build buttons, speeds, switches), and the
// states put back after the pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu_fixture.h"

namespace {

// Draws menus onto a fake device and judges them by its log, its states and the vertices left in
// the menu's quad buffer. Vertex is the layout that buffer is read back through, so it must match
// what the menu code writes. All quads go through the same buffer, so it holds the last one drawn,
// and a test that wants the backdrop has to keep the buttons from drawing. Drawn answers for menus
// with a single button; most tests change one global, a name or a state between two calls of it.
struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

class MenuDraw : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The quad buffer has to exist before anything is drawn. Making it is logged too, so the
        // log is emptied afterwards and a hidden menu can be checked for no calls at all.
        ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);
        device.ClearLog();
    }
    void TearDown() override {
        // The types belong to this fixture; the globals that point into the vector are cleared
        // along with them, before the base tears down the menus.
        for (Building* b : types) free(b);
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
        MenuTest::TearDown();
    }
    std::vector<Vertex> Quad() const { return static_cast<KorFakeVertexBuffer*>(g_pMenuVB)->As<Vertex>(); }
    int Draws() const { return device.Count("DrawPrimitive 6 0 2"); }  // triangle fans
    // Draws the menu alone and answers whether its button was drawn.
    bool Drawn(CMenu* m) {
        device.ClearLog();
        CMenu_Draw(m, &pDevice, nullptr, nullptr);
        // One fan is the backdrop and the second the button, so the answer holds for a shown menu
        // with exactly one button.
        return Draws() == 2;
    }
    void OneType(int32_t morale, int32_t attraction = 0) {
        Building* b = (Building*)calloc(1, sizeof(Building));
        b->lEffectMorale = morale;
        b->lEffectAttraction = attraction;
        strcpy(b->szChildObject, "NONE");
        types.push_back(b);
        // Set again after each push, because a growing vector may move its array and leave the old
        // pointer dangling.
        g_ppBuildings = types.data();
        g_nBuildings = (int)types.size();
    }
    std::vector<Building*> types;
};

TEST_F(MenuDraw, a_hidden_menu_draws_nothing_and_a_shown_one_its_backdrop_and_buttons) {
    CMenu* m = AddMenu("m", 0.25f, 0.5f, 0.5f, 0.25f);
    CButton* b = AddButton(m, "b", 0.1f, 0.1f, 0.2f, 0.1f);
    m->nState = 0;
    CMenu_Draw(m, &pDevice, nullptr, nullptr);
    EXPECT_EQ(device.Log().size(), 0u);
    m->nState = 1;
    CMenu_Draw(m, &pDevice, nullptr, nullptr);
    EXPECT_EQ(Draws(), 2);
    // The vertex format is position with rhw (0x4), diffuse (0x40), specular (0x80) and one
    // texture set (0x100), the same fields in the same order as Vertex.
    EXPECT_EQ(device.dwVertexShader, 0x1C4u);
    std::vector<Vertex> q = Quad();  // the button, last drawn
    // The button is placed from the menu's corner but sized by the screen: the left edge is 800 *
    // 0.35 = 280 and the right one 280 + 160 = 440, whatever the menu's own width.
    EXPECT_FLOAT_EQ(q[0].x, 800 * (0.25f + 0.1f));
    EXPECT_FLOAT_EQ(q[0].y, 600 * (0.5f + 0.1f));
    EXPECT_FLOAT_EQ(q[2].x, 800 * (0.25f + 0.1f) + 800 * 0.2f);
    EXPECT_FLOAT_EQ(q[2].y, 600 * (0.5f + 0.1f) + 600 * 0.1f);
    EXPECT_EQ(q[2].u, 1.0f);
    EXPECT_EQ(q[0].diffuse, 0xFFFFFFFFu);
    b->nState = KOR_BUTTON_DISABLED;
    EXPECT_FALSE(Drawn(m));
    // The pass puts back what the next passes assume.
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.RenderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_SOFTWAREVERTEXPROCESSING), 0u);
    EXPECT_EQ((device.stageStates[{0, D3DTSS_ADDRESSU}]), (DWORD)D3DTADDRESS_WRAP);
}

TEST_F(MenuDraw, a_minimized_menu_shows_a_strip_of_its_backdrop_and_only_its_minimize_buttons) {
    CMenu* m = AddMenu("m", 0.0f, 0.0f, 0.6f, 0.4f);
    AddButton(m, "other");
    AddButton(m, "maximize");
    m->bTooltip = 1;
    // A marker: had a tooltip been made for this menu, the text would have changed.
    strcpy(g_szTooltip, "kept");
    CMenu_Minimize(m, TRUE);
    CMenu_Draw(m, &pDevice, nullptr, nullptr);
    EXPECT_EQ(Draws(), 2);  // backdrop and "maximize"
    EXPECT_STREQ(g_szTooltip, "kept");  // no tooltip drawn
    // With "maximize" disabled the backdrop is the last quad, so the buffer now shows the strip:
    // 0.025 of the picture's width on 0.025 of the screen, 20 pixels where the full menu takes
    // 480.
    m->pButtons->pNext->nState = KOR_BUTTON_DISABLED;
    device.ClearLog();
    CMenu_Draw(m, &pDevice, nullptr, nullptr);
    std::vector<Vertex> q = Quad();
    EXPECT_FLOAT_EQ(q[2].u, 0.025f);
    EXPECT_FLOAT_EQ(q[2].v, 1.0f);
    EXPECT_FLOAT_EQ(q[2].x, 800 * 0.025f);
}

// Exactly 40 on either side still shows the middle face; the outer ones begin just beyond it.
TEST_F(MenuDraw, smileys_follow_the_colony_figures_at_forty) {
    struct Case {
        float value;
        const char* shown;
    } cases[] = {{-40.0f, "smiley_a_1"}, {-40.5f, "smiley_a_0"}, {40.0f, "smiley_a_1"}, {40.5f, "smiley_a_2"}};
    CMenu* m = AddMenu("m");
    CButton* b = AddButton(m, "smiley_a_0");
    for (const Case& c : cases) {
        g_ColonyStats.fAttraction = c.value;
        for (const char* name : {"smiley_a_0", "smiley_a_1", "smiley_a_2"}) {
            // One button is renamed instead of three being added, since Drawn counts on a single
            // button.
            CMenuItem_SetName(b, name);
            EXPECT_EQ(Drawn(m), strcmp(name, c.shown) == 0) << c.value << " " << name;
        }
    }
}

// Asks effect_hides directly for all ten bars of an effect. Positive values light green bars and
// negative ones red, from bar 0 upwards: 13 leaves g0 to g2 unhidden, -7 gives r0 and r1, and 0
// hides every one.
TEST_F(MenuDraw, effect_bars_show_from_their_thresholds) {
    struct Case {
        int32_t value;
        const char* bars;  // the shown bars, g or r and the number
    } cases[] = {{13, "g0 g1 g2"}, {24, "g0 g1 g2 g3 g4"}, {1, "g0"}, {0, ""}, {-7, "r0 r1"}, {-25, "r0 r1 r2 r3 r4"}};
    for (const Case& c : cases) {
        std::string shown;
        for (const char* colour : {"g", "r"}) {
            for (int k = 0; k < 5; ++k) {
                std::string name = std::string("desc_morale_") + colour + "_" + std::to_string(k);
                if (!effect_hides(name.c_str(), c.value, "morale")) {
                    shown += (shown.empty() ? "" : " ") + std::string(colour) + std::to_string(k);
                }
            }
        }
        EXPECT_EQ(shown, c.bars) << c.value;
    }
    EXPECT_FALSE(effect_hides("desc_morale_g_4", 0, "attraction"));  // another effect's bars
}

// A morale of 13 reaches bar 2 but not bar 3. Without a selection, or with an index past the table
// of one type, even a bar that would be lit stays hidden, so the table is not read out of range.
TEST_F(MenuDraw, description_buttons_need_a_selected_type_and_their_bar) {
    OneType(13);
    CMenu* m = AddMenu("m");
    CButton* b = AddButton(m, "desc_morale_g_2");
    g_nSelectedBuilding = -1;
    EXPECT_FALSE(Drawn(m));
    g_nSelectedBuilding = 0;
    EXPECT_TRUE(Drawn(m));
    CMenuItem_SetName(b, "desc_morale_g_3");
    EXPECT_FALSE(Drawn(m));
    g_nSelectedBuilding = 5;  // past the table
    CMenuItem_SetName(b, "desc_morale_g_0");
    EXPECT_FALSE(Drawn(m));
}

TEST_F(MenuDraw, a_build_button_of_a_type_that_cannot_be_built_is_tinted_red) {
    OneType(0);  // costs nothing but is not buildable by the player
    CMenu* m = AddMenu("m");
    CButton* b = AddButton(m, "t12");
    // nValue is the index of the type the button builds; with -1 below it stands for no type and
    // keeps the plain white.
    b->nValue = 0;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(Quad()[0].diffuse, 0xFFFF0000u);
    CMenuItem_SetName(b, "t1234x");  // longer than five characters: never tinted
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(Quad()[0].diffuse, 0xFFFFFFFFu);
    CMenuItem_SetName(b, "t12");
    b->nValue = -1;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(Quad()[0].diffuse, 0xFFFFFFFFu);
}

TEST_F(MenuDraw, the_button_of_the_current_game_speed_is_lit_and_switches_follow_their_flags) {
    // The pictures must exist before the first draw, because the fake loader gives a texture only
    // for a file it can open.
    WritePicture("gamespeed_2_on.bmp");
    WritePicture("gamespeed_2_off.bmp");
    WritePicture("camera_lock_on.bmp");
    WritePicture("camera_lock_off.bmp");
    CMenu* m = AddMenu("m");
    CButton* speed = AddButton(m, "gamespeed_2");
    speed->bClickable = 1;
    // A day length of 1500 belongs to speed 2, so this button gets its on picture.
    g_fDayLength = 1500.0f;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[speed->nTexture].pTexture);
    g_fDayLength = 1400.0f;  // a day length set elsewhere: none is lit
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[speed->nOffTexture].pTexture);

    CMenuItem_SetName(speed, "camera_lock");
    // The button has a new name, so its pictures must be loaded again; clearing the flag makes the
    // next draw do that.
    m->bTexturesLoaded = 0;
    g_bCameraLock = 1;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[speed->nTexture].pTexture);
    // Hovering does not light a switch: with the flag off it keeps its off picture, unlike the
    // plain button in the next test.
    speed->nState = KOR_BUTTON_HOVER;
    g_bCameraLock = 0;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[speed->nOffTexture].pTexture);
}

TEST_F(MenuDraw, a_hovered_clickable_button_shows_its_on_picture) {
    WritePicture("ok_on.bmp");
    WritePicture("ok_off.bmp");
    CMenu* m = AddMenu("m");
    CButton* ok = AddButton(m, "ok");
    ok->bClickable = 1;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[ok->nOffTexture].pTexture);
    ok->nState = KOR_BUTTON_HOVER;
    ASSERT_TRUE(Drawn(m));
    EXPECT_EQ(device.textures[0], g_pMenuTextures[ok->nTexture].pTexture);
}

// Drawing itself sets the state of these buttons from the game, disabled or idle, so one hidden in
// an earlier pass comes back when its condition holds again.
TEST_F(MenuDraw, state_buttons_follow_the_summary_rating_and_the_selection) {
    CMenu* m = AddMenu("m");
    CButton* gold = AddButton(m, "summary_gold");
    g_Colony.nSummaryRating = 2;
    EXPECT_FALSE(Drawn(m));
    EXPECT_EQ(gold->nState, KOR_BUTTON_DISABLED);
    g_Colony.nSummaryRating = 1;
    EXPECT_TRUE(Drawn(m));
    EXPECT_EQ(gold->nState, KOR_BUTTON_IDLE);
    g_Colony.nSummaryRating = 0;
    CMenuItem_SetName(gold, "details");
    g_nSelectedBuilding = 0;
    EXPECT_TRUE(Drawn(m));
    g_nSelectedBuilding = -1;
    EXPECT_FALSE(Drawn(m));
    CMenuItem_SetName(gold, "save");
    // Set to idle by hand, so that the hiding expected next comes from being at the main menu and
    // not from the step before.
    gold->nState = KOR_BUTTON_IDLE;
    g_bAtMainMenu = 1;
    EXPECT_FALSE(Drawn(m));
}

}  // namespace
