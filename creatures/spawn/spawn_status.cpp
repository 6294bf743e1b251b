// Whether the colony's moods suit a type: the test that swaps objects to variants.
#include "colony/economy/colony.h"
#include "creatures/spawn/spawn_local.h"

namespace {

// The window is half-open: with {0, 50}, 0 and 49.9 pass but 50 does not, and a window whose two
// bounds are equal admits nothing.
bool InWindow(const int* window, float value) {
    return (float)window[0] <= value && value < (float)window[1];
}

}  // namespace

bool Spawn_ColonyAdmits(const TerrainObjectType* type) {
    return InWindow(type->anEnvironment, g_ColonyStats.fEnvironment) &&
           InWindow(type->anAttraction, g_ColonyStats.fAttraction) && InWindow(type->anMorale, g_ColonyStats.fMorale);
}

int TerrainObjects_TypeStatus(const TerrainObjects* store, int typeIndex) {
    if (!store || typeIndex < 0 || typeIndex >= store->nTypes) return -1;
    const TerrainObjectType* type = store->ppTypes[typeIndex];
    // Answered before the moods are looked at, so a 2 says nothing about the windows.
    if (type->bRandomMae) return 2;
    return Spawn_ColonyAdmits(type) ? 1 : 0;
}
