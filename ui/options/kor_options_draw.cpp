// Drawing the program's own items. The options screen is not built yet: every button
// is left to the game's bitmaps.
#include "ui/options/kor_options.h"

int KorOptions_DrawButton(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY) {
    (void)button;
    (void)ppDevice;
    (void)menuX;
    (void)menuY;
    return 0;
}
