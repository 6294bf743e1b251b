// Saved games and mission start files: what a load does to the map it replaces.
#pragma once

// --- map_reset.cpp ---
// Empties the map of buildings: frees the upper tube layer, empties every building
// type's list of placed instances, sets the light counter back to its base and fully
// resets every tile of every existing row of the ground grid.
void Map_ResetBuildings(void);
