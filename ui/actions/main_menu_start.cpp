// Starting a game from the main menu. The in-game actions are not built yet: nothing
// is started, and the click counts as handled.
#include "ui/actions/actions.h"

int MainMenu_StartGame(CMenu* menu, int sandbox) {
    (void)menu;
    (void)sandbox;
    return 2;
}
