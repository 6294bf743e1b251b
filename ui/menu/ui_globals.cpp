// The interface's globals that the frame loop, the map tools and the colony read.
#include "ui/menu/menu.h"

int g_bAtMainMenu = 0;
int g_bTextInput = 0;
char g_szSaveName[256] = "";
int g_nCursorMode = 0;
int g_nSelectedBuilding = 0;
int g_bInteriorView = 0;
int g_bLoadFromMainMenu = 0;
int g_bAllButtonsClickable = 0;
int g_bMenuEditMode = 0;
int g_bShowGrid = 0;
