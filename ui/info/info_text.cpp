// The information texts of the buttons. The information panel is not built yet: no
// button shows a text.
#include "ui/info/info_panel.h"

void CButton_DrawInfoText(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY,
                          CD3DFont** ppFont, CD3DFont** ppFontNarrow, int listRows, int listScroll, CMenu* menu) {
    (void)button, (void)ppDevice, (void)menuX, (void)menuY, (void)ppFont, (void)ppFontNarrow;
    (void)listRows, (void)listScroll, (void)menu;
}
