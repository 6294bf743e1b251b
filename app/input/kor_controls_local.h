// What the controls module's files share: the key settings' names and the steps of
// the bindings' poll.
#pragma once

#include <cstdint>

#include "app/input/kor_controls.h"

// The key settings, by binding (the order of g_anKorKey).
inline constexpr const char* g_apszKorKeySettings[KOR_KEY_BINDINGS] = {
    "controls.key_pan_left",      "controls.key_pan_right",     "controls.key_pan_forward",
    "controls.key_pan_back",      "controls.key_zoom_in",       "controls.key_zoom_out",
    "controls.key_rise",          "controls.key_sink",          "controls.key_turn_left",
    "controls.key_turn_right",    "controls.key_raise_terrain", "controls.key_lower_terrain",
    "controls.key_treasure_hunt", "controls.key_road",          "controls.key_demolish",
    "controls.key_tube_up",       "controls.key_tube_down",
};

// --- kor_controls_bind.cpp ---
// The first call keeps g_anKorKey as the fallback keys; later calls do nothing.
void KorControls_KeepFallbacks(void);
// Takes every key setting whose text changed since it was last taken: a text that
// names no key, or names Escape, binds the fallback key of its binding. 1 when a
// text had changed.
int KorControls_Refresh(void);
// One frame of capturing a key for binding 0..16: the first key newly pressed since
// the last poll (not a Windows key) ends the capture and, unless it is Escape, is
// bound, the settings saved when that changed them. Every key byte is cleared and
// the state is kept as the previous one. Nothing for a null state.
void KorControls_CaptureKey(int index, uint8_t* keys);
