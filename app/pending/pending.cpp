// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"
#include "creatures/wildlife/kor_wildlife.h"

void KorOptions_Install(CMenu** menus) { (void)menus; }
int KorOptions_TakeApply(void) { return 0; }
void KorMissions_LoadFragments(void) {}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }

void TerrainObjects_PopulateMap(TerrainObjects* store) { (void)store; }
void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont) {
    (void)store, (void)ppDevice, (void)ppFont;
}
void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which) {
    (void)store, (void)object, (void)dx, (void)dy, (void)dz, (void)which;
}

void Buildings_ReleaseDeviceObjects(void) {}

// The wildlife rules of a new game (declared with the wildlife settings): the defaults stay.
void KorWildlife_StartNewGame(int sandbox) { (void)sandbox; }
