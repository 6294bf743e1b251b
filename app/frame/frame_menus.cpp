// The menus take the mouse before anything on the map may use it.
#include "app/frame/frame_move.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "ui/menu/menu.h"
#include "ui/options/kor_options.h"

namespace {

// At the main menu only its own menus, the load menu and the options screens listen.
bool OfferedAtMainMenu(const CMenu* menu) {
    return menu->szName[0] == '_' || strcmp(menu->szName, "load_save") == 0 || strcmp(menu->szName, "options") == 0 ||
           KorOptions_IsOurs(menu->szName);
}

}  // namespace

int FrameMove_MenuPass(CMyD3DApplication* app) {
    if (g_nRenderMode != 0 || g_nIntroState <= KOR_INTRO_TITLE || !app->pMenus) return 0;
    const BOOL leftClick = app->bLeftClick;
    int took = 0;
    for (CMenu* menu = app->pMenus; menu; menu = static_cast<CMenu*>(menu->pNext)) {
        if (g_bAtMainMenu && !OfferedAtMainMenu(menu)) continue;
        const int r = CMenu_HandleMouse(menu, app->nMouseX, app->nMouseY, 2 * app->nMouseDX, 2 * app->nMouseDY,
                                        &app->bLeftClick, app->bLeftDown, app->bRightDown, app->bMiddleClick,
                                        &app->pMenus, app->abKeyState, app->adwKeyTime);
        if (r >= 1) took = 1;
        if (r >= 2) break;
    }
    app->bLeftClick = leftClick;
    return took;
}
