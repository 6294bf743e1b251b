// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

#include <cstring>

void KorOptions_Install(CMenu** menus) { (void)menus; }
int KorOptions_TakeApply(void) { return 0; }
void KorMissions_LoadFragments(void) {}

void DisasterList_Construct(DisasterList* list) {
    if (list) memset(list, 0, sizeof *list);
}
void DisasterList_Free(DisasterList* list) {
    DisasterList_StopAll(list);
    DisasterList_FreeTypes(list);
}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }
