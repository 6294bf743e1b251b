// Saved games (".sav" in "save_game") and mission start files (".msf" in "missions"):
// one text format of bracketed keys, written in a fixed order, read by key.
#pragma once

#include <cstdio>

#include "colony/saves/save_ext.h"

struct CMyD3DApplication;
struct MapTile;

#define KOR_SAVE_FORMAT 2       // the [SAVE_FORMAT] written
#define KOR_SAVE_MAP_MIN 21     // map sizes a file may give
#define KOR_SAVE_MAP_MAX 254

// --- save_write.cpp ---
// Writes the game (kind 0, into the user's "save_game") or the mission start file
// (kind 1, into the user's "missions") under name, which carries its extension,
// through a safe file: an old file is replaced only by a complete new one. 1 on
// success; 0 for a refused name (see KorSave_NameOk), when the file cannot be opened
// or when writing or closing fails (the old file then stays whole).
int SaveFile_Write(CMyD3DApplication* app, const char* name, int kind);

// --- save_read.cpp ---
// Reads a file of that kind into the game. A file that is not complete (no end key,
// no valid [MAP_SIZE] before it, a second [MAP_SIZE], a block passed over that lacks
// its closing key, lines ended by carriage returns alone) or cannot be opened is
// refused with 0 before anything changes. 1 when the end key was reached; 0 when memory ran out on the way
// (the map then matches what was read, and what depends on it is rebuilt).
int SaveFile_Read(CMyD3DApplication* app, const char* name, int kind);
// The [SAVE_FORMAT] of the last read, 1 when the file had none.
int SaveFile_FormatRead(void);

// --- save_check.cpp ---
// 1 a complete file; 0 no name, a refused name or a file that cannot be opened; -1
// no "[END_SAVE_MISSION]"; -2 map data before a valid [MAP_SIZE], a [MAP_SIZE] that
// cannot be read or lies outside 21..254, a second [MAP_SIZE], or the end key without
// a [MAP_SIZE]; -3 an extension block, an object record or the block of a building
// type no one has without its closing key, or lines ended by carriage returns alone.
int SaveFile_Check(const char* name, int kind);

// --- save_tiles.cpp ---
// Writes the 26 values of one tile kept for the upper tube layer, without keys; 1,
// or negative when writing failed. Nothing (0) for null.
int SaveFile_WriteTileFields(FILE* f, const MapTile* tile);
// Reads what SaveFile_WriteTileFields wrote into the tile (negative sign and night
// frames and info texts become 0; nBuilding is left to the caller); 0 when any value
// cannot be read (the values before it are kept), 1 otherwise.
int SaveFile_ReadTileFields(FILE* f, MapTile* tile);

// --- save_names.cpp ---
// 1 when name may name a file inside the save folders: not null or empty, no "/",
// "\\" or ":", no "..", no control character; 0 otherwise.
int KorSave_NameOk(const char* name);

// --- find_building.cpp ---
// Index in g_ppBuildings of the first type with that [ID]; -1 when none.
int FindBuildingById(int id);

// --- mat_multiply.cpp ---
// out = a x b for 4 by 4 row-major float matrices; out may be a or b.
void MatMultiply(float* out, const float* a, const float* b);

// --- map_reset.cpp ---
// Empties the map of buildings: frees the upper tube layer, empties every building
// type's list of placed instances, sets the light counter back to its base and fully
// resets every tile of every existing row of the ground grid.
void Map_ResetBuildings(void);
