// The information texts of the buttons: the button's name picks the rule, the rules
// are tried in a fixed order and the first that takes the name draws.
#include "colony/services/app_state.h"
#include "ui/info/info_rules.h"
#include "ui/options/kor_options.h"

void CButton_DrawInfoText(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY,
                          CD3DFont** ppFont, CD3DFont** ppFontNarrow, int listRows, int listScroll, CMenu* menu) {
    (void)ppDevice;
    if (!button || !menu) return;
    // The options screen's own items draw their own captions.
    if (KorOptions_DrawText(button, menuX, menuY, ppFont ? *ppFont : nullptr)) return;
    if (button->nState < 0) return;
    InfoContext c{button,
                  button->szName,
                  (menuX + button->fX + 0.002f) * (float)g_nScreenWidth,
                  (menuY + button->fY) * (float)g_nScreenHeight,
                  ppFont,
                  ppFontNarrow,
                  listRows,
                  listScroll,
                  menu};
    InfoPanel_SetField(button->szName, button->fWidth);
    bool (*const groups[])(InfoContext&) = {InfoRules_Colony, InfoRules_Selected,  InfoRules_Tile,
                                            InfoRules_Budget, InfoRules_Status,    InfoRules_Options,
                                            InfoRules_Character, InfoRules_Loans, InfoRules_Lists};
    for (auto group : groups) {
        if (group(c)) return;
    }
}
