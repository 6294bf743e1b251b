// The chain's rules of closing menus, leaving the game, the game speed, the map tools
// and the view switches.
#include <cstdio>

#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_services.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"

namespace {

// Turns clicks on menu buttons into changes of global state: closing, leaving, speed, tools and
// switches. The rules are separate tests on the clicked name, run in order, and several only set
// g_nGameCommand for other code to act on. Closing also clears the selection or text input state
// tied to the menu. The day lengths here are indexed by the digit that ends a speed button's name.
const float kDayLengths[5] = {100000000.0f, 6000.0f, 1500.0f, 500.0f, 100.0f};

void PlayClose(void) { KorApp_PlaySoundEffect("close.wav", 0, -1, 0, GUID{}, 1); }

bool HasBacker(const CMenu* menu) { return strcmp(menu->szTexture, "backer1.bmp") == 0; }

void HideDescMenus(CMenu* head) {
    for (CMenuItem* m = head; m; m = m->pNext) {
        if (strcmp(m->szName, "desc") == 0) CMenu_Hide(static_cast<CMenu*>(m), FALSE);
    }
}

void LeaveGame(ClickContext& c) {
    // Saves the profile only when leaving a running game, so the main menu flag must still be
    // clear at this point.
    if (!g_bAtMainMenu) Profile_Save(1);
    g_nGameCommand = 15;
    Click_HideMenu(c);
    Menus_ResetForMainMenu(*c.head);
}

void CloseAll(ClickContext& c) {
    PlayClose();
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    g_nActiveMenuId = -1;
    g_bTextInput = 0;
    g_pFocusMenu = nullptr;
    Click_HideMenu(c);
    if (strcmp(c.menu->szName, "treasure") == 0) g_nSelectedTreasure = -1;
    if (strcmp(c.menu->szName, "production") == 0) {
        Production_RefreshListed();
        c.menu->nListScroll = 0;
    }
    // Covers the buttons of every menu, not just the closed one: those not on by default are
    // disabled and lose their open order, so no submenu stays open.
    for (CMenuItem* m = *c.head; m; m = m->pNext) {
        for (CMenuItem* b = static_cast<CMenu*>(m)->pButtons; b; b = b->pNext) {
            if (b->bOnByDefault) continue;
            b->nState = KOR_BUTTON_DISABLED;
            b->nOpenOrder = 0;
        }
    }
    // Menus with this backing texture share the "desc" menus, which are closed along with them.
    if (HasBacker(c.menu)) HideDescMenus(*c.head);
}

void SelectPersonnel(const ClickContext& c) {
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i) {
        char name[160];
        snprintf(name, sizeof name, "butt_%s", g_pPersonnel[i].szName);
        // Builds the button name from each type and ignores case. The first match wins, and no
        // match keeps the current selection.
        if (KorText_SameNoCase(name, c.name)) {
            g_nSelectedPersonnel = i;
            return;
        }
    }
}

// Switches and tools that only change one global.
void Switches(const ClickContext& c) {
    if (Click_Is(c, "rotate")) g_nGameCommand = 18;
    if (Click_Is(c, "hunting")) g_nCursorMode = -3;
    if (Click_Is(c, "inf_on")) Click_TileInfo(1);
    if (Click_Is(c, "inf_off")) Click_TileInfo(0);
    if (Click_Is(c, "auto_sell")) g_Colony.bAutoSell = !g_Colony.bAutoSell;
    if (Click_Is(c, "mm13")) g_nCursorMode = 2;
    if (Click_Is(c, "mm14")) g_nCursorMode = -2;
    if (Click_Is(c, "mm16")) g_nCursorMode = -1;
    if (Click_Is(c, "mm15")) g_bShowGrid = !g_bShowGrid;
    if (Click_Is(c, "options_particle")) g_bParticles = !g_bParticles;
    if (Click_Is(c, "options_caustic")) g_bCaustics = !g_bCaustics;
    if (Click_Is(c, "options_object")) g_nGameCommand = 9;
    if (Click_Is(c, "options_terrain")) g_nGameCommand = 8;
    if (Click_Is(c, "options_filtering")) g_nGameCommand = 11;
    if (Click_Is(c, "options_dither")) g_nGameCommand = 12;
    if (Click_Is(c, "options_specular")) g_nGameCommand = 13;
}

}  // namespace

void ClickRules_Menus(ClickContext& c) {
    if (Click_Is(c, "desc_x")) {
        PlayClose();
        g_nActiveMenuId = -1;
        g_pFocusMenu = nullptr;
        g_bTextInput = 0;
        if (HasBacker(c.menu)) HideDescMenus(*c.head);
        Click_HideMenu(c);
    }
    if (Click_Is(c, "back_main")) LeaveGame(c);
    if (Click_Is(c, "back2main")) {
        LeaveGame(c);
        // Set after LeaveGame, which skips saving the profile when this flag is already on.
        g_bAtMainMenu = 1;
    }
    // The prefix is 10 characters long, so index 10 is the digit and index 11 must end the name.
    // "gamespeed_3" picks a day length of 500, and any digit above 4 is ignored.
    if (Click_Begins(c.name, "gamespeed_") && c.name[10] >= '0' && c.name[10] <= '4' && c.name[11] == '\0') {
        g_fDayLength = kDayLengths[c.name[10] - '0'];
        // Counts the day from now, so time passed at the old speed is not measured against the new
        // length.
        g_tLastDayTick = g_tNow;
    }
    if (Click_Is(c, "_top_view") && !g_bInteriorView) g_nGameCommand = 5;
    Switches(c);
    if (Click_Is(c, "button_x")) CloseAll(c);
    if (Click_Begins(c.name, "butt_") && KorText_SameNoCase(c.menu->szName, "personnel")) SelectPersonnel(c);
    // Any click in the disasters menu offers its name to the list, and the menu closes only if
    // that call returns non-zero.
    if (strcmp(c.menu->szName, "disasters") == 0 && DisasterList_Start(&g_DisasterTypes, c.name)) {
        Click_HideMenu(c);
        g_nActiveMenuId = -1;
    }
}
