// The utility network: groups of connected buildings and tubes sharing electricity,
// water, oxygen and people, the working buildings' share of the colony's figures, the
// supply test and the models of straight and junction tubes.
#pragma once

#include <cstdint>

#include "seafloor/map/map_tile.h"

struct CMyD3DApplication;

// Invariant: every tile of one group, on both layers, holds the same four balances;
// a group id of 0 or below means no group.
extern int32_t g_lColonyIdGrupe;  // the last group id given out; the first group is 1

// --- network_connect.cpp: joining, merging and dissolving groups ---
// Joins the building whose origin is (row, col) on layer 0 (ground) or 1 (upper) to
// the groups of the tiles around it (edge neighbours only, where the two tiles meet),
// of what stands above or below it and, for a "Connection_u" on the ground, of every
// relay or empty grouped tile within 5 tiles. The first group met gives the building
// its id and balances, each later one is merged into it and keeps its own id; with
// none met the building gets a new group with zero balances. Nothing for an index
// that is not a type or an origin outside the map.
void App_ConnectBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col);
void App_ConnectBuilding(int index, int row, int col);
// Every tile of group keep and of group gone, on both layers, takes the four balances;
// those of gone also take the id keep.
void App_MergeGroups(int32_t keep, int32_t gone, int32_t power, int32_t water, int32_t oxygen, int32_t people);
// Deactivates every working origin tile of the group (both layers), then every
// working tile of it leaves the group and stops working; idle tiles keep the id.
void App_DissolveGroup(CMyD3DApplication* app, int32_t id);

// --- network_activate.cpp: a working building's share ---
// Adds (sign +1) or takes back (sign -1) the building type's effects, needs,
// production, modifiers and personnel to the colony, recounts tourists and prisoners
// and the budget, and moves the change of the four totals into the balances of the
// tile's group. Draws one number of the game generator. Nothing for an index that is
// not a type.
void Building_ApplyToColony(CMyD3DApplication* app, int index, int layer, int row, int col, int sign);
// Building_ApplyToColony with +1 (then UnlockAffordableResearch) or -1.
void App_ActivateBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col);
void App_ActivateBuilding(CMyD3DApplication* app, int index, int row, int col);
void App_DeactivateBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col);
void App_DeactivateBuilding(CMyD3DApplication* app, int index, int row, int col);
// 1 when the tile holds a building whose every positive need (electricity, water,
// oxygen, people) its group's balance covers; 0 otherwise or outside the map.
int App_IsTileSuppliedOn(CMyD3DApplication* app, int layer, int row, int col);
int App_IsTileSupplied(int row, int col);

// --- network_demand.cpp ---
// The colony's four needs summed over every placed instance, and the four supplies
// left: each total less the needs of the instances that are not working.
void App_UpdateUtilityDemand(void);

// --- tube_models.cpp: straight and junction tubes ---
// One pass over the ground's tubes, row by row: a straight tube with neighbours on
// both axes becomes the first junction type, one with neighbours on the other axis
// only turns; a junction with neighbours on one axis only becomes the first straight
// type. A tube changed earlier in the pass is seen changed by the tubes after it.
void UpdateConnectionsOnce(CMyD3DApplication* app);
// A model pass, then, while the raise grid exists, up to 8 rounds of giving straight
// tubes the slopes they need, then the upper layer's models.
void App_UpdateConnections(CMyD3DApplication* app);
// Puts the type at the ground tile with that rotation: tile fields, a position entry
// and the world matrix of a one-tile instance. -1 for an index that is not a type, 0
// when the tile is outside the map or the list cannot grow, else 1.
int App_AddInstance(int index, int row, int col, int rotation);
// Removes the ground position entry of the tile's type whose origin is exactly
// (row, col); nothing when there is none.
void App_RemoveInstanceAt(int row, int col);
// The world matrix of the instance whose origin is the ground tile (row, col): turned
// about y by rotation quarter turns, moved to (x, the tile's height + 0.04 + its
// raise height, z) and tilted for a slope. Nothing outside the map.
void App_SetInstanceWorld(int row, int col, int rotation, float x, float z);
