// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }

void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont) {
    (void)store, (void)ppDevice, (void)ppFont;
}

void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
