// The current map: its grid, its sea surface, depth and look.
#include "seafloor/map/map_tile.h"

int g_nMapSize = KOR_MAP_SIZE_DEFAULT;
MapTile** g_ppMapRows = nullptr;
float g_fKorSeaLevel = 50.0f;
int g_nMapDepth = 50;
DWORD g_dwFogColor = 0;
char g_szLandTextures[128] = "";
char g_szSurfaceTextures[128] = "";
char g_szCausticTextures[128] = "";
float g_fTerrainLowerCost = 250.0f;
