// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which) {
    (void)store, (void)object, (void)dx, (void)dy, (void)dz, (void)which;
}

void Buildings_ReleaseDeviceObjects(void) {}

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
