// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"


void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }

void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont) {
    (void)store, (void)ppDevice, (void)ppFont;
}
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

void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
