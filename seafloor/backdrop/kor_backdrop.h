// Backdrop pictures beyond the fog, and their settings.
#pragma once

// --- kor_backdrop_settings.cpp ---
// Registers graphics.backdrop and graphics.backdrop_over_map.
void KorBackdrop_RegisterSettings(void);

// --- kor_backdrop_newgame.cpp ---
// At every new game and load, with the key the sandbox options give (the scenario's
// id, or "land:" and the land prefix): the picture is picked and seeded by it.
// Returns 1 when a key is set (not null or empty).
int KorBackdrop_NewGame(const char* key);
