// The layered branch of new-map generation: map types 101..112 take their levels
// from the layered terrain models 1..12.
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/terrain/kor_terrain.h"

int KorMapgen_FillLayered(uint32_t seed, int type) {
  if (type < 101 || type > 112) return 0;
  KorTerrainParams p = {seed, type - 100, KorSandbox_TerrainRelief(), g_nMapSize,
                        KorSandbox_TerrainEdge(), 0.0f};
  KorTerrain_Fill(&p);
  return 1;
}
