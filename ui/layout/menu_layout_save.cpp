// Writing the menu layout back into the user folder, so that the player's arrangement
// of the menus takes the place of the game's at the next start.
#include <cstdio>

#include "app/object/app_object.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_safe.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"
#include "ui/options/kor_options.h"

namespace {

void WriteMenu(FILE* f, const CMenu* m) {
    fprintf(f, "[MENU]\n");
    fprintf(f, "NAME %s\n", m->szName);
    // An empty picture name would make the reader take the next key for the name.
    if (m->szTexture[0]) fprintf(f, "TEXTURE %s\n", m->szTexture);
    fprintf(f, "POSITION %f %f\n", m->fX, m->fY);
    fprintf(f, "DIMENSION %f %f\n", m->fWidth, m->fHeight);
    fprintf(f, "CLICKABLE %d\n", m->bClickable);
    fprintf(f, "ON_BY_DEFAULT %d\n", m->bOnByDefault);
    fprintf(f, "ENABLE_TOOLTIP_TEXT %d\n", m->bTooltip);
    fprintf(f, "TOOLTIP_TEXT_POSITION %f %f\n", m->fTooltipX, m->fTooltipY);
    fprintf(f, "TOOLTIP_TEXT_COLOR %d %d %d\n\n", m->anTooltipColor[0], m->anTooltipColor[1], m->anTooltipColor[2]);
}

void WriteButton(FILE* f, const CButton* b) {
    fprintf(f, "[BUTTON]\n");
    fprintf(f, "NAME %s\n", b->szName);
    fprintf(f, "POSITION %f %f\n", b->fX, b->fY);
    fprintf(f, "DIMENSION %f %f\n", b->fWidth, b->fHeight);
    fprintf(f, "CLICKABLE %d\n", b->bClickable);
    fprintf(f, "ON_BY_DEFAULT %d\n", b->bOnByDefault);
    fprintf(f, "ENABLE_DATA %d\n", b->bEnableData);
    fprintf(f, "TOOLTIP_TEXT_START %s TOOLTIP_TEXT_END\n", b->szTooltip);
    fprintf(f, "[BUTTON_END]\n\n");
}

}  // namespace

void CMyD3DApplication_SaveMenus(CMyD3DApplication* app) {
    if (!app) return;
    char user[KOR_PATH_SIZE];
    KorPath_User(user, sizeof user, nullptr, nullptr);
    KorDir_Set(user);
    KorSafeFile safe = {};
    FILE* f = KorSafe_Open(&safe, KorPath_IsPortable() ? "menu_user.txt" : "menu.txt", "w");
    if (f) {
        for (CMenu* m = app->pMenus; m; m = (CMenu*)m->pNext) {
            if (KorOptions_IsOurs(m->szName)) continue;
            if (m->bMinimized) CMenu_Minimize(m, FALSE);
            WriteMenu(f, m);
            for (CMenuItem* b = m->pButtons; b; b = b->pNext) {
                if (!KorOptions_IsOurs(b->szName)) WriteButton(f, (const CButton*)b);
            }
        }
        fprintf(f, "[END]\n");
        KorSafe_Close(&safe);
    }
    KorDir_Set(g_szGameDir);
}
