// The entry points through which the object code reaches the colony, the sea floor
// and the device without an application argument.
#pragma once

#include <cstdint>

struct Modifier;

// --- game_services.cpp ---
// Spawns an effect at a point: kind 2 "shine", 8 "bubble2", 9 "smoke" particles,
// 7 and 10 explosion billboards (scale 0.1..5).
void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale);
// The lowest of the tile's four corner heights; 0 without a map.
float Game_TileMinHeight(int row, int col);
// Switches one device light on or off.
void Game_LightEnable(int light, uint8_t on);
// Fills an effect vertex of eight floats: the position, the normal, then tu and tv.
void Vertex_Construct(float* vertex, const float* position, const float* normal, float tu, float tv);

// --- game_modifier.cpp ---
// Applies the modifier once (factor 1) to the colony; 1, or 0 for null.
int Game_ApplyModifier(const Modifier* m);

// --- game_destroy_random.cpp ---
// Destroys one placed instance, chosen at random, of the building type with that id.
// (Until destruction is built, nothing is destroyed.)
void Game_DestroyRandomBuilding(int32_t id);

// --- game_start_disaster.cpp ---
// Starts the disaster with that code; 1 when one started. (Until disasters start,
// none does: 0.)
int Game_StartDisaster(const char* code);
