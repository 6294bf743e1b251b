// Requesting the load of a saved game from the load menu: the typed name must be one
// of the listed saves, complete, and made with the mods now on (or confirmed); the
// frame loads it at its end.
#include <cstdio>
#include <cstring>

#include "colony/saves/kor_modsave.h"
#include "colony/saves/save_file.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"

namespace {

#define KOR_SAVE_FILE_NAME 132  // "%s.sav" of the typed name

bool Listed(const CMenu* menu, const char* file) {
    for (int i = 0; menu->ppszListItems && i < menu->nListItems; ++i)
        if (menu->ppszListItems[i] && strcmp(menu->ppszListItems[i], file) == 0) return true;
    return false;
}

}  // namespace

int LoadSave_RowOfButton(const CMenu* menu, const char* name) {
    if (!menu || !name || strncmp(name, "ls_ite", 6) != 0) return -1;
    char row[32];
    for (int r = 0; r < menu->nListRows; ++r) {
        snprintf(row, sizeof row, "ls_item_%d", r);
        if (strcmp(name, row) == 0) return r;
    }
    return -1;
}

int LoadSave_OnLoad(CMenu* menu, int fromMainMenu) {
    if (!menu || !g_szSaveName[0]) return 1;
    char file[KOR_SAVE_FILE_NAME];
    const int n = snprintf(file, sizeof file, "%s.sav", g_szSaveName);
    if (n < 0 || (size_t)n >= sizeof file || !Listed(menu, file)) return 0;
    if (SaveFile_Check(file, 0) != 1 || !KorModSave_ConfirmLoad(file)) return 1;
    g_nGameCommand = 19;
    g_bLoadFromMainMenu = fromMainMenu;
    snprintf(g_szSaveName, sizeof g_szSaveName, "%s", file);
    g_bAtMainMenu = 0;
    g_nActiveMenuId = -1;
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    if (fromMainMenu) {
        CMenu_Hide(menu, 0);
        g_nMapSize = KOR_MAP_SIZE_DEFAULT;
        ReloadTextLists();
    } else {
        g_bTextInput = 0;
    }
    CMenu_Hide(menu, 1);
    CMenu_ResetButtons(menu);
    return fromMainMenu + 1;
}
