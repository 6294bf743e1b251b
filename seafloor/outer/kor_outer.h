// The land and decor beyond the map edge, and their settings.
#pragma once

// --- kor_outer_settings.cpp ---
// Registers graphics.outer_terrain and graphics.outer_decor.
void KorOuter_RegisterSettings(void);
