// The entry points through which the object code, the scripts, the answers to
// messages and the menus reach the colony, the sea floor and the device without an
// application argument: each works on the one application object g_App (or the
// disaster list g_DisasterTypes).
#pragma once

#include <cstdint>

struct Modifier;
struct TerrainVertex;

// --- game_services.cpp ---
// Destroys the ground building covering the tile (no refund); nothing off the map or
// on an empty tile.
void Game_DestroyBuildingAt(int row, int col);
// Destroys one placed instance, picked with one draw, of the type with that [ID], on
// its own layer; nothing (no draw) for an unknown id or a type without instances.
void Game_DestroyRandomBuilding(int32_t buildingId);
// Starts the disaster with that code now; 1 when one was started, else 0.
int Game_StartDisaster(const char* code);
// Applies the modifier once (factor 1); 1 when there was one, 0 for null.
int Game_ApplyModifier(const Modifier* modifier);
// Spawns an effect at a point: kind 2 "shine", 8 "bubble2", 9 "smoke" particles,
// 7 and 10 explosion billboards (scale 0.1..5).
void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale);
// Tile levels and normals again from the terrain vertices.
void Game_UpdateTerrainNormals(void);
// Copies the terrain vertices into the device buffers.
void Game_FillTerrainBuffers(void);
// The (N + 1) x (N + 1) terrain vertices, row-major; null without a map.
TerrainVertex* Game_TerrainVertices(void);
// The lowest of the tile's four corner heights; 0 off the map or without vertices.
float Game_TileMinHeight(int row, int col);
// Switches one device light on or off; nothing without a device.
void Game_LightEnable(int light, uint8_t on);
// Lowers the tile by the terrain tool's mode (5: its highest corner, free and silent)
// for rows and columns 2 .. N - 3 only; elsewhere nothing.
void Game_LowerTerrain(int row, int col, int mode);
// Fills an effect vertex of eight floats: the position, the normal, then tu and tv.
// Nothing for a null argument.
void Vertex_Construct(float* vertex, const float* position, const float* normal, float tu, float tv);

// --- game_raise_terrain.cpp ---
// Bends the sea floor at tile (row, col), for rows and columns 2 .. N - 3 only: every
// building of the 3 x 3 block around it is destroyed (both layers), the buildings and
// objects the change would tilt are cleared, then all four corners (corner 0) or one
// (1 (row, col), 2 (row + 1, col), 3 (row + 1, col + 1), 4 (row, col + 1); any other
// value none) move by levels x 1.6. Tile levels are left for the caller to rebuild.
// 1 when done; 0 (nothing changed) outside those tiles or with null vertices.
int Game_RaiseTerrain(TerrainVertex* vertices, int row, int col, int corner, int levels);
