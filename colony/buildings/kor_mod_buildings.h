// The "Mod buildings" pages of the build menus.
#pragma once

// --- kor_mod_buildings_register.cpp ---
// Registers the three "Mod buildings" pages of the build menus "b1", "b3" and "b4".
void KorBuildings_Register(void);
