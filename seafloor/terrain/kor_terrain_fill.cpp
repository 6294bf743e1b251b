// The layered terrain on the map grid: filling every tile's level, and the record of
// the current sandbox choices for the land beyond the map.
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/terrain/terrain_local.h"

void KorTerrain_Fill(const KorTerrainParams* p) {
  if (!kor_fx::params_valid(p) || g_ppMapRows == nullptr || g_nMapSize <= 0) return;
  const int n = g_nMapSize;
  for (int i = 0; i < n; ++i) {
    MapTile* row = g_ppMapRows[i];
    if (row == nullptr) continue;
    for (int j = 0; j < n; ++j) {
      bool border = i == 0 || j == 0 || i == n - 1 || j == n - 1;
      row[j].nHeight = (p->edge == 0 && border) ? 0 : KorTerrain_Level(p, i, j);
    }
  }
}

int KorTerrain_Current(KorTerrainParams* p) {
  if (p == nullptr) return 0;
  int model = 0, relief = 0;
  uint32_t seed = 0;
  if (!KorSandbox_TerrainModel(&model, &relief, &seed)) return 0;
  p->seed = seed;
  p->model = model;
  p->relief = relief;
  p->size = g_nMapSize;
  p->edge = KorSandbox_TerrainEdge();
  return 1;
}
