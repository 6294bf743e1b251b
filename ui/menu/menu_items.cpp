// Menu and button records: construction, names, tooltips, enable targets, freeing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/menu/menu.h"

namespace {

// Menu and button records are plain memory filled in by hand, without constructors.
// CMenu_AddButton allocates a button, constructs its head and links it to the menu, which owns it
// until CMenu_Destroy. Names are cut to their fields, and an empty string stands for an unused
// name or slot. The limit here ends the freeing loop even if the button chain never does.
const int kMaxButtonsFreed = 10000;

// snprintf always terminates the field, so a 64-byte slot keeps 63 characters.
void CopyCut(char* field, size_t size, const char* text) { snprintf(field, size, "%s", text ? text : ""); }

}  // namespace

void CMenuItem_Construct(CMenuItem* item) {
    if (!item) return;
    item->pNext = nullptr;
    // Menus and buttons draw from one counter, so an id is not shared between a menu and a button.
    item->nId = g_nMenuItems++;
    item->fX = item->fY = item->fWidth = item->fHeight = 0.0f;
    item->szName[0] = '\0';
    item->nState = 0;
    item->bClickable = 0;
    item->nTexture = -1;
    item->bOnByDefault = 0;
    for (auto& slot : item->aszEnable) slot[0] = '\0';
    item->nOpenOrder = 0;
    item->bTexturesLoaded = 0;
}

// For fresh memory only: the button and list pointers are overwritten without being freed.
void CMenu_CMenu(CMenu* menu) {
    if (!menu) return;
    CMenuItem_Construct(menu);
    menu->pButtons = nullptr;
    menu->nButtons = 0;
    menu->bTooltip = 0;
    menu->fTooltipX = menu->fTooltipY = 0.0f;
    menu->bMinimized = 0;
    menu->nListScroll = 0;
    menu->nListRows = 5;
    menu->anTooltipColor[0] = 255;
    menu->anTooltipColor[1] = 20;
    menu->anTooltipColor[2] = 20;
    menu->fSavedWidth = menu->fSavedHeight = 0.0f;
    menu->szTexture[0] = '\0';
    menu->ppszListItems = nullptr;
    menu->nListItems = 0;
    g_szTooltip[0] = '\0';
}

CButton* CMenu_AddButton(CMenu* menu, const char* name, float x, float y, float width, float height) {
    if (!menu) return nullptr;
    // malloc leaves the record unset, so a field added to CButton needs a starting value below.
    // CMenu_Destroy releases it with free.
    CButton* button = (CButton*)malloc(sizeof(CButton));
    if (!button) return nullptr;
    CMenuItem_Construct(button);
    button->nValue = 0;
    button->szTooltip[0] = '\0';
    button->nOffTexture = -1;
    button->bEnableData = 1;
    CMenuItem_SetName(button, name);
    button->fX = x;
    button->fY = y;
    button->fWidth = width;
    button->fHeight = height;
    if (!menu->pButtons) {
        menu->pButtons = button;
    } else {
        // Appending at the end keeps the adding order, which is also the drawing order; where
        // buttons overlap, the hit test returns the last.
        CMenuItem* last = menu->pButtons;
        while (last->pNext) last = last->pNext;
        last->pNext = button;
    }
    ++menu->nButtons;
    return button;
}

void CMenuItem_SetName(CMenuItem* item, const char* name) {
    if (item) CopyCut(item->szName, sizeof item->szName, name);
}

void CButton_SetTooltip(CButton* button, const char* text) {
    if (button) CopyCut(button->szTooltip, sizeof button->szTooltip, text);
}

// Duplicates are not looked for, so adding a name twice uses two slots.
void CMenuItem_AddEnableTarget(CMenuItem* item, const char* name) {
    if (!item || !name || !*name) return;
    for (auto& slot : item->aszEnable) {
        if (slot[0] == '\0') {
            CopyCut(slot, sizeof slot, name);
            return;
        }
    }
}

BOOL CMenuItem_HasEnableTarget(const CMenuItem* item, const char* name) {
    // An empty name must be refused, as it would equal any free slot.
    if (!item || !name || !*name) return FALSE;
    for (const auto& slot : item->aszEnable) {
        if (strcmp(slot, name) == 0) return TRUE;
    }
    return FALSE;
}

void CMenu_FreeList(CMenu* menu) {
    if (!menu) return;
    if (menu->ppszListItems) {
        for (int i = 0; i < menu->nListItems; ++i) free(menu->ppszListItems[i]);
        free(menu->ppszListItems);
    }
    // With the fields cleared, a second call finds nothing to free.
    menu->ppszListItems = nullptr;
    menu->nListItems = 0;
}

void CMenu_Destroy(CMenu* menu) {
    if (!menu) return;
    CMenuItem* button = menu->pButtons;
    for (int n = 0; button && n < kMaxButtonsFreed; ++n) {
        // Read before the button is freed, since the link is inside it.
        CMenuItem* next = button->pNext;
        free(button);
        button = next;
    }
    menu->pButtons = nullptr;
    menu->nButtons = 0;
    CMenu_FreeList(menu);
}
