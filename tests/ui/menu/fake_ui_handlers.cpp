// In place of the in-game click handler (a default until the in-game actions are
// built): it notes the clicked names and answers what the test set.
#include <string>
#include <vector>

#include "ui/actions/actions.h"

std::vector<std::string> g_KorInGameClicks;
int g_nKorInGameResult = -1;

int InGame_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    (void)menu;
    (void)leftClick;
    (void)head;
    g_KorInGameClicks.push_back(button ? button->szName : "");
    return g_nKorInGameResult;
}
