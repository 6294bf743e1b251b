// Offering the mouse to a menu: the modal screens, the menus that follow the game,
// button states, clicks, held buttons, dragging, Escape and the cancel buttons.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"

namespace {

const int kEscape = 1;  // scan code
// Shared by the held buttons and the Escape key.
const DWORD kRepeatMs = 200;
const UINT kMciSetVolume = 0x46E;

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

// The distance between the two times, whichever is later. With then at 1000 and now at 900 it is
// 100, where a plain unsigned subtraction would wrap to about 4.29 billion and look like a very
// long wait.
DWORD Since(DWORD then) { return g_tNow >= then ? g_tNow - then : then - g_tNow; }

void Show(CMenu* m) {
    m->nState = 1;
    m->nOpenOrder = 0;
}

void PlaySound(const char* file) { KorApp_PlaySoundEffect(file, 0, -1, 0, GUID{}, 1); }

// Shows a modal menu and brings it to the front, unless it heads the list.
void ShowModal(CMenu* menu, CMenu** head) {
    Show(menu);
    // A modal menu comes through here each time it is offered the mouse, so the list is left alone
    // once the menu is at its head.
    if (!head || *head != menu) BringMenuToFront(menu, head);
}

// Keeps a spending level within 0 to 1: 0.98 and a step of 0.05 give 1.0. The budget is updated
// after each step, even one that the limits cancel.
void StepLevel(float* level, float step) {
    float v = *level + step;
    if (!(v >= 0.0f)) v = 0.0f;  // NaN too
    if (v > 1.0f) v = 1.0f;
    *level = v;
    Colony_UpdateBudget();
}

struct SpendingButton {
    const char* up;
    const char* down;
    // A pointer to member, so that one loop in HeldActions can step whichever level of g_Colony
    // the row names.
    float Colony::*level;
};

const SpendingButton kSpending[] = {
    {"colony_ads_up", "colony_ads_down", &Colony::fAdsLevel},
    {"colony_ecology_up", "colony_ecology_down", &Colony::fEcologyLevel},
    {"colony_nuclear_up", "colony_nuclear_down", &Colony::fNuclearLevel},
    {"expenses_maintenance_up", "expenses_maintenance_down", &Colony::fMaintenanceLevel},
    {"expenses_fireprotection_up", "expenses_fireprotection_down", &Colony::fFireLevel},
    {"expenses_unemployment_up", "expenses_unemployment_down", &Colony::fUnemploymentLevel},
    {"expenses_research_up", "expenses_research_down", &Colony::fResearchLevel},
    {"security_prison_expense_up", "security_prison_expense_down", &Colony::fPrisonLevel},
    {"security_military_expense_up", "security_military_expense_down", &Colony::fMilitaryLevel},
};

// The volume is kept between -10000 and 0 and sent as 0 to 1000: from 0, a step of -500 gives
// -500, sent as 950. With music disabled the new volume is still stored, but no message goes out.
void StepMusic(int delta) {
    int v = g_lMusicVolume + delta;
    g_lMusicVolume = v < -10000 ? -10000 : v > 0 ? 0 : v;
    if (!g_bDisableMusic) MciAl_SendMessageA(g_hMCIWnd, kMciSetVolume, (WPARAM)((g_lMusicVolume + 10000) / 10), 0);
}

void StepEffects(int delta) {
    int v = g_lEffectsVolume + delta;
    // The effects have a higher floor than the music: -4750 with a step of -100 stops at -4800.
    g_lEffectsVolume = v < -4800 ? -4800 : v > 0 ? 0 : v;
    KorApp_SetSoundVolume(g_lEffectsVolume);
}

// What a held button does: camera commands every frame, the rest every 200 ms.
void HeldActions(CMenu* menu, CButton* button) {
    const char* n = button->szName;
    static const struct {
        const char* name;
        int command;
    } kCamera[] = {{"orbit_l", 1}, {"orbit_r", 2}, {"move_up", 3}, {"move_down", 4}, {"zoomin", 6}, {"zoomout", 7}};
    for (const auto& c : kCamera) {
        if (Is(n, c.name)) g_nGameCommand = c.command;
    }
    // One timer serves all the buttons below, so they share a single pace. The camera commands
    // stand above this test because they must be given every frame to move smoothly.
    if (Since(g_tLastRepeat) <= kRepeatMs) return;
    g_tLastRepeat = g_tNow;
    if (Is(n, "options_distance_down")) {
        g_fEffectsViewDistance -= 2.0f;
        if (g_fEffectsViewDistance < 35.0f) g_fEffectsViewDistance = 35.0f;
        g_nGameCommand = 17;
    } else if (Is(n, "options_distance_up")) {
        g_fEffectsViewDistance += 2.0f;
        // The upper limit follows the map, 300 for a map size of 100. It is tested only on the way
        // up, and the lower limit of 35 only on the way down.
        if (g_fEffectsViewDistance > 3.0f * (float)g_nMapSize) g_fEffectsViewDistance = 3.0f * (float)g_nMapSize;
        g_nGameCommand = 17;
    } else if (Is(n, "comments_up")) {
        TextList_Scroll(&g_SpecialComments, -1);
    } else if (Is(n, "comments_down")) {
        TextList_Scroll(&g_SpecialComments, 1);
    } else if (Is(n, "options_music_minus")) {
        StepMusic(-500);
    } else if (Is(n, "options_music_plus")) {
        StepMusic(500);
    } else if (Is(n, "options_effects_minus")) {
        StepEffects(-100);
    } else if (Is(n, "options_effects_plus")) {
        StepEffects(100);
    } else if (Is(n, "ls_scroll_up") || Is(n, "scroll_up")) {
        if (menu->nListScroll > 0) --menu->nListScroll;
    } else if (Is(n, "ls_scroll_down")) {
        // Stops when the last item is in the bottom row: 12 items in 10 rows scroll to 2 at most.
        // The sum is made in 64 bits so that it cannot overflow.
        if ((int64_t)menu->nListScroll + menu->nListRows < menu->nListItems) ++menu->nListScroll;
    } else if (Is(n, "scroll_down")) {
        // The production list is measured by its own row count, not by the menu's nListItems.
        if ((int64_t)menu->nListScroll + menu->nListRows < Production_RowCount()) ++menu->nListScroll;
    } else {
        for (const SpendingButton& s : kSpending) {
            if (Is(n, s.up)) StepLevel(&(g_Colony.*s.level), 0.05f);
            if (Is(n, s.down)) StepLevel(&(g_Colony.*s.level), -0.05f);
        }
    }
    // Comes after the timer test, so selling with a held button also goes at the 200 ms pace.
    if (Is(menu->szName, "production")) Production_SellHeld(menu, button);
}

// A negative nBuilding means an empty tile. The upper end is not tested here, so code that indexes
// g_ppBuildings needs its own range test, as LeaveInterior has.
bool HoldsBuilding(const MapTile* tile) { return tile && tile->nBuilding >= 0; }

// Escape in the interior view: back above the building under the cursor.
void LeaveInterior(void) {
    g_nSelectedTreasure = -1;
    g_bInteriorView = 0;
    MapTile* tile = TileAtCursor();
    // With no tile under the cursor the view still ends, but the camera stays where it is.
    if (!tile) return;
    if (tile->nBuilding >= 0 && tile->nBuilding < g_nBuildings && g_ppBuildings && g_ppBuildings[tile->nBuilding]) {
        const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
        // For a tile height of 10, a building 4 high and no extra layer, this is 16 + 4 + 6 = 26,
        // and g_fCamera4 becomes 25.
        g_fCamera1 = (float)tile->nHeight * 1.6f + g_ppBuildings[tile->nBuilding]->fHeight + 6.0f +
                     KorLayer_ExtraTop(row, col);
        g_fCamera4 = g_fCamera1 - 1.0f;
    } else {
        g_fCamera1 += 10.0f;
    }
}

// Escape with nothing else to end: the load and save menu opens alone.
void OpenLoadSave(CMenu* menu, CMenu** head, uint8_t* keyState) {
    CMenu* list = head ? *head : nullptr;
    // The other menus are hidden before the lookup, so they close even when there is no
    // "load_save" menu to open.
    for (CMenu* m = list; m; m = (CMenu*)m->pNext) {
        if (!Is(m->szName, "load_save")) CMenu_Hide(m, TRUE);
    }
    CMenu* ls = Menu_Find(list, "load_save");
    if (!ls) return;
    // Cleared so that code reading the same key state later does not take this press again.
    keyState[kEscape] = 0;
    Show(ls);
    BringMenuToFront(ls, head);
    if (ls != menu) CMenu_Hide(menu, TRUE);
    PlaySound("open.wav");
    LoadSave_FillList(ls, "*.sav");
    g_szSaveName[0] = '\0';
    if (!g_bAtMainMenu) g_bTextInput = 1;
}

bool MinimizeButton(const CButton* b) { return Is(b->szName, "minimize") || Is(b->szName, "maximize"); }

}  // namespace

// Called for one menu at a time. Edit mode comes first, then the screens that block the others,
// then the rules for showing this menu, and only then buttons, dragging and actions. A nonzero
// result means the menu has taken the mouse, and 0 leaves it to others. Showing, hiding and
// reordering menus happens on the way, so the menu's state has to be read again after a click.
int CMenu_HandleMouse(CMenu* menu, int x, int y, int dx, int dy, BOOL* leftClick, BOOL leftDown, BOOL rightDown,
                      BOOL middleClick, CMenu** head, uint8_t* keyState, uint32_t* keyTime) {
    if (!menu) return 0;
    const float W = (float)g_nScreenWidth, H = (float)g_nScreenHeight;
    // Hits are tested at the old position because a dragged menu has not yet been moved by this
    // frame's dx and dy. Testing at the new one could lose the menu in a fast drag.
    const int px = x - dx, py = y - dy;  // the cursor before this frame's movement
    BOOL noClick = FALSE;
    // Stands in for a null argument, so the code below can read and write *leftClick freely.
    if (!leftClick) leftClick = &noClick;
    const char* name = menu->szName;

    if (g_bMenuEditMode) {
        if (menu->nState == 0) return 0;
        if (!leftDown) {
            // The button to move is chosen while the mouse button is up and then kept, so the drag
            // does not lose it when the cursor runs ahead.
            if (CButton* b = CMenu_HitTestButtons(menu, px, py, leftClick, FALSE)) {
                g_pHotButton = b;
                g_nActiveMenuId = menu->nId;
            }
            if (*leftClick) g_pHotButton = nullptr;
        } else if (g_pHotButton && g_nActiveMenuId == menu->nId && W > 0 && H > 0) {
            g_pHotButton->fX += (float)dx / W;
            g_pHotButton->fY += (float)dy / H;
        }
        return 1;
    }

    // While requests wait and the mission has no result, their menu is forced open. Menus not on
    // by default take the mouse without acting, and those on by default work as usual.
    if (MissionList_GetResult(&g_MissionList) == 0 && !g_bAtMainMenu && TextList_HasEntries(&g_SpecialRequests)) {
        if (Is(name, "special_requests")) {
            ShowModal(menu, head);
        } else if (!menu->bOnByDefault) {
            return 1;
        }
    }

    const int result = MissionList_GetResult(&g_MissionList);
    if (result != 0 && !g_bAtMainMenu) {
        if (Is(name, "summary")) {
            // The summary's state is copied whenever that menu is handled, and the tests below use
            // it for the other menus. While it is up they are hidden and take the mouse.
            g_bSummaryShown = menu->nState;
        } else {
            CMenu_Hide(menu, TRUE);
            if (g_bSummaryShown) return 1;
        }
    }
    if (g_MissionList.pCurrent && !g_bAtMainMenu && !g_bSummaryShown && result != 0) {
        const char* modal = result > 0 ? "mission_complete" : "mission_failed";
        if (!Is(name, modal)) return 1;
        // Shows again the menu that the block above has just hidden, so this has to come second. A
        // positive result picks "mission_complete", a negative one "mission_failed".
        ShowModal(menu, head);
    }

    if (g_nCursorMode == -3 && Is(name, "treasure")) menu->nState = 1;

    // This menu follows the cursor: it shows over a tile with a building and hides over an empty
    // one or while a cursor mode is active. With no tile under the cursor its state is left as it
    // was.
    if (Is(name, "inf") && g_ppMapRows) {
        if (g_nCursorMode != 0) {
            CMenu_Hide(menu, FALSE);
            return 0;
        }
        if (MapTile* tile = TileAtCursor()) {
            if (!HoldsBuilding(tile)) {
                CMenu_Hide(menu, FALSE);
                return 0;
            }
            menu->nState = 1;
        }
    }

    CButton* current = nullptr;
    if (g_bAtMainMenu) {
        if (menu->nState == 0) {
            if (g_pFocusMenu == menu) g_pFocusMenu = nullptr;
            return 0;
        }
        current = CMenu_HitTestButtons(menu, px, py, leftClick, leftDown);
        g_pHotButton = current;
        if (current && current->nState == KOR_BUTTON_CLICKED) {
            int r = MainMenu_OnClick(menu, current, leftClick, head);
            if (r >= 0) return r;
        }
        // The click may have hidden this menu, so its state is tested a second time.
        if (menu->nState == 0 && !menu->bOnByDefault) return 0;
    } else {
        if (Is(name, "cross")) {
            if (g_bInteriorView) {
                menu->nState = 1;
                menu->bOnByDefault = 1;
            } else {
                CMenu_Hide(menu, FALSE);
                menu->bOnByDefault = 0;
                return 0;
            }
        } else if (menu->nState == 0) {
            if (g_pFocusMenu == menu) g_pFocusMenu = nullptr;
            return 0;
        }

        // In another cursor mode a right press does not close menus, but a middle click does in
        // any mode. There is no return here, so Escape and the buttons are still looked at in the
        // same call.
        if ((rightDown && g_nCursorMode == 0) || middleClick) {
            g_nSelectedBuilding = -1;
            g_nCursorMode = 0;
            g_nActiveMenuId = -1;
            g_nSelectedTreasure = -1;
            g_bTextInput = 0;
            CMenu_Hide(menu, TRUE);
            if (Is(name, "production")) {
                Production_RefreshListed();
                menu->nListScroll = 0;
            }
            g_pFocusMenu = nullptr;
            CMenu_ResetButtons(menu);
        }

        if (keyState && keyTime && (keyState[kEscape] & 0x80) && Since(keyTime[kEscape]) > kRepeatMs) {
            // Stamped before anything else, so the next menu offered the mouse in this frame finds
            // 0 ms gone by and does not act on the same press. One press therefore ends one thing:
            // the interior view, else the cursor mode, else it opens the load and save menu.
            keyTime[kEscape] = g_tNow;
            if (g_bInteriorView) {
                keyState[kEscape] = 0;
                LeaveInterior();
            } else if (g_nCursorMode != 0) {
                g_nCursorMode = 0;
                g_nSelectedBuilding = 0;
                Menus_ResetAll(head ? *head : nullptr);
            } else {
                OpenLoadSave(menu, head, keyState);
            }
            return 1;
        }

        CMenu* focus = g_pFocusMenu;
        // Where the focus menu lies under the cursor, a menu it overlaps gets no button. Its
        // buttons are tested as well as its area, since a button may reach outside the menu.
        if (focus && focus != menu &&
            (CMenu_ContainsPoint(focus, px, py) || CMenu_HitTestButtons(focus, px, py, leftClick, leftDown))) {
            current = nullptr;
        } else {
            current = CMenu_HitTestButtons(menu, px, py, leftClick, leftDown);
        }
    }

    if (leftDown && x > 0 && x < g_nScreenWidth - 1 && y > 0 && y < g_nScreenHeight - 1 &&
        (menu->bClickable || g_bAllButtonsClickable) && W > 0 && H > 0) {
        const bool inside = CMenu_ContainsPoint(menu, x, y) != 0;
        // Over a clickable button the menu moves only if the cursor is also inside the menu's
        // area; a button that is not clickable does not stop the drag.
        if (current ? (!current->bClickable || inside) : inside) {
            menu->fX += (float)dx / W;
            menu->fY += (float)dy / H;
        }
    }

    if (current) {
        if (current->nState == KOR_BUTTON_CLICKED && !menu->bMinimized) {
            int r = KorApp_InGameClick(menu, current, leftClick, head);
            if (r >= 0) return r;
        }
        if (current->nState == KOR_BUTTON_HELD && !menu->bMinimized) HeldActions(menu, current);
        // A minimized menu answers only to its minimize and maximize buttons, which is why this
        // test differs from the two above.
        if (current->nState >= KOR_BUTTON_HOVER && (!menu->bMinimized || MinimizeButton(current))) {
            snprintf(g_szTooltip, sizeof g_szTooltip, "%s", current->szTooltip);
            if (current->nState == KOR_BUTTON_CLICKED && MinimizeButton(current)) {
                PlaySound("min.wav");
                CMenu_Minimize(menu, !menu->bMinimized);
            }
        }
    }

    if (g_nCursorMode == 0) {
        CMenu* inf = Menu_Find(head ? *head : nullptr, "inf");
        MapTile* tile = inf && g_ppMapRows ? TileAtCursor() : nullptr;
        // Done while any other menu is handled too, so "inf" closes when the cursor moves to an
        // empty tile.
        if (tile && !HoldsBuilding(tile)) CMenu_Hide(inf, FALSE);
    }
    // The || binds before the ?:, so a button or the menu's own area is enough for 1.
    return current || CMenu_ContainsPoint(menu, px, py) ? 1 : 0;
}
