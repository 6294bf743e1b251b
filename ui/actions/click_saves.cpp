// The chain's rules of the load and save menu.
#include <cstdio>

#include "colony/services/app_state.h"
#include "colony/text/text_data.h"
#include "colony/tools/tool_state.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"

namespace {

// Handles the save name shared by typing, list rows, saving and loading. Opening the menu fills
// the list and empties the name, a row click copies a listed name into it, and save or load then
// uses it. A non-zero load result is returned to end the chain.
CMenu* LoadSaveMenu(CMenu* head) {
    for (CMenuItem* m = head; m; m = m->pNext) {
        if (KorText_SameNoCase(m->szName, "load_save")) return static_cast<CMenu*>(m);
    }
    return nullptr;
}

void RequestSave(ClickContext& c) {
    g_nGameCommand = 20;
    char name[sizeof g_szSaveName];
    // Goes through a local buffer because snprintf must not read from the buffer it is writing.
    snprintf(name, sizeof name, "%s.sav", g_szSaveName);
    snprintf(g_szSaveName, sizeof g_szSaveName, "%s", name);
    g_nActiveMenuId = -1;
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    g_bTextInput = 0;
    Click_HideMenu(c);
    CMenu_ResetButtons(c.menu);
}

// A row of the list types its name without the extension.
void TypeRow(const CMenu* menu, int row) {
    int item = row + menu->nListScroll;
    if (row < 0 || !menu->ppszListItems || item >= menu->nListItems || !menu->ppszListItems[item]) return;
    snprintf(g_szSaveName, sizeof g_szSaveName, "%s", menu->ppszListItems[item]);
    size_t n = strlen(g_szSaveName);
    // Cuts the last four characters: "abc.sav" has length 7 and ends at index 3, leaving "abc".
    if (n > 3) g_szSaveName[n - 4] = '\0';
}

}  // namespace

int ClickRules_Saves(ClickContext& c) {
    if (Click_Is(c, "loadsave") || Click_Is(c, "loadsave1")) {
        if (CMenu* ls = LoadSaveMenu(*c.head)) {
            LoadSave_FillList(ls, "*.sav");
            g_szSaveName[0] = '\0';
            if (!g_bAtMainMenu) g_bTextInput = 1;
        }
    }
    if (Click_Is(c, "load")) {
        // Zero, as for a name that is not listed, lets the remaining rules run.
        if (int r = LoadSave_OnLoad(c.menu, 0)) return r;
    }
    if (Click_Is(c, "save") && !g_bAtMainMenu && g_szSaveName[0]) RequestSave(c);
    // A button that is not a row gives -1, which TypeRow ignores.
    if (strcmp(c.menu->szName, "load_save") == 0) TypeRow(c.menu, LoadSave_RowOfButton(c.menu, c.name));
    return 0;
}
