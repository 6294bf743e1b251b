// The wildlife rules and the decor of the land beyond the map edge. Until the
// population rules are built no game has rules of its own and no decor is placed.
#include "creatures/wildlife/kor_wildlife.h"

const int* KorWildlife_Rules(void) { return nullptr; }

int TerrainObjects_MakeOuter(TerrainObjects* store, const int* rules, int depth, int mapSize, int band, uint32_t seed,
                             const TerrainObjectsGround* ground, TerrainObject* objects, float* matrices,
                             int capacity) {
    (void)store, (void)rules, (void)depth, (void)mapSize, (void)band, (void)seed;
    (void)ground, (void)objects, (void)matrices, (void)capacity;
    return 0;
}
