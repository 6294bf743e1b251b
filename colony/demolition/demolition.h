// Buildings leaving the map: the player's demolition (money back and the colony's
// penalties), destruction by the game (no money, no penalty), and the removal of an
// instance with its tiles. Every operation does nothing for a tile outside the map,
// a tile without a building or an instance whose origin is not found.
#pragma once

struct CMyD3DApplication;
struct MapTile;

// --- demolish.cpp: the demolish tool ---
// The upper-layer tube at the tile when there is one, else the ground building.
void App_DemolishTopAt(CMyD3DApplication* app, int row, int col);
// The player demolishes the ground building covering the tile, when it was drawn this
// frame: destruction effects, the penalty cost charged and the refund of its age paid,
// the colony's bases lowered, its group dissolved, the instance removed, demand and
// tube models recomputed.
void App_DemolishBuildingAt(CMyD3DApplication* app, int row, int col);
// The same by layer: 0 the ground building, 1 the upper-layer tube; nothing for
// another layer.
void App_DemolishBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col);

// --- destroy.cpp: destruction by disasters, weapons, scripts and the life cycle ---
// Destroys the ground building covering the tile: effects, group dissolved, instance
// removed, demand and tube models recomputed; no money, no penalties, drawn or not.
void App_DestroyBuildingAt(CMyD3DApplication* app, int row, int col);
// The same by layer: 0 the ground building, 1 the upper-layer tube.
void App_DestroyBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col);

// --- remove_building.cpp: instances and their tiles ---
// Removes the ground instance covering the tile: its position entry and its tiles; the
// upper tubes above it drop to the freed ground; the terrain is refreshed. Without an
// instance covering the tile, only the terrain is refreshed.
void App_RemoveBuildingAt(CMyD3DApplication* app, int row, int col);
// Layer 0 as App_RemoveBuildingAt; layer 1 removes the upper tube's entry, the objects
// inside it and resets the upper tile.
void App_RemoveBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col);
// The origin of the ground instance covering the tile into originRow and originCol: 1,
// or 0 with both -1 when none covers it (also for null outputs, which are not written).
int FindOrigin(int row, int col, int* originRow, int* originCol);
// Ends the interior view when the tile under the cursor lies in the map and belongs to
// the same instance as tile; null is ignored.
void LeaveInteriorIfInside(const MapTile* tile);
