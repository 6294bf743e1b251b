// Releasing the pictures of the menus that are not needed now (the menus whose names
// begin with '_' are released with Menu_ReleaseHiddenTextures instead).
#include "ui/menu/menu.h"

void Menu_ReleaseTextures(CMenu* head, int hiddenOnly) {
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        if (m->szName[0] == '_') continue;
        if (hiddenOnly && m->nState > 0) continue;
        CMenu_ReleaseTextures(m);
    }
}
