// In place of the in-game click handler and the font's text drawing: they note what
// they were given and answer what the test set.
#include "ui/menu/menu_fixture.h"

std::vector<std::string> g_KorInGameClicks;
int g_nKorInGameResult = -1;
std::vector<KorDrawnText> g_KorDrawnTexts;

int KorFake_InGameClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    (void)menu;
    (void)leftClick;
    (void)head;
    g_KorInGameClicks.push_back(button ? button->szName : "");
    return g_nKorInGameResult;
}

HRESULT KorFake_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags) {
    g_KorDrawnTexts.push_back({font, x, y, colour, text ? text : "", flags});
    return S_OK;
}
