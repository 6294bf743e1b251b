// Requesting the load of a saved game. The in-game actions are not built yet: no load
// is requested.
#include "ui/actions/actions.h"

int LoadSave_OnLoad(CMenu* menu, int fromMainMenu) {
    (void)menu;
    (void)fromMainMenu;
    return 1;
}
