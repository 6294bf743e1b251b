// One frame of the game's update, in its fixed order. The steps live in the other
// files of this folder; this one says when each runs.
#include "app/frame/frame_move.h"

#include "app/camera/camera_frame.h"
#include "app/framework/framework.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/tools/tools.h"
#include "colony/saves/autosave.h"
#include "colony/tools/tool_state.h"

// Runs one frame's update as a fixed sequence over shared globals. Input is read first and offered
// to the menus, and their answer is passed on so that the map steps can ignore a mouse already
// used. The world commands are tested at set points in g_nGameCommand; starting a mission or
// loading a game ends the frame there.
DWORD g_tMessageTick = 0;
DWORD g_tSunTick = 0;
DWORD g_tLastShot = 0;
BOOL g_bRefreshEffects = 0;
int g_nDebugDockObject = 0;
int g_nDebugTreasure = 0;

HRESULT CMyD3DApplication_FrameMove(CMyD3DApplication* app) {
    if (!app) return S_OK;
    FrameMove_ReadInput(app);
    const int menusTookMouse = FrameMove_MenuPass(app);

    // This sets g_bAtMainMenu, so the colony steps below are skipped in the same frame.
    if (g_nGameCommand == 14) FrameMove_ResetAtMainMenu(app);
    if (g_nGameCommand == 21) {
        fg_start_mission(app);
        return S_OK;
    }
    if (g_nGameCommand == 16) FrameMove_NewMap(app);
    if (!g_bAtMainMenu) FrameMove_ColonyTime(app);

    if (g_bTextInput)
        FrameMove_TextInput(app);
    else if (!g_bAtMainMenu)
        FrameMove_Cheats(app);
    if (g_bDebugInfo) FrameMove_DebugKeys(app, menusTookMouse);

    if (!g_bAtMainMenu) {
        FrameMove_GameCommands(app);
        Autosave_Tick(app);
        Tools_FrameMove(app, menusTookMouse);
        if (g_nRenderMode)
            FrameMove_TopView(app);
        else
            FrameMove_CameraKeys(app);
        FrameMove_MapClick(app, menusTookMouse);
        FrameMove_Sun(app);
        FrameMove_SpotLight(app);
        FrameMove_CameraInertia(app);
        FrameMove_InteriorFire(app, menusTookMouse);
        FrameMove_LeaveInterior(app);
        FrameMove_SetView(app);
    }

    // Kept outside the main menu test, so a saved game can be loaded from there as well.
    if (g_nGameCommand == 19) {
        FrameMove_LoadGame(app);
        return S_OK;
    }
    if (g_nGameCommand == 15) FrameMove_QuitToMainMenu(app);
    FrameMove_ClearInput(app);
    return S_OK;
}
