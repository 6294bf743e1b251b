// The interface's globals that the frame loop reads, and the menu engine's own.
#include "ui/menu/menu.h"

int g_nMenuItems = 0;
MenuTexture* g_pMenuTextures = nullptr;
int g_nMenuTextures = 0;
CMenu* g_pFocusMenu = nullptr;
int g_nActiveMenuId = -1;
CButton* g_pHotButton = nullptr;
char g_szTooltip[512] = "";
char g_szListTitle[288] = "";
IDirect3DVertexBuffer8* g_pMenuVB = nullptr;
BOOL g_bSummaryShown = 0;
DWORD g_tLastRepeat = 0;

int g_nSelectedResearch = -1;
int g_nSelectedPersonnel = -1;
int g_bLoadFromMainMenu = 0;
int g_bAllButtonsClickable = 0;
int g_bMenuEditMode = 0;
