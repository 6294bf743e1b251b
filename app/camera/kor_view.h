// The view settings: the shape objects are drawn at and the vertical field of view.
#pragma once

// --- kor_view_settings.cpp ---
// Registers display.aspect and display.fov.
void KorView_RegisterSettings(void);
