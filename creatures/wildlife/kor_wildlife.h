// The wildlife rules of a new sandbox game: how many animals and decor of each group.
#pragma once

#include <cstdint>

struct TerrainObject;
struct TerrainObjects;

// The ground that decor is placed on: its height and a steepness at a world point.
struct TerrainObjectsGround {
    float (*pfnHeight)(void* user, float x, float z);
    float (*pfnSlope)(void* user, float x, float z);
    void* pUser;
};

// --- kor_wildlife_settings.cpp ---
// Registers the nine wildlife settings.
void KorWildlife_RegisterSettings(void);
// The active wildlife rules of a new game: the settings' for a sandbox (1), none for a
// mission (0).
void KorWildlife_StartNewGame(int sandbox);

// --- kor_wildlife_outer.cpp ---
// The running game's wildlife rules (ten ints: eight group percentages, the area now,
// the preset area); null while the rules are the defaults.
const int* KorWildlife_Rules(void);
// Fills objects (records not linked into any list) and matrices (16 floats each) with
// decor for the ring of band tiles around a map of mapSize tiles, at most capacity;
// returns how many it placed, 0 for a null store, ground or objects, a map of 1 tile
// or less, or a band of 4 or less.
int TerrainObjects_MakeOuter(TerrainObjects* store, const int* rules, int depth, int mapSize, int band, uint32_t seed,
                             const TerrainObjectsGround* ground, TerrainObject* objects, float* matrices,
                             int capacity);
