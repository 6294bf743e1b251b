// The menu services modules build their screens with: find, clone, add a button, add
// an enable target.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/options/kor_options_local.h"

// Works on a singly linked list of menus whose head the caller passes by address. Cloning leans on
// the lookup twice, first for the source and then for the new name, and joins the copy to the end
// of the same list. A clone or an enable target that already exists is kept, so repeating either
// call adds nothing.
CMenu* KorOptions_FindMenu(CMenu** menus, const char* name) {
    if (!menus || !name) return nullptr;
    return Menu_Find(*menus, name);
}

CMenu* KorOptions_CloneMenu(CMenu** menus, const char* source, const char* newName, int (*filter)(const char*)) {
    if (!menus || !*menus || !newName) return nullptr;
    CMenu* src = KorOptions_FindMenu(menus, source);
    if (!src) return nullptr;
    // A menu already bearing the new name is returned as it stands, without copying from the
    // source or asking the filter.
    if (CMenu* existing = KorOptions_FindMenu(menus, newName)) return existing;
    CMenu* m = (CMenu*)calloc(1, sizeof(CMenu));
    if (!m) return nullptr;
    CMenu_CMenu(m);
    CMenuItem_SetName(m, newName);
    snprintf(m->szTexture, sizeof m->szTexture, "%.127s", src->szTexture);
    m->fX = src->fX;
    m->fY = src->fY;
    m->fWidth = src->fWidth;
    m->fHeight = src->fHeight;
    m->bClickable = src->bClickable;
    m->bTooltip = src->bTooltip;
    m->bOnByDefault = 0;
    m->nState = 0;
    m->nOpenOrder = 0;
    // Linking comes before the buttons, so a failed button ends the copying but leaves a shorter
    // menu in the list, and the caller gets that menu.
    CMenu** tail = menus;
    while (*tail) tail = (CMenu**)&(*tail)->pNext;
    *tail = m;
    for (const CButton* b = src->pButtons; b; b = (const CButton*)b->pNext) {
        if (filter && !filter(b->szName)) continue;
        CButton* c = CMenu_AddButton(m, b->szName, b->fX, b->fY, b->fWidth, b->fHeight);
        if (!c) break;
        CButton_SetTooltip(c, b->szTooltip);
        c->bClickable = b->bClickable;
        c->bOnByDefault = b->bOnByDefault;
        c->nState = b->nState;
        c->nOpenOrder = 0;
        c->nValue = -1;
        c->bEnableData = b->bEnableData;
    }
    return m;
}

CButton* KorOptions_AddButton(CMenu* menu, const char* name, float x, float y, float width, float height,
                              int clickable) {
    return KorOpt_Add(menu, name, clickable, x, y, width, height, 1, nullptr);
}

void KorOptions_EnableOn(CMenuItem* item, const char* name) {
    if (!item || !name || CMenuItem_HasEnableTarget(item, name)) return;
    CMenuItem_AddEnableTarget(item, name);
}
