// The entry points through which the object code reaches the colony, the sea floor
// and the device without an application argument.
#pragma once

#include <cstdint>

// --- game_services.cpp ---
// Spawns an effect at a point: kind 2 "shine", 8 "bubble2", 9 "smoke" particles,
// 7 and 10 explosion billboards (scale 0.1..5).
void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale);
// The lowest of the tile's four corner heights; 0 without a map.
float Game_TileMinHeight(int row, int col);
// Switches one device light on or off.
void Game_LightEnable(int light, uint8_t on);
