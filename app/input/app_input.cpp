// The game's DirectInput devices. Until the input module is built no device is
// opened: the game runs without keyboard and mouse state.
#include "app/input/kor_controls.h"
#include "app/object/app_object.h"

HRESULT CMyD3DApplication_InitDirectInput(CMyD3DApplication* app) {
    (void)app;
    return E_NOTIMPL;
}

void CMyD3DApplication_FreeDirectInput(CMyD3DApplication* app) {
    if (!app) return;
    app->pMouseDevice = nullptr;
    app->pKeyboardDevice = nullptr;
    app->pDI = nullptr;
}

void CMyD3DApplication_ReadMouse(CMyD3DApplication* app) { (void)app; }
