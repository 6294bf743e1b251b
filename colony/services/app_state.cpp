// The application object and the state the application, the interface and the
// model share.
#include "colony/services/app_state.h"

#include "app/object/app_object.h"

CMyD3DApplication g_App;

int g_nGameCommand = 0;
BOOL g_bMainLight = 1;
float g_fGeneralData1 = 0.6f;
int g_nCausticFrame = 0;
int g_nRenderMode = 0;
int g_nPolyCount = 0;
int g_nLightIdBase = 10;
int g_nMissionWarnings = 0;
int g_nCheatCodeMoney = 0;
int g_nCheatCodeDisasters = 0;
int g_nKorZoomSpeed = 100;

int g_nScreenWidth = 640;
int g_nScreenHeight = 480;
BOOL g_bQuit = 0;
HWND g_hMCIWnd = nullptr;
IDirect3DTexture8* g_apSkillLevelTex[10] = {};

int g_bAtMainMenu = 1;  // the program starts at the main menu
int g_bTextInput = 0;
char g_szSaveName[256] = "";
