// The in-game click handler: a click first opens what lists the clicked name as an
// enable target, then every rule of the chain is tried in turn.
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/services/app_services.h"
#include "colony/text/text_data.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"
#include "ui/options/kor_options.h"

namespace {

// Buttons of the clicked menu: those on by default go back to idle, those the click
// enables open one level deeper than the clicked button.
void OpenButtons(const ClickContext& c) {
    int order = c.button->nOpenOrder + 1;
    for (CMenuItem* b = c.menu->pButtons; b; b = b->pNext) {
        if (b->bOnByDefault) {
            b->nState = KOR_BUTTON_IDLE;
            b->nOpenOrder = 0;
        }
        if (CMenuItem_HasEnableTarget(b, c.name)) {
            b->nState = KOR_BUTTON_IDLE;
            b->nOpenOrder = order;
        }
    }
}

void OpenMenus(const ClickContext& c) {
    CMenu* last = nullptr;
    for (CMenuItem* item = c.head ? *c.head : nullptr; item; item = item->pNext) {
        CMenu* m = static_cast<CMenu*>(item);
        if (!CMenuItem_HasEnableTarget(m, c.name)) continue;
        m->nState = 1;
        m->nOpenOrder = 0;
        if (c.leftClick) *c.leftClick = FALSE;
        if (KorText_SameNoCase(m->szName, "personnel")) g_nSelectedPersonnel = -1;
        if (strcmp(m->szName, "comments") == 0) {
            TextList_Scroll(&g_SpecialComments, 0);
            TextList_Expire(&g_SpecialComments);
        }
        if (strcmp(m->szName, "production") == 0) {
            c.menu->nListScroll = 0;
            for (int i = 0; g_Colony.pGoods && i < g_Colony.nGoods; ++i) {
                for (float& sold : g_Colony.pGoods[i].afSold) sold = 0.0f;
            }
        }
        last = m;
    }
    if (last) BringMenuToFront(last, c.head);
}

}  // namespace

int InGame_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    if (!menu || !button || !head) return -1;
    ClickContext c{menu, button, button->szName, leftClick, head};
    Colony_UpdateBudget();
    if (button->bClickable && !Click_Is(c, "button_x") && !Click_Is(c, "desc_x")) {
        KorApp_PlaySoundEffect("open.wav", 0, -1, 0, GUID{}, 1);
    }
    OpenButtons(c);
    OpenMenus(c);
    if (KorOptions_IsOurs(c.name)) {
        KorOptions_Click(menu, button);
        return -1;
    }
    ClickRules_Build(c);
    ClickRules_Menus(c);
    ClickRules_Profile(c);
    ClickRules_Messages(c);
    if (int r = ClickRules_Saves(c)) return r;
    ClickRules_Tile(c);
    return -1;
}
