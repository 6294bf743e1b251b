// The controls settings: camera speeds, edge scrolling, turning and the key bindings.
#pragma once

extern int g_bKorEdgeScroll;   // controls.edge_scroll
extern int g_nKorCameraSpeed;  // controls.camera_speed, percent 25..300
extern int g_nKorZoomSpeed;    // controls.zoom_speed, percent 25..200
extern int g_nKorTurnStyle;    // controls.turn_style: 0 orbit, 1 look

#define KOR_KEY_BINDINGS 17

// --- kor_controls_settings.cpp ---
// Registers the 21 controls settings.
void KorControls_RegisterSettings(void);
// "%d %%" of the setting's value (the two speeds).
int KorControls_FmtPct(const struct KorSettingDef* def, char* buf, int size);
