// The benchmark's load of its saved game from the main menu.
#include <cstdio>

#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"

// Queues the load of the named save without a click: it sets the load command, the name and the
// game state a load expects, then returns 2. Without a "load_save" menu it returns 0 and changes
// nothing.
int LoadSave_BenchLoad(CMenu* head, const char* saveName) {
    CMenu* ls = Menu_Find(head, "load_save");
    if (!ls) return 0;
    for (CMenuItem* m = head; m; m = m->pNext) {
        if (m->szName[0] == '_') CMenu_Hide(static_cast<CMenu*>(m), FALSE);
    }
    g_nGameCommand = 19;
    g_bLoadFromMainMenu = 1;
    snprintf(g_szSaveName, sizeof g_szSaveName, "%s", saveName ? saveName : "");
    CMenu_Hide(ls, FALSE);
    g_bAtMainMenu = 0;
    g_nActiveMenuId = -1;
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    ReloadTextLists();
    CMenu_ResetButtons(ls);
    return 2;
}
