// Putting the menus back as they start: closing what was opened by clicks.
#include "ui/menu/menu.h"

namespace {

void DisableNotDefault(CMenu* menu) {
    for (CMenuItem* b = menu->pButtons; b; b = b->pNext) {
        if (b->bOnByDefault) continue;
        b->nState = KOR_BUTTON_DISABLED;
        b->nOpenOrder = 0;
    }
}

}  // namespace

void Menus_ResetAll(CMenu* head) {
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        if (m->bOnByDefault) {
            DisableNotDefault(m);
        } else {
            CMenu_Hide(m, FALSE);
        }
    }
}

void Menus_ResetForMainMenu(CMenu* head) {
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        m->nListScroll = 0;
        CMenu_Hide(m, TRUE);
        // The menus on by default show again as they did at the start: the main menu
        // among them, which opening the game's screens hid.
        if (m->bOnByDefault) m->nState = 1;
        DisableNotDefault(m);
    }
}
