// The land and decor beyond the map edge, and their settings.
#pragma once

// --- kor_outer_settings.cpp ---
// Registers graphics.outer_terrain and graphics.outer_decor.
void KorOuter_RegisterSettings(void);

// --- kor_outer_newgame.cpp ---
// At every new game and load, with the backdrop's key: the land and decor beyond the
// map edge are made again for it.
void KorOuter_NewGame(const char* key);
