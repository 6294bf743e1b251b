// The per-tick update of the objects of one list.
#pragma once

#include "creatures/store/terrain_objects.h"

// --- object_update.cpp ---
// Moves, animates and runs the behaviour of every object of the bucket's list.
void TerrainObjects_UpdateBucket(TerrainObjects* store, int bucket, IDirect3DDevice8** ppDevice);
