// Backdrop pictures beyond the fog, and their settings.
#pragma once

// --- kor_backdrop_settings.cpp ---
// Registers graphics.backdrop and graphics.backdrop_over_map.
void KorBackdrop_RegisterSettings(void);
