// The layered terrain generator: twelve terrain models for sandbox maps, each a pure
// function of a small parameter record and the tile, in exact fixed-point arithmetic,
// so one record gives the same map on every machine and build.
#pragma once

#include <cstdint>

// The generator's input, filled by the caller and only read here.
// Valid when 1 <= model <= 12, 0 <= relief <= 4, size >= 3 and 0 <= edge <= 1.
struct KorTerrainParams {
  uint32_t seed;  // every random choice and noise lattice derives from it
  int model;      // 1 rolling, 2 ridges, 3 basins, 4 mesas, 5 mixed, 6 canyons, 7 rift,
                  // 8 vents, 9 sand waves, 10 caldera, 11 banks, 12 escarpment
  int relief;     // 0 flat .. 4 extreme (35, 65, 100, 140, 180 percent)
  int size;       // side N of the map in tiles
  int edge;       // 0 level border, 1 shape to the edge with a dip outside
  float cap;      // highest height in levels the outer land lets through
};

// --- kor_terrain.cpp: heights ---
// The level of tile (row, col), rounded to the nearest whole level (halves up);
// 0 for a null or invalid record.
int KorTerrain_Level(const KorTerrainParams* p, int row, int col);
// The height in levels at tile coordinates u (rows) and v (columns), which may lie
// outside the map, never above cap; 0.0 for a null or invalid record. Points further
// than 64 map sides from the map are taken at that distance.
float KorTerrain_OuterHeight(const KorTerrainParams* p, float u, float v, float cap);
// As KorTerrain_OuterHeight without the cap.
float KorTerrain_Height(const KorTerrainParams* p, float u, float v);

// --- kor_terrain_fill.cpp: the map grid ---
// Writes the level of every tile of g_ppMapRows, g_nMapSize a side (edge 0: the
// outermost ring 0); the heights follow p->size, which callers set equal. Does
// nothing for a null or invalid record or when no grid exists; skips null rows.
void KorTerrain_Fill(const KorTerrainParams* p);
// Fills seed, model, relief, size (g_nMapSize) and edge from the current sandbox
// choices and returns 1; returns 0 and leaves *p untouched when p is null or no
// layered model is chosen. cap is never written.
int KorTerrain_Current(KorTerrainParams* p);

// --- kor_mapgen_layered.cpp: new maps ---
// The layered branch of new-map generation: for map types 101..112 fills the grid
// with model type - 100 of this seed, the sandbox's relief and edge and the current
// map size, and returns 1; any other type returns 0 and changes nothing.
int KorMapgen_FillLayered(uint32_t seed, int type);
