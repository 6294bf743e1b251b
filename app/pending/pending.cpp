// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void KorMissions_LoadFragments(void) {}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }
