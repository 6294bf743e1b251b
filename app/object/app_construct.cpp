// The application object: its table of operations, the framework's and the game's
// defaults, and the construction of the game's global objects before WinMain.
#include <cstdlib>
#include <cstring>

#include "app/devices/d3d_devices.h"
#include "app/devobjects/device_objects.h"
#include "app/fonts/d3d_font.h"
#include "app/frame/frame_move.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/profiles/profile.h"
#include "colony/tools/tool_state.h"
#include "creatures/particles/particles.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/camera/camera.h"


// Builds the game's global state before WinMain. The static initialiser constructs the colony,
// object store and lists, registering an exit hook after each list, and finishes with the
// application object. That object takes the framework's defaults first and the game's second, so
// the later values win where both set a field. Later calls reach the operations through this
// table, whose initialisers are positional: an entry has to keep the slot order of the struct,
// since several share a signature and a swap would still compile.
const CMyD3DApplicationVtbl g_vtblCMyD3DApplication = {
    CD3DApplication_AdjustWindowForChange,
    CMyD3DApplication_ConfirmDevice,
    CMyD3DApplication_OneTimeSceneInit,
    CMyD3DApplication_InitDeviceObjects,
    CMyD3DApplication_RestoreDeviceObjects,
    CMyD3DApplication_FrameMove,
    CMyD3DApplication_Render,
    CMyD3DApplication_InvalidateDeviceObjects,
    CMyD3DApplication_DeleteDeviceObjects,
    CMyD3DApplication_FinalCleanup,
    CD3DApplication_Create,
    CD3DApplication_Run,
    CD3DApplication_MsgProc,
    CD3DApplication_Pause,
};

// Sets only the fields listed; the rest of the object, such as the adapter table and the matrices,
// keeps the zeros that static storage gives g_App. It runs before the game's part of the
// construction, which replaces several of these values.
void CD3DApplication_ctor(CMyD3DApplication* app) {
    g_pD3DApp = app;
    app->nAdapters = app->nCurrentAdapter = 0;
    app->pD3D = nullptr;
    app->pd3dDevice = nullptr;
    app->hWnd = app->hWndFocus = nullptr;
    app->bFrameMoving = 1;
    app->bActive = app->bReady = app->bSingleStep = 0;
    app->dwBehaviorFlags = 0;
    app->szDeviceStats[0] = app->szFrameStats[0] = '\0';
    app->pszWindowTitle = "Game";
    app->dwCreationWidth = 800;
    app->dwCreationHeight = 600;
    app->nScreenBpp = 16;
    app->bUseDepthBuffer = 0;
    app->dwMinDepthBits = 16;
    app->dwMinStencilBits = 0;
    app->nMouseX = app->nMouseY = app->nMouseDX = app->nMouseDY = 0;
    app->nWheelSum = app->nZoomAmount = app->nMouseDirX = app->nMouseDirY = app->nWheelDir = 0;
    app->bLeftClick = app->bLeftDown = app->bRightDown = app->bMiddleClick = app->bMiddleDown = 0;
    app->pDI = nullptr;
    app->pMouseDevice = app->pKeyboardDevice = nullptr;
    g_bLogEnabled = 1;
    g_bQuit = 0;
    g_pSoundManager = nullptr;
}

namespace {

// Gives null when the record cannot be allocated, so a font pointer in the application object may
// be null.
CD3DFont* NewFont(const char* face, uint32_t points) {
    CD3DFont* font = static_cast<CD3DFont*>(calloc(1, sizeof(CD3DFont)));
    return font ? CD3DFont_ctor(font, face, points, 4) : nullptr;
}

}  // namespace

void App_StartCamera(CMyD3DApplication* app, int n) {
    // The view direction is (0, -0.5, 0.866), a unit vector 30 degrees below the horizon. For n =
    // 100 the eye is (150, 25, 90) and the look-at point (150, 24.5, 90.866).
    const float c = 1.5f * (float)n, r = 0.9f * (float)n;
    const float eye[3] = {c, 25.0f, r}, at[3] = {c, 24.5f, r + 0.866f}, up[3] = {0.0f, 1.0f, 0.0f};
    memcpy(app->vStartEye, eye, sizeof eye);
    memcpy(app->vStartAt, at, sizeof at);
    memcpy(app->vUp, up, sizeof up);
    // The running camera gets the same six coordinates as the stored start position; a change to
    // one set without the other would make them disagree.
    g_fCamera0 = eye[0], g_fCamera1 = eye[1], g_fCamera2 = eye[2];
    g_fCamera3 = at[0], g_fCamera4 = at[1], g_fCamera5 = at[2];
    g_fCamera6 = 0.0f;
}

ParticleSystem* App_NewParticleHead(void) {
    ParticleSystem* head = static_cast<ParticleSystem*>(calloc(1, sizeof(ParticleSystem)));
    if (head) Part_Construct(head, 6, 1, 0xFFFFFFFFu, 0.0f, 0.0f, 0.0f);
    return head;
}

CMyD3DApplication* CMyD3DApplication_Construct(CMyD3DApplication* app) {
    // Has to come first: it clears the depth buffer, active and ready switches that are set to 1
    // further down.
    CD3DApplication_ctor(app);
    app->pVtbl = &g_vtblCMyD3DApplication;
    app->pszWindowTitle = "Game";
    app->bUseDepthBuffer = 1;
    g_bStartWindowed = 0;
    app->pFont = NewFont("Arial", 10);
    app->pFontNarrow = NewFont("Arial Narrow", 9);
    app->pParticles = App_NewParticleHead();
    app->pEffectNodes = nullptr;

    // Equals the horizontal eye to look-at distance that App_StartCamera builds in; change the two
    // together.
    app->fCameraDistance = 0.866f;
    app->fCameraStep = 0.1f;
    app->fFogStart = 15.0f;
    app->fFogEnd = 93.0f;
    app->fFogDensity = 0.023f;
    // Only the slots are made here, all null; the stage and tool records are created when a device
    // exists. The hunting model differs in getting its record at once.
    app->apConstructionModels = static_cast<Building**>(calloc(3, sizeof(Building*)));
    app->apToolModels = static_cast<Building**>(calloc(3, sizeof(Building*)));
    app->pHuntingModel = static_cast<Building*>(calloc(1, sizeof(Building)));
    if (app->pHuntingModel) Building_Init(app->pHuntingModel);
    app->nOuterVertices = 28;
    app->nOuterIndices = 78;
    app->nLandTextures = KOR_LAND_TEXTURES;
    app->nCausticTextures = 32;
    app->nSurfaceTextures = 13;
    app->fCameraSpeedStep = 0.02f;
    app->poolSystemMem = D3DPOOL_SYSTEMMEM;
    app->poolManaged = D3DPOOL_MANAGED;
    app->poolOverlay = D3DPOOL_SYSTEMMEM;
    app->poolTerrainIB = D3DPOOL_SYSTEMMEM;

    g_fEffectsViewDistance = 100.0f;
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    // A grid has one more vertex than tiles along each side: 100 tiles need 101 * 101 = 10201. The
    // map size has to be set before this line and before the start camera, which both derive from
    // it.
    app->nTerrainVertices = (g_nMapSize + 1) * (g_nMapSize + 1);
    g_fFogStart = 8.5f;
    g_nLightIdBase = 10;
    g_nNextLightId = 10;
    g_ppBuildings = nullptr;
    App_StartCamera(app, g_nMapSize);
    g_nSelectedBuilding = 0;
    g_nRenderMode = 0;
    g_nCursorMode = 0;
    g_bObjectsHW = 1;
    g_bTerrainHW = 1;
    g_tNow = sdlw_timeGetTime();
    g_bMainLight = 1;
    g_bCaustics = 1;
    g_bParticles = 1;
    g_lColonyTimeData = 0;
    g_fGeneralData1 = 0.6f;
    g_lColonyIdPostavljenih = 0;
    g_pLoans = static_cast<Loan*>(calloc(KOR_LOAN_SLOTS, sizeof(Loan)));
    // The null test lets construction go on without a loan table when the allocation fails.
    for (int i = 0; g_pLoans && i < KOR_LOAN_SLOTS; ++i) Loan_Reset(&g_pLoans[i]);
    // On the first construction the pointer is null and free does nothing; on a repeated one the
    // earlier profile record is given back.
    free(g_pPlayerProfile);
    g_pPlayerProfile = Profile_New();
    memset(g_apDockObjects, 0, sizeof g_apDockObjects);
    g_bKeepSounds = 1;

    // The 32 and 13 slots match nCausticTextures and nSurfaceTextures set above. The release loops
    // run to those counts, so a larger count without a larger array would read past its end.
    app->apCausticTextures = static_cast<IDirect3DTexture8**>(calloc(32, sizeof(IDirect3DTexture8*)));
    app->apSurfaceTextures = static_cast<IDirect3DTexture8**>(calloc(13, sizeof(IDirect3DTexture8*)));
    // The middle of the 800 by 600 creation size set by the framework defaults.
    app->nMouseX = 400;
    app->nMouseY = 300;
    app->bActive = app->bReady = 1;
    // Written before WinMain starts the logs, so the line does not survive there.
    if (g_bLogEnabled) WriteLog("Constructor - OK", 1);
    return app;
}

namespace {

void DestroyApp() {}  // the application object releases nothing at exit
// The exit hooks take no argument, so each wrapper binds one global list to its free function.
void DestroyAdvisors() { TextList_Clear(&g_Advisors); }
void DestroyComments() { TextList_Destroy(&g_SpecialComments); }
void DestroyRequests() { TextList_Destroy2(&g_SpecialRequests); }
void DestroyDisasters() { DisasterList_Free(&g_DisasterTypes); }
void DestroyMessages() { TriggerQueue_Free(&g_MessageList); }
void DestroyMissions() { MissionList_Free(&g_MissionList); }
void DestroySandboxes() { MissionList_Free(&g_SandboxList); }

}  // namespace

void zr_static_init(void) {
    Colony_Construct(&g_Colony);
    TerrainObjects_Construct(&g_TerrainObjects);
    TextList_Init(&g_Advisors);
    // Registered only after the list is initialised, so the hook cannot meet an unconstructed
    // list; the pairs below keep this order.
    zr_atexit(DestroyAdvisors);
    TextBox_TextBox(&g_SpecialComments);
    zr_atexit(DestroyComments);
    TextList_TextList(&g_SpecialRequests);
    zr_atexit(DestroyRequests);
    DisasterList_Construct(&g_DisasterTypes);
    zr_atexit(DestroyDisasters);
    TriggerQueue_TriggerQueue(&g_MessageList);
    zr_atexit(DestroyMessages);
    g_MissionList = MissionList{nullptr, nullptr};
    zr_atexit(DestroyMissions);
    g_SandboxList = MissionList{nullptr, nullptr};
    zr_atexit(DestroySandboxes);
    // Runs after the other constructors, so the defaults it writes into game globals stand over
    // anything they stored there.
    CMyD3DApplication_Construct(&g_App);
    zr_atexit(DestroyApp);
}
