// The weapons of armed buildings: a working armed building fires a shot of its
// weapon's object type at the nearest enemy, paying the weapon's shot cost.
#pragma once

// --- building_weapon.cpp ---
// The building whose origin is ground tile (row, col) fires one shot when enemies
// are on the map, one is within 60 units and not yet targeted, the money covers the
// shot, the camera is not inside this building and the weapon's rate allows it (a
// rate of 0 never fires). Nothing off the map, on an empty tile or for a type whose
// weapon index is not in g_pWeapons.
void Building_FireWeapon(int row, int col);
