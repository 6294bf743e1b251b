// Sandbox options: the choices a sandbox game is made from, and the queries through
// which map generation and the layered terrain read the running game's values.
#pragma once

#include <cstdint>

// --- kor_sandbox_queries.cpp: queries on the running game's values ---
// 1 only when a layered terrain model (1..12) is chosen and the map edge is "full";
// else 0 (a level border).
int KorSandbox_TerrainEdge(void);
// The chosen relief 0..4; 2 while the relief is left at its preset.
int KorSandbox_TerrainRelief(void);
// When a layered terrain model (1..12) is chosen: stores the model, the relief (2 at
// its preset) and the map seed through the pointers that are not null and returns 1;
// else returns 0 and stores nothing.
int KorSandbox_TerrainModel(int* pModel, int* pRelief, uint32_t* pSeed);

// --- kor_sandbox_settings.cpp: the thirteen string settings, each "preset" (the
// scenario's value; for the seed "random") or a value ---
// Registers the 13 sandbox settings.
void KorSandbox_RegisterSettings(void);
