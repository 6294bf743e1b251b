// The map tool's state, read by the model without the interface's headers.
#include "colony/tools/tool_state.h"

int g_nCursorMode = 0;
int g_nSelectedBuilding = 0;
int g_nPrevSelectedBuilding = 0;
int g_nPlaceRotation = 0;
int g_nSelectedTreasure = -1;
int g_bInteriorView = 0;
int g_bShowGrid = 0;
