// The application's globals that the other subsystems read.
#include "app/object/app_globals.h"
#include "app/object/app_object.h"

CMyD3DApplication g_App;

DWORD g_tNow = 0;
int g_tBucketTick = 0;
int g_nGameCommand = 0;
int g_nScreenWidth = 640;
int g_nScreenHeight = 480;
BOOL g_bMainLight = 1;
float g_fGeneralData1 = 0.6f;
int g_nCausticFrame = 0;
int g_nRenderMode = 0;
int g_nPolyCount = 0;
int g_nLightIdBase = 10;
BOOL g_bQuit = 0;
int g_nMissionWarnings = 0;
int g_nCheatCodeMoney = 0;
int g_nCheatCodeDisasters = 0;
D3DMATERIAL8 g_mtrlDefault = {};
HWND g_hMCIWnd = nullptr;
IDirect3DTexture8* g_apSkillLevelTex[10] = {};
float g_fFogStart = 8.5f;
BOOL g_bKeepSounds = 1;
BOOL g_bStartWindowed = 0;
