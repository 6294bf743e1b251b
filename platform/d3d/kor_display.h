// Display settings: turning display.* into the adapter, mode, window and
// presentation choices, and the values other modules read from them (frame cap,
// text size, back-buffer format, swap effect, anisotropy, buffer usage). The module
// works on the plain records below; the application fills them from its own device
// lists and applies what comes back.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

struct KorSettingDef;

// display.mode values.
#define KOR_DISPLAY_FULLSCREEN 0
#define KOR_DISPLAY_WINDOWED 1
#define KOR_DISPLAY_BORDERLESS 2

#define KOR_DISPLAY_MAX_MODES 150  // modes of one device

// One mode of the current device.
struct KorDisplayMode {
    uint32_t dwWidth;
    uint32_t dwHeight;
    D3DFORMAT format;
    D3DFORMAT depthStencilFormat;
};

// What the display settings read of the running program.
struct KorDisplayFacts {
    IDirect3D8* pD3D;             // may be null
    uint32_t nAdapters;
    uint32_t nAdapter;            // the current adapter
    BOOL bAdapter;                // the current adapter exists; desktop is its desktop mode
    D3DDISPLAYMODE desktop;
    BOOL bDevice;                 // the current device exists; the fields below are its own
    D3DDEVTYPE deviceType;
    uint32_t nModes;              // at most KOR_DISPLAY_MAX_MODES
    KorDisplayMode aModes[KOR_DISPLAY_MAX_MODES];
    int nMode;                    // the current mode, -1 none
    int nScreenWidth;
    int nScreenHeight;
};

// The mode, screen size and multisampling the settings choose.
struct KorDisplayChoice {
    int nMode;                    // the mode to make current; -1 keeps the current one
    int nWidth;
    int nHeight;
    D3DMULTISAMPLE_TYPE samples;  // of the current device
};

// The window the settings place.
struct KorDisplayWindow {
    DWORD dwStyle;
    RECT rcBounds;
};

// --- kor_display_settings.cpp: the settings, their texts and steps ---
// Registers the 9 display settings.
void KorDisplay_RegisterSettings(void);
// The frame cap in frames a second: display.fps_cap; -1 ("refresh") gives the
// monitor's rate; 1 to 9 give 10; 0 is no cap.
int KorDisplay_FpsCap(void);
// "%d %%" of the setting's value (display.text_scale).
int KorDisplay_FmtPct(const KorSettingDef* def, char* buf, int size);

// --- kor_display.cpp: choosing ---
// Installs the application's filler of the facts that the options pages' texts and
// steps and the text size read while the game runs; null forgets it (they then see
// no adapter, no device and no screen).
void KorDisplay_SetFacts(void (*pfnFacts)(KorDisplayFacts* facts));
// display.mode: KOR_DISPLAY_FULLSCREEN, _WINDOWED or _BORDERLESS.
int KorDisplay_Mode(void);
// The current device's mode, the screen size and the multisample type from the
// settings for the facts of an existing current adapter; remembers its desktop
// refresh rate and logs the result.
void KorDisplay_Choose(const KorDisplayFacts* facts, KorDisplayChoice* choice);
// Window style and rectangle for the mode and the screen size on the current
// adapter's monitor; 0 (nothing filled) while the screen size is not positive.
int KorDisplay_Window(const KorDisplayFacts* facts, KorDisplayWindow* window);
// Remembers the applied values of display.mode, resolution, vsync, antialiasing and
// anisotropy and clears the pending display bit.
void KorDisplay_MarkApplied(void);
// Sets those settings back to their values at the last KorDisplay_MarkApplied.
void KorDisplay_RestoreApplied(void);
// Swap effect and presentation interval of the parameters from display.vsync, for
// their windowed flag and multisample type. Nothing for a null pointer.
void KorDisplay_PresentParams(D3DPRESENT_PARAMETERS* params);
// D3DFMT_X8R8G8B8 becomes D3DFMT_A8R8G8B8 under DXVK with debug.backbuffer "a8";
// every other format is returned as it is.
D3DFORMAT KorDisplay_BackBufferFormat(D3DFORMAT format);
// D3DTSS_MAXANISOTROPY of stages 0 and 1 from display.anisotropy, at most the
// device's maximum (0 taken as 1). Nothing without a device.
void KorDisplay_SamplerStates(IDirect3DDevice8* device, DWORD maxAnisotropy);
// The fonts' size in percent: display.text_scale * 130 / 100, and with
// display.text_follows_resolution that times the screen height / 768 (for heights
// of 480 to 16384).
int KorDisplay_TextPercent(void);
// D3DUSAGE_DYNAMIC with debug.dynamic_quads, else 0.
int KorDisplay_DynamicUsage(void);
// The monitor's refresh rate in Hz: 60 until the adapter's desktop rate is known.
int KorDisplay_RefreshRate(void);
// Forgets the facts' filler, the refresh rate and the applied values, as at the
// start of a run. Tests only.
void KorDisplay_Reset(void);
