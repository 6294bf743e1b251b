// The application's globals that the other subsystems read.
#include "app/object/app_globals.h"
#include "app/object/app_object.h"


DWORD g_tNow = 0;
int g_tBucketTick = 0;
int g_nScreenWidth = 640;
int g_nScreenHeight = 480;
int g_nPolyCount = 0;
BOOL g_bQuit = 0;
D3DMATERIAL8 g_mtrlDefault = {};
HWND g_hMCIWnd = nullptr;
IDirect3DTexture8* g_apSkillLevelTex[10] = {};
float g_fFogStart = 8.5f;
BOOL g_bKeepSounds = 1;
BOOL g_bStartWindowed = 0;
