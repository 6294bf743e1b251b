// Display settings: their table, the frame cap they give the pacing services and
// the refresh rate of the monitor.
#pragma once

// --- kor_display_settings.cpp ---
// Registers the 9 display settings, then the view settings (KorView_RegisterSettings).
void KorDisplay_RegisterSettings(void);
// The frame cap in frames a second: display.fps_cap; -1 ("refresh") gives the
// monitor's rate; 1 to 9 give 10; 0 is no cap.
int KorDisplay_FpsCap(void);
// The monitor's refresh rate in Hz: 60 until the adapter's desktop rate is known.
int KorDisplay_RefreshRate(void);
// "%d %%" of the setting's value (display.text_scale).
int KorDisplay_FmtPct(const struct KorSettingDef* def, char* buf, int size);
