// The in-game click handler. The in-game actions are not built yet: no click does
// anything, and every click is left to the other handlers.
#include "ui/actions/actions.h"

int InGame_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    (void)menu;
    (void)button;
    (void)leftClick;
    (void)head;
    return -1;
}
