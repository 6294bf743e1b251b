// What the terraforming files share: the tile and corner helpers and the corner moves
// of the fixed rules.
#pragma once

#include "app/object/app_object.h"
#include "colony/buildings/building.h"

namespace kor_terraform {

// One level in world units, and its inverse.
constexpr float kLevel = 1.6f;
constexpr double kPerLevel = 0.625;
// How far from its level a change takes a building before it counts.
constexpr double kMoveLimit = 0.2;

// A map with all its vertices exists.
bool MeshReady(const CMyD3DApplication* app);
// The tile is inside the map and not in its outermost ring.
bool Editable(int row, int col);
// The tile's vertex index of corner 1..4, -1 for any other number.
int CornerVertex(int row, int col, int corner);
// The type of the building covering the tile, null for none, an index that is not a
// type, or a tile outside the map.
const Building* BuildingOn(int row, int col);
// The highest / lowest corner height of the tile in world units.
float MaxCorner(const CMyD3DApplication* app, int row, int col);
float MinCorner(const CMyD3DApplication* app, int row, int col);

// One corner's move under the fixed rules: its vertex and its levels before and after.
struct CornerMove {
    int nVertex;
    double fBefore;
    double fAfter;
};

// Whether the moves (count of them) may be made: 0 when a blocking building of the
// 3 x 3 block has a moved corner and would be taken away from its level.
int can_move(int row, int col, const CornerMove* moves, int count);
// Removes the removable buildings of the 3 x 3 block whose tile a move takes 0.2 levels
// or more away from its level, then the objects of the tile itself when it does.
void clear_move(CMyD3DApplication* app, int row, int col, const CornerMove* moves, int count);

}  // namespace kor_terraform
