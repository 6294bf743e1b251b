// The application object: the framework's state (window, Direct3D, adapters, input)
// followed by the game's (fonts, menus, matrices, terrain buffers, lights, camera),
// with its table of operations in slot order.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "platform/win32.h"
#include "seafloor/map/map_tile.h"  // aTerrainIndexLists holds TerrainIndexList by value

struct IDirectInput8A;
struct IDirectInputDevice8A;
struct D3DXVECTOR3;
struct CD3DFont;
struct CMenu;
struct ParticleSystem;
struct EffectNode;
struct Building;

#define KOR_MAX_ADAPTERS 10
#define KOR_MAX_DEVICES 5
#define KOR_MAX_MODES 150
#define KOR_LAND_TEXTURES 17
#define KOR_CAMERA_CHANNELS 10  // pan left, right, forward, back, rise, sink, turn left,
                                // turn right, zoom out, zoom in

// One accepted display mode of a device.
struct ModeRecord {
    uint32_t dwWidth;
    uint32_t dwHeight;
    D3DFORMAT format;
    uint32_t dwBehavior;           // 0x20 software, 0x40 hardware, 0x80 mixed, 0x10 pure
    D3DFORMAT depthStencilFormat;
};

// One accepted device type of an adapter.
struct DeviceRecord {
    D3DDEVTYPE deviceType;         // 1 HAL, 2 REF
    D3DCAPS8 caps;
    const char* pszDescription;    // "HAL" or "REF"
    BOOL bCanRenderWindowed;
    uint32_t nModes;               // at most KOR_MAX_MODES
    ModeRecord aModes[KOR_MAX_MODES];
    uint32_t nCurrentMode;
    BOOL bWindowed;
    D3DMULTISAMPLE_TYPE multiSampleType;
};

struct AdapterRecord {
    D3DADAPTER_IDENTIFIER8 identifier;
    D3DDISPLAYMODE desktopMode;
    uint32_t nDevices;             // 0 to 2
    DeviceRecord aDevices[KOR_MAX_DEVICES];
    uint32_t nCurrentDevice;
};

struct CMyD3DApplication;

// The table of operations, in slot order.
struct CMyD3DApplicationVtbl {
    HRESULT (*AdjustWindowForChange)(CMyD3DApplication* app);
    HRESULT (*ConfirmDevice)(CMyD3DApplication* app, D3DCAPS8* caps, DWORD behavior, D3DFORMAT format);
    HRESULT (*OneTimeSceneInit)(CMyD3DApplication* app);
    HRESULT (*InitDeviceObjects)(CMyD3DApplication* app);
    HRESULT (*RestoreDeviceObjects)(CMyD3DApplication* app);
    HRESULT (*FrameMove)(CMyD3DApplication* app);
    HRESULT (*Render)(CMyD3DApplication* app);
    HRESULT (*InvalidateDeviceObjects)(CMyD3DApplication* app);
    HRESULT (*DeleteDeviceObjects)(CMyD3DApplication* app);
    HRESULT (*FinalCleanup)(CMyD3DApplication* app);
    HRESULT (*Create)(CMyD3DApplication* app, HINSTANCE instance);
    INT (*Run)(CMyD3DApplication* app);
    LRESULT (*MsgProc)(CMyD3DApplication* app, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void (*Pause)(CMyD3DApplication* app, BOOL pause);
};

// The one application object, g_App. Every pointer starts null and is released and
// nulled by its owner; each count is 0 while its array is null.
struct CMyD3DApplication {
    const CMyD3DApplicationVtbl* pVtbl;
    // The framework.
    AdapterRecord aAdapters[KOR_MAX_ADAPTERS];
    uint32_t nAdapters;
    uint32_t nCurrentAdapter;
    BOOL bWindowed;
    BOOL bActive;                  // the main loop polls instead of waiting
    BOOL bReady;                   // frames may be rendered
    BOOL bFrameMoving;
    BOOL bSingleStep;
    D3DPRESENT_PARAMETERS d3dpp;
    HWND hWnd;
    HWND hWndFocus;
    IDirect3D8* pD3D;
    IDirect3DDevice8* pd3dDevice;
    D3DCAPS8 d3dCaps;
    D3DSURFACE_DESC d3dsdBackBuffer;  // its width and height are the render size
    uint32_t dwBehaviorFlags;      // 0x20 software, 0x40 hardware, 0x80 mixed
    uint32_t dwWindowStyle;
    RECT rcWindowBounds;
    RECT rcWindowClient;
    IDirectInput8A* pDI;
    IDirectInputDevice8A* pMouseDevice;
    IDirectInputDevice8A* pKeyboardDevice;
    uint8_t abKeyState[256];       // by scan code, bit 7 down
    uint32_t adwKeyTime[256];      // ms of the last accepted press
    int32_t nScreenWidth;
    int32_t nScreenHeight;
    int32_t nScreenBpp;            // 16 or 32
    int32_t nMouseX, nMouseY;      // cursor in pixels, inside the screen
    int32_t nWheelSum;             // wheel movement summed while the right button is up
    int32_t nMouseDX, nMouseDY;    // deltas of the last read
    int32_t nZoomAmount;           // |wheel delta| of the last read
    int32_t nMouseDirX, nMouseDirY;  // -sign(dx) and sign(dy) of the last read
    BOOL bLeftClick, bLeftDown, bRightDown, bMiddleClick, bMiddleDown;  // a click is a release
    int32_t nWheelDir;             // 1, -1, or 0 after a read without wheel movement
    float fFPS;
    char szDeviceStats[90];
    char szFrameStats[42];
    const char* pszWindowTitle;    // caption of message boxes
    BOOL bUseDepthBuffer;
    uint32_t dwMinDepthBits;
    uint32_t dwMinStencilBits;
    uint32_t dwCreationWidth;
    uint32_t dwCreationHeight;
    // The game.
    CD3DFont* pFont;               // "Arial", 10 points
    CD3DFont* pFontNarrow;         // "Arial Narrow", 9 points
    CMenu* pMenus;                 // head of the list of all menus
    ParticleSystem* pParticles;    // head of the particle systems (a kind-6 system)
    EffectNode* pEffectNodes;
    D3DMATRIX matWorld, matView, matProj;
    float fCameraDistance;         // horizontal eye to look-at
    int32_t nMapRichness;
    int32_t nMapType;              // map type of the last generation (1 hills, 101..112 layered)
    float fCameraStep;
    float fFogStart, fFogEnd, fFogDensity;
    int32_t nPaintTexture;
    int32_t nTileCorner;           // 1..4 highlighted, 0 the whole tile
    Building** apConstructionModels;  // 3 construction stages
    Building** apToolModels;       // raise, lower, demolish
    Building* pHuntingModel;
    IDirect3DTexture8* apLandTextures[KOR_LAND_TEXTURES];
    IDirect3DTexture8** apCausticTextures;  // nCausticTextures entries
    IDirect3DVertexBuffer8* pTerrainVB;
    IDirect3DVertexBuffer8* pTerrainHWVB;
    IDirect3DVertexBuffer8* pTerrainProcessedVB;
    IDirect3DVertexBuffer8* pCausticUVVB;
    IDirect3DIndexBuffer8* apLandIB[KOR_LAND_TEXTURES];
    IDirect3DVertexBuffer8* pOuterVB;
    IDirect3DIndexBuffer8* pOuterIB;
    IDirect3DIndexBuffer8* pGridIB;
    int32_t nTerrainVertices;      // (g_nMapSize + 1) squared
    int32_t nOuterVertices;        // 28
    int32_t nOuterIndices;         // 78
    uint32_t dwTerrainShader;
    uint32_t dwTweenShader;
    IDirect3DVertexBuffer8* pBoxVB;
    IDirect3DIndexBuffer8* pBoxIB;
    IDirect3DVertexBuffer8* pEffectVB;
    IDirect3DIndexBuffer8* pEffectIB;
    IDirect3DTexture8** apExplosionFrames;
    IDirect3DTexture8** apAirExplosionFrames;
    int32_t nExplosionFrames;
    int32_t nAirExplosionFrames;
    TerrainIndexList aTerrainIndexLists[KOR_LAND_TEXTURES];
    TerrainVertex* pTerrainVertices;
    IDirect3DTexture8* pCursorTexture;      // "mouse.bmp"
    IDirect3DTexture8** apSurfaceTextures;  // nSurfaceTextures entries
    IDirect3DVertexBuffer8* pScreenQuadVB;
    float vStartEye[3], vStartAt[3], vUp[3];
    D3DLIGHT8 sunLight, spotLight;
    D3DMATERIAL8 mtrlInactive, mtrlInactiveNoSupply;
    int32_t nLandTextures;         // 17
    int32_t nCausticTextures;      // 32
    int32_t nSurfaceTextures;      // 13
    float afCameraSpeed[KOR_CAMERA_CHANNELS];
    float fCameraSpeedStep;        // 0.02
    float afCameraHeld[KOR_CAMERA_CHANNELS];
    float fCameraAnyHeld;
    int32_t nPanDirX;              // last sideways pan: 1 left, 2 right
    int32_t nPanDirZ;              // last pan along the heading: 3 forward, 4 back
    float fPickX, fPickZ;          // world x and z of the last picked point
    float fCausticPhase;
    D3DPOOL poolSystemMem, poolManaged, poolOverlay, poolTerrainIB;
};

extern CMyD3DApplication g_App;
extern const CMyD3DApplicationVtbl g_vtblCMyD3DApplication;

// --- app_construct.cpp ---
// The camera of a new game over a map of n tiles a side: eye (1.5n, 25, 0.9n), look-at
// 0.866 further along +z and 0.5 lower, heading 0, the same into vStartEye and
// vStartAt, and vUp (0, 1, 0).
void App_StartCamera(CMyD3DApplication* app, int n);
// The framework's defaults; makes app the object WndProc forwards to.
void CD3DApplication_ctor(CMyD3DApplication* app);
// The whole object's defaults and the game globals a first start needs; allocates
// the fonts, the particle list head, the model and frame arrays and a "Player"
// profile. Returns app.
CMyD3DApplication* CMyD3DApplication_Construct(CMyD3DApplication* app);
// A new head of the particle-system list (kind 6, one particle, white, at the
// origin); null when out of memory.
ParticleSystem* App_NewParticleHead(void);
// Constructs the game's global objects in order, the application object last, and
// registers the exit-time frees of all but the colony record and the object store.
void zr_static_init(void);

// --- app_scene.cpp ---
// Slot 2: a new game, then the type tables, building types, menus with the options
// screen, object types, particles, text lists and missions, each step noted in
// "launch.log". 0; E_OUTOFMEMORY when the caustic frame array is missing.
HRESULT CMyD3DApplication_OneTimeSceneInit(CMyD3DApplication* app);
// Slot 9: saves the menu layout and frees every table, list and map in a fixed
// order, each step noted in "exit.log". 0. Everything freed is left null or empty.
HRESULT CMyD3DApplication_FinalCleanup(CMyD3DApplication* app);

// --- app_free_map.cpp ---
// Frees the map before another replaces it: lights off, grid, terrain buffers,
// textures, effects and particle systems (a new list head is made), noting "om1" to
// "om15" in "launch.log". Safe to call again on a freed map.
void CMyD3DApplication_FreeMap(CMyD3DApplication* app);

// --- seafloor/map/map_lights.cpp ---
// Switches the device light of every map tile that has a light record and a light
// index of at least g_nLightIdBase on or off; nothing without a map or a device.
void CMyD3DApplication_EnableMapLights(CMyD3DApplication* app, BOOL on);

// --- seafloor/map/map_lights.cpp ---
// LightEnable on the device with the same index and switch; D3DERR_INVALIDCALL
// without a device.
HRESULT CMyD3DApplication_LightEnable(CMyD3DApplication* app, DWORD index, BOOL on);

// --- dx_util.cpp: the point transform ---
// out = (x, y, z, 1) times m divided by its w (row vectors). E_INVALIDARG, out left
// as it is, when |w| < 1e-6 or an argument is null; else 0.
HRESULT D3DUtil_TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* in, const D3DMATRIX* m);
// The same transform: 1 when out was written, 0 when w was too small.
int D3DUtil_TransformCoordNoCheck(D3DXVECTOR3* out, const D3DXVECTOR3* in, const D3DMATRIX* m);
