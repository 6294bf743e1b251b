// Ground shading: slope light, caustic weighting and rock and silt layers, and their settings.
#pragma once

// --- kor_ground_settings.cpp ---
// Registers the three ground shading settings.
void KorGround_RegisterSettings(void);

// --- kor_ground_terrain.cpp: what the terrain mesh asks ---
// 1 when the terrain is shaded by the true slope of its height field, else 0.
int KorGround_TrueShading(void);
// The terrain's heights changed: the map part of the ground weights is stale.
void KorGround_TerrainChanged(void);
// The unit normal at corner (row, col) of an n by n grid of heights 3 units apart,
// into out[3]: central differences, one-sided at the grid's edge, flat for n < 2.
void KorGround_Normal(const float* heights, int n, int row, int col, float* out);
