// Operations on the menu list: hit tests, bringing a menu to the front, minimizing,
// the file lists of the load and player menus, and the pending tooltip.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu.h"

namespace {

// Works on the linked list of menus and on the button chain inside each menu. Hit tests turn pixel
// positions into button states, which drawing then reads to pick pictures. Bringing a menu to the
// front ties the parts together: it hides the focus menu, resets buttons, shows the new menu and
// moves it to the tail. Focus, the active menu id, the list title and the tooltip are globals
// shared with the rest of the interface.
const float kMinimizedWidth = 0.025f;
const float kMinimizedHeight = 0.033333335f;

// left <= v < left + size on a screen of `screen` pixels.
bool Within(int v, int screen, float left, float size) {
    const float s = (float)screen;
    // On a screen of 800, a left of 0.25 and a size of 0.5 cover pixels 200 to 599.
    return s * left <= (float)v && (float)v < s * (left + size);
}

}  // namespace

CMenu* Menu_Find(CMenu* head, const char* name) {
    if (!name) return nullptr;
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        if (strcmp(m->szName, name) == 0) return m;
    }
    return nullptr;
}

void CMenu_Hide(CMenu* menu, BOOL unlessOnByDefault) {
    // The focus pointer and the menu's buttons are left as they are.
    if (!menu || (unlessOnByDefault && menu->bOnByDefault)) return;
    menu->nState = 0;
    menu->nOpenOrder = 0;
}

void CMenu_ResetButtons(CMenu* menu) {
    if (!menu) return;
    for (CMenuItem* b = menu->pButtons; b; b = b->pNext) {
        b->nOpenOrder = 0;
        b->nState = b->bOnByDefault ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
    }
}

BOOL CMenu_ContainsPoint(const CMenu* menu, int x, int y) {
    // The state is not tested, so a hidden menu also contains its points.
    if (!menu) return FALSE;
    return Within(x, g_nScreenWidth, menu->fX, menu->fWidth) && Within(y, g_nScreenHeight, menu->fY, menu->fHeight);
}

CButton* CMenu_HitTestButtons(CMenu* menu, int x, int y, const BOOL* leftClick, BOOL leftDown) {
    if (!menu) return nullptr;
    CButton* found = nullptr;
    for (CMenuItem* item = menu->pButtons; item; item = item->pNext) {
        // Disabled buttons keep their state. The others are set back to idle first, so a hover or
        // click lasts only until the next test.
        if (item->nState < 0) continue;
        item->nState = KOR_BUTTON_IDLE;
        if (Within(x, g_nScreenWidth, menu->fX + item->fX, item->fWidth) &&
            Within(y, g_nScreenHeight, menu->fY + item->fY, item->fHeight)) {
            // Every button under the point gets the state, though only the last is returned. A
            // click overrides held, which overrides hover.
            item->nState = leftDown ? KOR_BUTTON_HELD : KOR_BUTTON_HOVER;
            if (leftClick && *leftClick) item->nState = KOR_BUTTON_CLICKED;
            found = (CButton*)item;
        }
    }
    return found;
}

void CMenu_Minimize(CMenu* menu, BOOL minimize) {
    if (!menu) return;
    // The size is saved only on the change to minimized; saving again would store the strip. A 0.6
    // by 0.4 menu becomes 0.025 wide, a 0.3 by 0.5 menu 1/30 high, and the corner stays put.
    if (minimize && !menu->bMinimized) {
        menu->fSavedWidth = menu->fWidth;
        menu->fSavedHeight = menu->fHeight;
        if (menu->fWidth >= menu->fHeight) {
            menu->fWidth = kMinimizedWidth;
        } else {
            menu->fHeight = kMinimizedHeight;
        }
    } else if (!minimize && menu->bMinimized) {
        menu->fWidth = menu->fSavedWidth;
        menu->fHeight = menu->fSavedHeight;
    }
    menu->bMinimized = minimize ? 1 : 0;
}

void BringMenuToFront(CMenu* menu, CMenu** head) {
    if (!menu) return;
    if (!menu->bOnByDefault) {
        if (g_pFocusMenu) {
            // The menu may itself be the focus menu, so hiding must come before it is shown below.
            CMenu_Hide(g_pFocusMenu, FALSE);
            for (CMenu* m = head ? *head : nullptr; m; m = (CMenu*)m->pNext) {
                if (m != menu) CMenu_ResetButtons(m);
            }
        }
        g_pFocusMenu = menu;
        g_nActiveMenuId = menu->nId;
    }
    menu->nState = 1;
    menu->nOpenOrder = 0;
    // In a game the save name is typed into the load and save menu.
    if (!g_bAtMainMenu) g_bTextInput = strcmp(menu->szName, "load_save") == 0;
    // A menu without a next is already at the tail and is not moved.
    if (head && *head && menu->pNext) {
        CMenuItem** link = (CMenuItem**)head;
        while (*link && *link != menu) link = &(*link)->pNext;
        // Fails when the menu is not in this list, which then stays unchanged. Otherwise, bringing
        // A forward in A, B, C gives B, C, A; going through the link also updates the head when A
        // was first.
        if (*link == menu) {
            *link = menu->pNext;
            CMenuItem* last = *head;
            while (last->pNext) last = last->pNext;
            last->pNext = menu;
            menu->pNext = nullptr;
        }
    }
    CMenu_ResetButtons(menu);
}

const char* CMenu_GetListItemTitle(CMenu* menu, int row) {
    g_szListTitle[0] = '\0';
    if (!menu || !menu->ppszListItems) return g_szListTitle;
    // Added in 64 bits, so a large row cannot overflow; negative sums are refused below.
    const int64_t index = (int64_t)row + menu->nListScroll;
    if (index < 0 || index >= menu->nListItems || !menu->ppszListItems[index]) return g_szListTitle;
    snprintf(g_szListTitle, sizeof g_szListTitle, "%s", menu->ppszListItems[index]);
    size_t n = strlen(g_szListTitle);
    // "colony.abc" becomes "colony", while a name of four characters or fewer stays whole. The
    // result lasts until the next call, which reuses the buffer.
    if (n > 4) g_szListTitle[n - 4] = '\0';
    return g_szListTitle;
}

int CMenu_FillFileListDirs(CMenu* menu, const char* userDir, const char* gameDir, const char* pattern) {
    if (!menu) return 0;
    char** names = nullptr;
    int n = KorPath_ListMerged(userDir, gameDir, pattern, &names);
    if (n <= 0 || !names) {
        if (names) {
            for (int i = 0; i < n; ++i) free(names[i]);
            free(names);
        }
        return n;
    }
    // The old list is freed only once a new one is in hand. The menu takes over the array and its
    // strings; nListScroll is not changed.
    CMenu_FreeList(menu);
    menu->ppszListItems = names;
    menu->nListItems = n;
    return n;
}

void CMenu_DrawTooltip(CMenu* menu, CD3DFont** ppFont) {
    if (!menu) return;
    if (ppFont && *ppFont) {
        // Opaque colour with red, green and blue in one byte each: 255, 20, 20 gives 0xFFFF1414.
        // Each part must stay within 0 to 255 or it would spill into its neighbour.
        const uint32_t colour = 0xFF000000u + (uint32_t)menu->anTooltipColor[0] * 65536u +
                                (uint32_t)menu->anTooltipColor[1] * 256u + (uint32_t)menu->anTooltipColor[2];
        KorApp_DrawText(*ppFont, (float)g_nScreenWidth * (menu->fX + menu->fTooltipX),
                        (float)g_nScreenHeight * (menu->fY + menu->fTooltipY), colour, g_szTooltip, 0);
    }
    // Emptied even without a font, so the text must be set again for each frame in which it should
    // appear.
    g_szTooltip[0] = '\0';
}
