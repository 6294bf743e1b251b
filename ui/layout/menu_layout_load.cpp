// Reading the menu layout and the links between action buttons and what they open.
#include <cstdlib>
#include <cstring>

#include "app/object/app_object.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_path.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

namespace {

const size_t kToken = 100;    // tokens of at most 99 characters
const size_t kLinkName = 64;  // names in "button.txt" of at most 63
const size_t kTooltipWord = 99;

// A failed read counts as the end keyword.
void Token(KorTok* t, char* buf, size_t size, const char* end) {
    // Handing back the end keyword lets the reading loops stop at the end of a file that lacks it;
    // without this they would not end.
    if (!KorTok_Word(t, buf, size)) snprintf(buf, size, "%s", end);
}

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

int32_t IntOr0(KorTok* t) {
    int32_t v = 0;
    KorTok_Int(t, &v);
    return v;
}

float FloatOr0(KorTok* t) {
    float v = 0.0f;
    KorTok_Float(t, &v);
    return v;
}

// Adds a zeroed, constructed menu at the tail, so the list keeps the order of the file. Walking
// the links themselves treats an empty list like any other. The casts need CMenuItem to lie at the
// start of CMenu. Without memory the list is unchanged and the result is null.
CMenu* AppendMenu(CMenu** head) {
    CMenu* menu = (CMenu*)calloc(1, sizeof(CMenu));
    if (!menu) return nullptr;
    CMenu_CMenu(menu);
    CMenuItem** link = (CMenuItem**)head;
    while (*link) link = &(*link)->pNext;
    *link = menu;
    return menu;
}

// The keys of a layout, applied as they come; what a button leaves out keeps the value
// of the last key of its kind.
void ReadLayout(KorTok* t, CMenu** head) {
    // True between "[MENU]" and the next "[BUTTON]": only then do the shared keys also change the
    // menu itself.
    bool menuOpen = false;
    CMenu* last = nullptr;
    char word[kToken], name[kToken] = "", tooltip[512] = "";
    // These values live across menus and buttons. A menu at 0.1 0.2 followed by a button without
    // POSITION puts that button at 0.1 0.2 too.
    float x = 0, y = 0, w = 0, h = 0;
    int32_t clickable = 0, enableData = 1, onDefault = 0;
    for (;;) {
        Token(t, word, sizeof word, "[END]");
        if (Is(word, "[END]")) return;
        if (Is(word, "[MENU]")) {
            // Null when memory runs out; the keys that follow are then still read, but applied to
            // nothing.
            last = AppendMenu(head);
            menuOpen = true;
        } else if (Is(word, "[BUTTON]")) {
            // The menu stays in last, since the finished button is added to it.
            menuOpen = false;
        } else if (Is(word, "NAME")) {
            KorTok_Word(t, name, sizeof name);
            if (menuOpen && last) {
                CMenuItem_SetName(last, name);
                if (Is(name, "load_save") || Is(name, "_player")) last->nListRows = 10;
            }
        } else if (Is(word, "TEXTURE")) {
            char texture[kToken];
            KorTok_Word(t, texture, sizeof texture);
            if (menuOpen && last) snprintf(last->szTexture, sizeof last->szTexture, "%s", texture);
        } else if (Is(word, "POSITION")) {
            KorTok_Float(t, &x);
            KorTok_Float(t, &y);
            if (menuOpen && last) last->fX = x, last->fY = y;
        } else if (Is(word, "DIMENSION")) {
            KorTok_Float(t, &w);
            KorTok_Float(t, &h);
            if (menuOpen && last) last->fWidth = w, last->fHeight = h;
        } else if (Is(word, "CLICKABLE")) {
            KorTok_Int(t, &clickable);
            if (menuOpen && last) last->bClickable = clickable;
        } else if (Is(word, "ENABLE_DATA")) {
            KorTok_Int(t, &enableData);
        } else if (Is(word, "ON_BY_DEFAULT")) {
            KorTok_Int(t, &onDefault);
            if (menuOpen && last) {
                last->nOpenOrder = 0;
                last->nState = last->bOnByDefault = onDefault;
            }
        } else if (Is(word, "TOOLTIP_TEXT_START")) {
            // The tooltip is only kept here; it reaches the button at "[BUTTON_END]".
            KorTok_Gather(t, tooltip, sizeof tooltip, "TOOLTIP_TEXT_END", kTooltipWord, nullptr);
            KorText_FixSpelling(tooltip, sizeof tooltip);
        } else if (Is(word, "ENABLE_TOOLTIP_TEXT")) {
            // The value is read before last is tested, so that it is consumed even without a menu.
            // This key and the next two go to the last menu even inside a button.
            int32_t v = IntOr0(t);
            if (last) last->bTooltip = v;
        } else if (Is(word, "TOOLTIP_TEXT_POSITION")) {
            // The initializers of one declaration run from left to right, so x is read before y.
            // As arguments of a single call their order would not be fixed.
            float tx = FloatOr0(t), ty = FloatOr0(t);
            if (last) last->fTooltipX = tx, last->fTooltipY = ty;
        } else if (Is(word, "TOOLTIP_TEXT_COLOR")) {
            int32_t r = IntOr0(t), g = IntOr0(t), b = IntOr0(t);
            if (last) last->anTooltipColor[0] = r, last->anTooltipColor[1] = g, last->anTooltipColor[2] = b;
        } else if (Is(word, "[BUTTON_END]")) {
            if (!last) continue;
            // The button is created only now, from the values collected so far, so its keys must
            // stand before "[BUTTON_END]".
            CButton* b = CMenu_AddButton(last, name, x, y, w, h);
            if (b) {
                CButton_SetTooltip(b, tooltip);
                b->nOpenOrder = 0;
                b->bClickable = clickable;
                b->bOnByDefault = onDefault;
                b->bEnableData = enableData;
                b->nState = onDefault == 0 ? KOR_BUTTON_DISABLED : KOR_BUTTON_IDLE;
                // Two kinds of buttons start disabled whatever the file says: those beginning with
                // 't' in the menu "r", and those beginning with "mc" in any menu.
                if ((Is(last->szName, "r") && name[0] == 't') || strncmp(name, "mc", 2) == 0) {
                    b->nState = KOR_BUTTON_DISABLED;
                }
            }
            // Unlike position and size, a tooltip is not passed on to the next button.
            tooltip[0] = '\0';
        }
    }
}

CButton* FindButton(CMenu* menu, const char* name) {
    for (CMenuItem* b = menu ? menu->pButtons : nullptr; b; b = b->pNext) {
        if (Is(b->szName, name)) return (CButton*)b;
    }
    return nullptr;
}

// Names up to the end keyword; each found item records the action button.
void ReadTargets(KorTok* t, const char* end, bool menus, CMenu* head, CButton** action, CMenu** actionMenu) {
    char name[kLinkName];
    for (;;) {
        Token(t, name, sizeof name, end);
        if (Is(name, end)) break;
        // Without a known action button the names are still read up to the end keyword, so the
        // reader stays in step with the file.
        if (!*action) continue;
        // Menus are looked up in the whole list, buttons only in the menu that holds the action
        // button.
        CMenuItem* target = menus ? (CMenuItem*)Menu_Find(head, name) : (CMenuItem*)FindButton(*actionMenu, name);
        // The link is kept by the item to be opened, which records the name of the button that
        // opens it.
        if (target) CMenuItem_AddEnableTarget(target, (*action)->szName);
    }
    *action = nullptr;
    *actionMenu = nullptr;
}

void ReadLinks(KorTok* t, CMenu* head) {
    CButton* action = nullptr;
    CMenu* actionMenu = nullptr;
    char word[kToken];
    for (;;) {
        Token(t, word, sizeof word, "[END]");
        if (Is(word, "[END]")) return;
        if (Is(word, "[ACTION_BUTTON]")) {
            char name[kLinkName] = "";
            KorTok_Word(t, name, sizeof name);
            action = nullptr;
            actionMenu = nullptr;
            // The first menu in list order with a button of that name wins.
            for (CMenu* m = head; m && !action; m = (CMenu*)m->pNext) {
                action = FindButton(m, name);
                if (action) actionMenu = m;
            }
        } else if (Is(word, "[ENABLE_BUTTON]")) {
            // ReadTargets clears the action button when its block ends, so each block needs an
            // "[ACTION_BUTTON]" of its own before it.
            ReadTargets(t, "[ENABLE_BUTTON_END]", false, head, &action, &actionMenu);
        } else if (Is(word, "[ENABLE_MENU]")) {
            ReadTargets(t, "[ENABLE_MENU_END]", true, head, &action, &actionMenu);
        }
    }
}

}  // namespace

void CMyD3DApplication_LoadMenus(CMyD3DApplication* app) {
    if (!app) return;
    const char* name = KorPath_IsPortable() ? "menu_user.txt" : "menu.txt";
    char path[KOR_PATH_SIZE];
    KorPath_Find(path, sizeof path, nullptr, name);
    KorTok t = {};
    bool open = path[0] && KorTok_Open(&t, path);
    // In portable mode a missing user layout falls back to the game's own "menu.txt".
    if (!open && KorPath_IsPortable()) {
        KorPath_Game(path, sizeof path, nullptr, "menu.txt");
        open = path[0] && KorTok_Open(&t, path);
    }
    if (!open) return;
    // The list is not emptied first: a second call would append the menus again.
    ReadLayout(&t, &app->pMenus);
    KorTok_Close(&t);

    // "button.txt" is opened by its bare name, so the game folder must be the current one. The
    // links come after the layout because they are looked up among the menus just loaded.
    KorDir_Set(g_szGameDir);
    if (!KorTok_Open(&t, "button.txt")) return;
    ReadLinks(&t, app->pMenus);
    KorTok_Close(&t);
}
