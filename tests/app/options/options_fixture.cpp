// The options screen's test world.
#include "app/options/options_fixture.h"

#include <cctype>
#include <cstring>

#include "app/input/kor_controls.h"
#include "app/settings/kor_settings_startup.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_settings.h"
#include "ui/actions/actions.h"
#include "ui/art/kor_art.h"
#include "ui/options/kor_options_local.h"
#include "ui/sandbox/kor_sandbox_view.h"

// Builds a small menu world around the options screen and gives tests the tools to click, type and
// look at what was drawn. SetUp starts the settings and installs the services before
// KorOptions_Install runs over the finished menu list. Click and Keys feed input in and redraw
// through Frame, which refills g_KorDrawnTexts, the list that Drew and DrewAnyCase search. Rows,
// RowOf and GoTo read the model's state in g_KorOpt directly, so they speak of the page shown at
// that moment.
void OptionsTest::SetUp() {
    MenuTest::SetUp();
    KorOptions_Reset();
    KorPages_Reset();
    KorSettings_Reset();
    ASSERT_EQ(KorSettings_Startup(), 1);
    KorAppServices services = {};
    services.CreateTextureColorKey = KorFake_CreateTextureColorKey;
    services.InGameClick = InGame_OnClick;
    services.DrawText = KorFake_DrawText;
    services.KeyFromName = KorControls_KeyFromName;
    KorAppServices_Install(&services);

    font.nTexWidth = font.nTexHeight = 256;
    font.fTextScale = 1.0f;
    // Each glyph gets the same cell, 8 by 16 texels starting at texel 64 (0.25 of 256), so no
    // character is wider than another.
    for (auto& glyph : font.afTexCoords) {
        glyph[0] = glyph[1] = 0.25f;
        glyph[2] = 0.25f + 8.0f / 256.0f;
        glyph[3] = 0.25f + 16.0f / 256.0f;
    }

    mainMenu = AddMenu("_mainmenu", 0, 0, 1, 1);
    AddButton(mainMenu, "mainmenu_exit", 0.9f, 0.9f, 0.05f, 0.05f);
    sandbox = AddMenu("_sandbox", 0, 0, 1, 1);
    AddButton(sandbox, "level-desc1", 0.1f, 0.1f, 0.1f, 0.1f);
    AddButton(sandbox, "sandbox_desc", 0.1f, 0.3f, 0.1f, 0.1f);
    loadSave = AddMenu("load_save", 0.1f, 0.1f, 0.6f, 0.6f);
    gameOptions = AddMenu("options", 0.1f, 0.1f, 0.6f, 0.6f);
    AddButton(gameOptions, "options_video", 0.58f, 0.04f, 0.05f, 0.046667f);
    AddButton(gameOptions, "colony_help", 0.58f, 0.167187f, 0.05f, 0.046667f);
    build = AddMenu("b1", 0.0f, 0.5f, 0.3f, 0.5f);
    // Everything starts hidden; a test sets nState to 1 on the menu it wants, and Frame skips the
    // rest.
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) m->nState = 0;
    KorOptions_Install(&head);
}

void OptionsTest::TearDown() {
    // The sandbox panel's previews and the art were made on the test's device.
    KorSandboxView_Release();
    KorArt_Release();
    KorOptions_Reset();
    KorPages_Reset();
    MenuTest::TearDown();
}

// A null menu gives null, the same as a name that is not found.
CButton* KorTest_Button(CMenu* menu, const char* name) {
    for (CButton* b = menu ? menu->pButtons : nullptr; b; b = (CButton*)b->pNext)
        if (strcmp(b->szName, name) == 0) return b;
    return nullptr;
}

// The pixel is the menu's corner plus the button's corner plus half its size, times the screen
// size: mainmenu_exit at 0.9 and 0.05 wide gives 0.925, about pixel 740 of 800. A missing button
// fails the test and returns 0; a disabled one fails it too but is still clicked. Otherwise the
// engine's own result comes back.
int KorTest_Click(CMenu** head, CMenu* menu, const char* name) {
    CButton* b = KorTest_Button(menu, name);
    EXPECT_NE(b, nullptr) << name;
    if (!b) return 0;
    EXPECT_NE(b->nState, KOR_BUTTON_DISABLED) << name;
    const int x = (int)((menu->fX + b->fX + b->fWidth / 2) * (float)g_nScreenWidth);
    const int y = (int)((menu->fY + b->fY + b->fHeight / 2) * (float)g_nScreenHeight);
    BOOL left = TRUE;
    uint8_t keys[256] = {};
    uint32_t times[256] = {};
    return CMenu_HandleMouse(menu, x, y, 0, 0, &left, FALSE, FALSE, FALSE, head, keys, times);
}

CButton* OptionsTest::Button(CMenu* menu, const char* name) { return KorTest_Button(menu, name); }

void OptionsTest::Frame(CMenu* menu, int x, int y) {
    if (menu && x >= 0) {
        BOOL left = FALSE;
        CMenu_HandleMouse(menu, x, y, 0, 0, &left, FALSE, FALSE, FALSE, &head, keys, keyTimes);
    }
    // Cleared after the mouse and before drawing, so the list holds just this frame's texts.
    g_KorDrawnTexts.clear();
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        if (m->nState == 0) continue;
        CMenu_Draw(m, &pDevice, &pFont, &pFont);
        // The information texts of the buttons, as the menu drawing asks for them.
        for (CButton* b = m->pButtons; b; b = (CButton*)b->pNext)
            if (b->bEnableData) KorOptions_DrawText(b, m->fX, m->fY, pFont);
    }
}

int OptionsTest::Click(CMenu* menu, const char* name) {
    // The result is kept over the frame, which lets button states and drawn texts catch up with
    // the click.
    const int r = KorTest_Click(&head, menu, name);
    Frame();
    return r;
}

std::vector<std::string> OptionsTest::Sections() {
    std::vector<std::string> out;
    char name[32];
    for (int i = 0; i < 6; ++i) {
        snprintf(name, sizeof name, "kor_sec%d", i);
        CButton* b = Button(Opt(), name);
        if (b && b->nState != KOR_BUTTON_DISABLED && b->fWidth > 0) out.push_back(g_KorOpt.secName[i]);
    }
    return out;
}

std::vector<std::string> OptionsTest::Rows() {
    std::vector<std::string> out;
    for (int k = 0; k < g_KorOpt.nRows; ++k) out.push_back(g_KorOpt.rows[k]->pszName);
    return out;
}

bool OptionsTest::Drew(const std::string& text) const {
    // Searches each drawn piece by itself; a sentence split over two draws is not found whole.
    for (const KorDrawnText& t : g_KorDrawnTexts)
        if (t.text.find(text) != std::string::npos) return true;
    return false;
}

bool OptionsTest::DrewAnyCase(std::string text) const {
    // The cast matters: tolower is undefined for a negative char.
    for (char& c : text) c = (char)tolower((unsigned char)c);
    for (const KorDrawnText& t : g_KorDrawnTexts) {
        std::string drawn = t.text;
        for (char& c : drawn) c = (char)tolower((unsigned char)c);
        if (drawn.find(text) != std::string::npos) return true;
    }
    return false;
}

void OptionsTest::Keys(std::initializer_list<int> codes) {
    // Each poll follows a frame in which the options menu was drawn, as in the game.
    Frame();
    memset(keys, 0, sizeof keys);
    for (int c : codes) keys[c] = 0x80;
    KorControls_Poll(keys);
    Frame();
    // A second poll with all keys up, so that the same key counts as newly down in the next call.
    memset(keys, 0, sizeof keys);
    KorControls_Poll(keys);
}

std::string OptionsTest::SettingsFile() const { return dir.ReadFile("user/settings.ini"); }

int OptionsTest::RowOf(const char* setting) {
    for (int k = 0; k < g_KorOpt.nRows; ++k)
        if (strcmp(g_KorOpt.rows[k]->pszName, setting) == 0) return k;
    return -1;
}

bool OptionsTest::GoTo(const char* setting) {
    char name[32];
    for (int i = 0; i < g_KorOpt.nSec; ++i) {
        snprintf(name, sizeof name, "kor_sec%d", i);
        if (Button(Opt(), name)->nState != KOR_BUTTON_DISABLED) Click(name);
        // As many clicks as pages visits each page whichever one is shown first: with three pages
        // and chunk 1 shown, the order is 1, 2, 0.
        for (int page = 0; page < g_KorOpt.nChunks; ++page) {
            if (RowOf(setting) >= 0) return true;
            if (g_KorOpt.nChunks > 1) Click("kor_page");
        }
        if (RowOf(setting) >= 0) return true;
    }
    return false;
}
