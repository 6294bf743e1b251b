// Display settings: turning display.* into the framework's adapter, mode, window and
// presentation choices, applying changed settings to the running device, and the
// values other modules read from them (frame cap, text size, back-buffer format,
// swap effect, anisotropy, buffer usage).
#pragma once

#include "platform/d3d8.h"

struct CMyD3DApplication;
struct KorSettingDef;

// display.mode values.
#define KOR_DISPLAY_FULLSCREEN 0
#define KOR_DISPLAY_WINDOWED 1
#define KOR_DISPLAY_BORDERLESS 2

// --- kor_display_settings.cpp: the settings, their texts and steps ---
// Registers the 9 display settings, then the view settings (KorView_RegisterSettings).
void KorDisplay_RegisterSettings(void);
// The frame cap in frames a second: display.fps_cap; -1 ("refresh") gives the
// monitor's rate; 1 to 9 give 10; 0 is no cap.
int KorDisplay_FpsCap(void);
// "%d %%" of the setting's value (display.text_scale).
int KorDisplay_FmtPct(const KorSettingDef* def, char* buf, int size);

// --- kor_display.cpp: resolving and applying ---
// display.mode: KOR_DISPLAY_FULLSCREEN, _WINDOWED or _BORDERLESS.
int KorDisplay_Mode(void);
// Chooses the current adapter (only with chooseMonitor, from display.monitor), the
// current device's mode and multisample type, the screen size and the refresh rate
// from the settings, and logs the result. Nothing for a null application or one
// without adapters. The application is remembered for the texts and steps.
void KorDisplay_Resolve(CMyD3DApplication* app, int chooseMonitor);
// Window style and rectangle for the mode on the current adapter's monitor; nothing
// while the screen size is not positive.
void KorDisplay_PrepareWindow(CMyD3DApplication* app);
// Resets the device with changed display settings; when the device refuses them the
// previous values are set back and applied again. 1 when the new settings took, else
// 0 (also without an application, a device or while not ready).
int KorDisplay_Apply(CMyD3DApplication* app);
// Remembers the applied values of display.mode, resolution, vsync, antialiasing and
// anisotropy and clears the pending display bit.
void KorDisplay_MarkApplied(void);
// Swap effect and presentation interval of the parameters from display.vsync, for
// their windowed flag and multisample type. Nothing for a null pointer.
void KorDisplay_PresentParams(CMyD3DApplication* app, D3DPRESENT_PARAMETERS* params);
// D3DFMT_X8R8G8B8 becomes D3DFMT_A8R8G8B8 under DXVK with debug.backbuffer "a8";
// every other format is returned as it is.
D3DFORMAT KorDisplay_BackBufferFormat(D3DFORMAT format);
// D3DTSS_MAXANISOTROPY of stages 0 and 1 from display.anisotropy, at most the
// device's MaxAnisotropy (0 taken as 1). Nothing without a device.
void KorDisplay_SamplerStates(CMyD3DApplication* app);
// The fonts' size in percent: display.text_scale * 130 / 100, and with
// display.text_follows_resolution that times the screen height / 768 (for heights
// of 480 to 16384).
int KorDisplay_TextPercent(void);
// D3DUSAGE_DYNAMIC with debug.dynamic_quads, else 0.
int KorDisplay_DynamicUsage(void);
// The monitor's refresh rate in Hz: 60 until the adapter's desktop rate is known.
int KorDisplay_RefreshRate(void);
// Forgets the application, the refresh rate and the applied values, as at the
// start of a run. Tests only.
void KorDisplay_Reset(void);
