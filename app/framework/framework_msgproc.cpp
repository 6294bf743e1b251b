// The game window's messages and the shutdown order: the device objects, the device
// and Direct3D, the game's final clean-up, DirectInput, the window and the sound
// manager, each step noted in "exit.log".
#include <cstdlib>

#include "app/framework/framework.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/sound/sound_manager.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_dinput.h"
#include "platform/window/sdlw_window.h"

// Keeps the window's state in step with the main loop and takes the program down in a fixed order.
// WM_CLOSE does most of that work: it frees the device and the input while the window still
// exists, then destroys the window. That brings WM_DESTROY, where the sound manager goes, before
// the posted quit message ends CD3DApplication_Run. The bActive and bReady flags set here decide
// whether the loop draws.
void AcquireInput(CMyD3DApplication* app) {
    if (!app) return;
    if (app->pMouseDevice) app->pMouseDevice->Acquire();
    if (app->pKeyboardDevice) app->pKeyboardDevice->Acquire();
}

HRESULT CD3DApplication_Cleanup3DEnvironment(CMyD3DApplication* app) {
    App_Log("Entering Cleanup3DEnvironment", 0);
    app->bActive = 0;
    app->bReady = 0;
    if (app->pd3dDevice) {
        App_Log("->Entering InvalidateDeviceObjects", 0);
        // The game's device objects must go while the device still exists, and the device goes
        // before the Direct3D object that made it. The null pointers make a second call skip this
        // block.
        app->pVtbl->InvalidateDeviceObjects(app);
        App_Log("->Entering DeleteDeviceObjects", 0);
        app->pVtbl->DeleteDeviceObjects(app);
        app->pd3dDevice->Release();
        app->pd3dDevice = nullptr;
        if (app->pD3D) app->pD3D->Release();
        app->pD3D = nullptr;
        App_Log("D3D deleted", 0);
    }
    // Runs even when no device was ever created, and its result becomes the result of the whole
    // clean-up.
    return app->pVtbl->FinalCleanup(app);
}

LRESULT CD3DApplication_MsgProc(CMyD3DApplication* app, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // A minimized window is inactive, so the main loop sleeps on messages and draws nothing.
        app->bActive = !(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE);
        break;
    case WM_ACTIVATE:
        // Foreground devices lose their acquisition when the window is deactivated, so they are
        // taken back on activation.
        if (wParam) AcquireInput(app);
        break;
    case WM_SETCURSOR:
        if (app->bActive && app->bReady && !app->bWindowed) {
            // Hides the system cursor in full screen; returning 1 keeps default handling from
            // setting it again.
            sdlw_SetCursor(nullptr);
            return 1;
        }
        break;
    case WM_GETMINMAXINFO:
        if (MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
            info->ptMinTrackSize.x = 100;
            info->ptMinTrackSize.y = 100;
        }
        break;
    case WM_CLOSE:
        App_Log("WM_CLOSE \n", 0);
        CD3DApplication_Cleanup3DEnvironment(app);
        WriteLog_Append("Clean up 3D Env \n", 0);
        WriteLog_Append("Stop and reset Str. Sound \n", 0);
        CMyD3DApplication_FreeDirectInput(app);
        WriteLog_Append("Free Direct Input \n", 0);
        sdlw_DestroyWindow(window);
        WriteLog_Append("Destroy Window \n", 0);
        WriteLog_Append("PostQuitMessage\n", 0);
        sdlw_PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        WriteLog_Append("WM_DESTROY: \n", 0);
        WriteLog_Append("PostThreadMessage WM_QUIT \n", 0);
        App_Log("WaitFSO \n", 0);
        App_Log("Close Notify Thread \n", 0);
        App_Log("Close Notification Event\n", 0);
        WriteLog_Append("Streaming sound deleted\n", 0);
        if (g_pSoundManager) {
            CSoundManager_dtor(g_pSoundManager);
            // The destructor is called by hand and does not release the storage, so free follows
            // it. Clearing the pointer prevents a second deletion.
            free(g_pSoundManager);
            g_pSoundManager = nullptr;
        }
        WriteLog_Append("Sound manager deleted \n", 0);
        return 0;
    case MCIWNDM_NOTIFYMODE:
        if (lParam == MCI_MODE_STOP && window != g_hMCIWnd) Framework_MusicStopped(app);
        break;
    default:
        break;
    }
    return sdlw_DefWindowProcA(window, message, wParam, lParam);
}
