// Buildings leaving the map: the player's demolition, destruction and the removal of
// an instance with its tiles.
#pragma once

struct CMyD3DApplication;

// --- remove_building.cpp ---
// Removes the ground instance covering the tile: its position entry and its tiles.
// (Until demolition is built, nothing is removed.)
void App_RemoveBuildingAt(CMyD3DApplication* app, int row, int col);
