// The per-frame update. Until it is built, a frame only moves the game's clock on.
#include "app/frame/frame_move.h"

#include "app/object/app_globals.h"
#include "platform/window/sdlw_window.h"

HRESULT CMyD3DApplication_FrameMove(CMyD3DApplication* app) {
    (void)app;
    g_tNow = sdlw_timeGetTime();
    return S_OK;
}
