// A colony in memory for the tests and benchmarks of the colony rules: a map of N by
// N tiles with deposits, building types with placed instances, goods, treasures,
// weapons and loans, on the real globals. g_tNow, the rules switch and the game
// generator are the real globals too: set them directly (KorTestColony_Begin starts
// them at 0, "original" and seed 1).
#pragma once

#include <string>
#include <vector>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "seafloor/map/map_tile.h"

struct CMyD3DApplication;

#define KOR_TEST_MAP_SIZE 21

// Clears every colony global (record, figures, money, calendar, events, mission,
// placement and group counters),
// gives four fresh loan slots, day 0 at day length 1500, g_tNow 0, the original
// rules and seed 1. Frees whatever an earlier colony left.
void KorTestColony_Begin(void);
// Ends the running disasters; frees the map, types, goods, treasures, weapons, loans
// and queued events.
void KorTestColony_End(void);
// Frees what a load replaces, as the frame update does before one: the objects, the
// app's index lists, the missions, and the message lists, whose counts start over.
void KorTestColony_ClearForLoad(CMyD3DApplication* app);

// Goods and treasure records (add them before the map: each tile gets one deposit
// per goods type). Return the new index.
int KorTestColony_AddGoods(const char* name, float price, int mined);
int KorTestColony_AddTreasure(const char* name, float price);
int KorTestColony_AddWeapon(const char* name, int32_t stock, float growth, float growthPercent);

// Research and personnel records (research locked, -1, unless state says otherwise).
int KorTestColony_AddResearch(const char* name, float cost, int state);
int KorTestColony_AddPersonnel(const char* name);

// A map of n by n empty tiles (no building, no deposits) as g_ppMapRows; 0 when out
// of memory.
int KorTestColony_MakeMap(int n);
MapTile* KorTestColony_Tile(int row, int col);  // null outside the map
void KorTestColony_SetDeposit(int row, int col, int goods, float amount);

// A building type (Building_Init defaults, id = index + 1); returns its index.
int KorTestColony_AddType(const char* model, int group, float cost);
Building* KorTestColony_Type(int index);
// Appends a modifier to the type's list (target -1 is the whole colony).
void KorTestColony_AddModifier(int type, const char* name, float value, int mode, int32_t target = -1);
// Places an instance: writes the footprint tiles inside the map (finished, working
// when asked), appends the position and counts it placed and, when working, active.
// 0 when the origin is outside the map.
int KorTestColony_Place(int type, int row, int col, int rotation, int working);

// Appends a disaster type with that code (also its name) and duration in ms to
// g_DisasterTypes.
void KorTestColony_AddDisasterType(const char* code, float duration = 16000.0f);
// The codes of the running disasters, oldest first.
std::vector<std::string> KorTestColony_RunningDisasters(void);

// The queued events, oldest first, as "code|arg1|arg2|arg3"; the queue is emptied.
std::vector<std::string> KorTestColony_TakeEvents(void);
