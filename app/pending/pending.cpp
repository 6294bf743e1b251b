// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void KorMissions_LoadFragments(void) {}

void CMyD3DApplication_DrawBuildingInstance(CMyD3DApplication* app, int type, const BuildingPosition* pos,
                                            MapTile* tile, const float* look) {
    (void)app, (void)type, (void)pos, (void)tile, (void)look;
}
void CMyD3DApplication_DrawAnimatedBuildings(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_DrawSigns(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_DrawBuildings(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_DrawSecondSigns(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_DrawToolCursor(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_DrawCursor(CMyD3DApplication* app) { (void)app; }

BOOL g_bRefreshEffects = 0;
int g_nDebugTreasure = 0;
int g_nDebugDockObject = 0;
