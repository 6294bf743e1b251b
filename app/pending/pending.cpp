// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void KorMissions_LoadFragments(void) {}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }

void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ) {
    (void)store, (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
}
void TerrainObjects_LoadTypeModels(TerrainObjects* store, int type) { (void)store, (void)type; }

BOOL g_bRefreshEffects = 0;
int g_nDebugTreasure = 0;
int g_nDebugDockObject = 0;
