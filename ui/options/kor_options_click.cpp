// Clicks on the program's own items. The options screen is not built yet: every click
// is left to the game's handling, and no own page is shown.
#include "ui/options/kor_options.h"

int KorOptions_Click(CMenu* menu, CButton* button) {
    (void)menu;
    (void)button;
    return -1;
}

const char* KorOptions_CloseTo(void) { return nullptr; }
