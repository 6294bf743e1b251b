// The chain's rules of choosing what to build and what to research.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "colony/tools/tool_state.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"

namespace {

// The two digits after a prefix of the name, making up the whole name; -1 otherwise.
int TwoDigitsAfter(const char* name, const char* prefix) {
    size_t n = strlen(prefix);
    // The tests run left to right and stop at the first failure, so a short name is not read past
    // its terminator. With prefix "mc", "mc07" gives 7, while "mc7" and "mc071" give -1.
    if (strncmp(name, prefix, n) != 0 || !isdigit((unsigned char)name[n]) || !isdigit((unsigned char)name[n + 1]) ||
        name[n + 2] != '\0') {
        return -1;
    }
    return (name[n] - '0') * 10 + (name[n + 1] - '0');
}

void Category(ClickContext& c, int group) {
    // Buttons of the chosen group open one level deeper than the category button that was clicked.
    int order = c.button->nOpenOrder + 1;
    for (CMenuItem* b = c.menu->pButtons; b; b = b->pNext) {
        int type = BuildButton_Type(b->szName);
        if (type < 0) continue;
        static_cast<CButton*>(b)->nValue = type;
        // The type needs no null check here, because BuildButton_Type returns only indexes whose
        // entry exists.
        bool inGroup = g_ppBuildings[type]->nGroup == group;
        b->nState = inGroup ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
        b->nOpenOrder = inGroup ? order : 0;
    }
}

// Opens the research menu on the entry with this id. Other menus that are not on by default are
// hidden, except the clicked one. An unknown id leaves the previous selection, and without a
// research menu the function stops after the hiding.
void Research(ClickContext& c, int id) {
    CMenu* research = nullptr;
    for (CMenuItem* item = *c.head; item; item = item->pNext) {
        CMenu* m = static_cast<CMenu*>(item);
        if (strcmp(m->szName, "research") == 0) {
            m->nState = 1;
            research = m;
        } else if (!m->bOnByDefault && m != c.menu) {
            CMenu_Hide(m, FALSE);
        }
    }
    if (!research) return;
    for (int i = 0; g_pResearch && i < g_nResearch; ++i) {
        if (g_pResearch[i].nId == id) {
            g_nSelectedResearch = i;
            break;
        }
    }
    UnlockAffordableResearch();
    g_nActiveMenuId = research->nId;
    // Done after the walk over the list has ended, since this call is given the list head and may
    // relink it.
    BringMenuToFront(research, c.head);
    if (!g_bAtMainMenu && c.leftClick) *c.leftClick = FALSE;
}

void BuyResearch(void) {
    if (!g_pResearch || g_nSelectedResearch < 0 || g_nSelectedResearch >= g_nResearch) return;
    ResearchType& r = g_pResearch[g_nSelectedResearch];
    // Only state 0 can be bought. Moving to state 1 first means a second click neither repeats the
    // unlocks nor charges again.
    if (r.nState != 0) return;
    r.nState = 1;
    Research_ApplyUnlocks(g_nSelectedResearch);
    g_fMoney -= r.fCost;
}

void ChooseBuilding(const CButton* button) {
    g_nPrevSelectedBuilding = g_nSelectedBuilding;
    g_nSelectedBuilding = button->nValue;
    // A negative value stays as the selection, and the previous one is kept in
    // g_nPrevSelectedBuilding.
    if (button->nValue < 0) return;
    int available = IsBuildingAvailable(button->nValue);
    if (Building* b = Building_Type(button->nValue)) b->bAvailable = available;
    if (available) {
        g_nPrevSelectedBuilding = button->nValue;
    } else {
        // The previous selection still holds what was chosen before this click, so an unavailable
        // type leaves the choice as it was.
        g_nSelectedBuilding = g_nPrevSelectedBuilding;
    }
}

}  // namespace

int BuildButton_Type(const char* name) {
    if (!name || name[0] != 't' || !isdigit((unsigned char)name[1])) return -1;
    // The zeroed fourth character ends the string after at most three digits.
    char digits[4] = {};
    for (int i = 0; i < 3 && isdigit((unsigned char)name[1 + i]); ++i) digits[i] = name[1 + i];
    char model[16];
    // Going through atoi drops leading zeros: "t012" becomes 12 and looks for the model "b12".
    snprintf(model, sizeof model, "b%d", atoi(digits));
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        if (g_ppBuildings[i] && KorText_SameNoCase(g_ppBuildings[i]->szModel, model)) return i;
    }
    // Data sets whose models have names of their own stand for a type by its id.
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        if (g_ppBuildings[i] && g_ppBuildings[i]->lId == atoi(digits)) return i;
    }
    return -1;
}

void ClickRules_Build(ClickContext& c) {
    int nn = TwoDigitsAfter(c.name, "mc");
    if (nn >= 0) Category(c, nn);
    nn = TwoDigitsAfter(c.name, "x_r");
    if (nn >= 0 && c.head) Research(c, nn);
    if (Click_Is(c, "research_status")) BuyResearch();
    if (c.name[0] == 't') ChooseBuilding(c.button);
    if (Click_Is(c, "desc_build") && IsBuildingAvailable(g_nSelectedBuilding)) g_nCursorMode = 1;
    MapTile* tile = TileAtCursor();
    // The tile is tested before its building is read, as the cursor may be over no tile. A
    // negative nBuilding means the tile has no building to copy.
    if (Click_Is(c, "inf_build") && tile && tile->nBuilding >= 0 && IsBuildingAvailable(tile->nBuilding)) {
        g_nCursorMode = 1;
        g_nSelectedBuilding = tile->nBuilding;
    }
    if (Click_Is(c, "inf_details_1") && tile) g_nSelectedBuilding = tile->nBuilding < 0 ? -1 : tile->nBuilding;
}
