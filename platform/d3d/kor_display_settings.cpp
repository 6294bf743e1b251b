// The display settings' table with their display texts and steps, and the frame cap
// read from them.
#include <cstdio>
#include <cstring>

#include "platform/d3d/kor_display.h"
#include "platform/d3d/kor_display_local.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"

namespace {

// The position in the list is the value KorDisplay_Mode returns, so the order must match
// KOR_DISPLAY_FULLSCREEN, _WINDOWED and _BORDERLESS.
const char* const kModes[] = {"fullscreen", "windowed", "borderless", nullptr};
// These names go with the setting's lowest values, starting from its minimum of -1: "refresh" is
// -1 and "off" is 0, as fmt_cap and KorDisplay_FpsCap read them.
const char* const kCapNames[] = {"refresh", "off", nullptr};
// The choice number indexes the multisample types in kor_display.cpp, so a name added here needs
// its type there and a wider clamp in KorDisplay_Choose.
const char* const kAntialiasing[] = {"off", "2x", "4x", "8x", nullptr};
const char* const kAnisotropy[] = {"off", "2x", "4x", "8x", "16x", nullptr};

// Frame-cap steps in the order the options page walks them; -1 is the monitor's rate.
const int list[] = {0, 30, 60, 75, 90, 100, 120, 144, 165, 240, -1};
// step_cap searches the first kCapSteps - 1 entries for a neighbour, so those must stay in
// ascending order and -1 must stay last.
constexpr int kCapSteps = (int)(sizeof list / sizeof list[0]);

// The value name with its first letter and every letter after a blank in capitals.
int fmt_upper(const KorSettingDef* def, char* buf, int size) {
    // The return value is snprintf's: the full length of the text, which can exceed what fits in
    // the buffer. The loop below therefore stops at the terminator or at size, not at n.
    // "borderless" becomes "Borderless", while "2x" keeps its small x.
    int n = snprintf(buf, (size_t)size, "%s", KorSet_Str(def->pszName));
    for (int i = 0; i < size && buf[i]; ++i) {
        if ((i == 0 || buf[i - 1] == ' ') && buf[i] >= 'a' && buf[i] <= 'z') buf[i] = (char)(buf[i] - 'a' + 'A');
    }
    return n;
}

int fmt_cap(const KorSettingDef* def, char* buf, int size) {
    int cap = KorSet_Int(def->pszName);
    if (cap == 0) return snprintf(buf, (size_t)size, "Off");
    if (cap == -1) return snprintf(buf, (size_t)size, "Monitor (%d)", KorDisplay_RefreshRate());
    return snprintf(buf, (size_t)size, "%d", cap);
}

int fmt_res(const KorSettingDef* def, char* buf, int size) {
    int w, h;
    // A valid size is shown as set, even if the device has no such mode. Any other text counts as
    // the desktop, whose size is added when the current adapter is known.
    if (KorDisplay_ParseResolution(KorSet_Str(def->pszName), &w, &h)) return snprintf(buf, (size_t)size, "%d x %d", w, h);
    KorDisplayFacts facts;
    if (!KorDisplay_Facts(&facts) || !facts.bAdapter) return snprintf(buf, (size_t)size, "Desktop");
    return snprintf(buf, (size_t)size, "Desktop (%u x %u)", (unsigned)facts.desktop.Width,
                    (unsigned)facts.desktop.Height);
}

// Along the cap steps, wrapping at both ends. A value that is not a step goes to the
// nearest step above or below it among the numbers (the monitor's rate follows 240).
int step_cap(const KorSettingDef* def, int direction) {
    int cap = KorSet_Int(def->pszName);
    // This is a position in the list, not a cap: -1 here means the value is no step, whereas a cap
    // of -1 is found at the last position.
    int at = -1;
    for (int i = 0; i < kCapSteps; ++i) {
        if (list[i] == cap) at = i;
    }
    int next;
    if (at >= 0) {
        // Adding kCapSteps - 1 steps back by one without a negative remainder. Down from "off", (0
        // + 10) % 11 = 10 gives the monitor's rate; up from there, (10 + 1) % 11 = 0 gives "off"
        // again.
        next = list[(at + (direction > 0 ? 1 : kCapSteps - 1)) % kCapSteps];
    } else if (direction > 0) {
        // Starts from the monitor's rate for caps beyond the last number: 300 goes up to -1, while
        // 50 stops at 60.
        next = list[kCapSteps - 1];
        for (int i = 0; i < kCapSteps - 1; ++i) {
            if (list[i] > cap) {
                next = list[i];
                break;
            }
        }
    } else {
        next = list[0];
        for (int i = 0; i < kCapSteps - 1; ++i) {
            // There is no break, because in ascending order the last smaller entry is the nearest:
            // 50 goes down to 30 and 300 to 240.
            if (list[i] < cap) next = list[i];
        }
    }
    return KorSet_SetInt(def->pszName, next);
}

int step_monitor(const KorSettingDef* def, int direction) {
    KorDisplayFacts facts;
    // Without facts or adapters the count is 1, so either direction gives monitor 1. With two
    // monitors, up from 2 gives 3 and wraps to 1, and down from 1 gives 0 and wraps to 2. A stored
    // 5 ends at 1 either way.
    int count = KorDisplay_Facts(&facts) && facts.nAdapters > 0 ? (int)facts.nAdapters : 1;
    int next = KorSet_Int(def->pszName) + (direction > 0 ? 1 : -1);
    if (next > count) next = 1;
    if (next < 1) next = count;
    return KorSet_SetInt(def->pszName, next);
}

struct Size {
    int w, h;
};

// "desktop", then the distinct usable sizes of the current device's modes in order.
int step_res(const KorSettingDef* def, int direction) {
    // The loop below visits at most KOR_DISPLAY_MAX_MODES modes and adds at most one size for
    // each, so the array cannot overflow.
    Size sizes[KOR_DISPLAY_MAX_MODES];
    int n = 0;
    KorDisplayFacts facts;
    if (KorDisplay_Facts(&facts) && facts.bDevice) {
        for (uint32_t i = 0; i < facts.nModes && i < KOR_DISPLAY_MAX_MODES; ++i) {
            const KorDisplayMode& m = facts.aModes[i];
            if (!KorDisplay_Usable(m)) continue;
            bool seen = false;
            // Modes that differ only in format share a size and would otherwise appear as repeated
            // steps.
            for (int k = 0; k < n && !seen; ++k) seen = sizes[k].w == (int)m.dwWidth && sizes[k].h == (int)m.dwHeight;
            if (!seen) sizes[n++] = {(int)m.dwWidth, (int)m.dwHeight};
        }
    }
    // Positions: 0 "desktop", 1..n the sizes; an invalid text stands for the desktop.
    int w, h, at = 0;
    bool valid = KorDisplay_ParseResolution(KorSet_Str(def->pszName), &w, &h);
    if (valid) {
        // A valid size the device does not list has no position. From there, up goes to the first
        // size and down to the last.
        at = -1;
        for (int k = 0; k < n && at < 0; ++k) {
            if (sizes[k].w == w && sizes[k].h == h) at = k + 1;
        }
    }
    int next;
    if (n == 0) {
        next = 0;
    } else if (at < 0) {
        next = direction > 0 ? 1 : n;
    } else {
        // There are n + 1 positions, and adding n steps back by one. With three sizes, up from 3
        // gives 4 % 4 = 0, the desktop, and down from 0 gives 3, the last size.
        next = (at + (direction > 0 ? 1 : n)) % (n + 1);
    }
    if (next == 0) return KorSet_SetStr(def->pszName, "desktop");
    char text[32];
    // Written without blanks, in the form KorDisplay_ParseResolution reads; the "1920 x 1080" of
    // fmt_res is for display.
    snprintf(text, sizeof text, "%dx%d", sizes[next - 1].w, sizes[next - 1].h);
    return KorSet_SetStr(def->pszName, text);
}

void cap_changed(const KorSettingDef*) { kor_fps_cap_reset(); }

// The entries flagged KOR_SETF_DISPLAY are the same five keys as s_devkeys in kor_display.cpp. A
// new one must be added there too, or KorDisplay_MarkApplied and KorDisplay_RestoreApplied will
// pass it over. The defaults of the choices are positions in their name lists: 2 is borderless, 0
// is no anti-aliasing and 4 is 16x.
const KorSettingDef s_display[] = {
    KorDef_WithAlias(KorDef_WithFormat(KorDef_Choice("display.mode", 2, kModes, nullptr, KOR_SETF_DISPLAY,
                                                     "Display", "Display mode",
                                                     "Exclusive full screen, a window, or a borderless "
                                                     "window over the whole monitor"),
                                       fmt_upper),
                     "KOR_DISPLAY"),
    KorDef_WithStep(KorDef_Int("display.monitor", 1, 1, 16, 1, nullptr, nullptr, KOR_SETF_RESTART, "Display",
                               "Monitor", "Which monitor the game starts on, 1 = the primary"),
                    step_monitor),
    KorDef_WithStep(KorDef_WithFormat(KorDef_String("display.resolution", "desktop", nullptr, KOR_SETF_DISPLAY,
                                                    "Display", "Resolution",
                                                    "The size the game draws at: desktop, or WIDTHxHEIGHT such "
                                                    "as 1920x1080"),
                                      fmt_res),
                    step_res),
    KorDef_Bool("display.vsync", false, nullptr, KOR_SETF_DISPLAY, "Display", "Vertical sync",
                "Wait for the monitor before showing a frame"),
    KorDef_WithAlias(
        KorDef_WithStep(
            KorDef_WithChanged(KorDef_WithFormat(KorDef_Int("display.fps_cap", 60, -1, 1000, 0, kCapNames, nullptr,
                                                            0, "Display", "Frame rate cap",
                                                            "Frames a second: off, refresh (the monitor's "
                                                            "rate) or a number"),
                                                 fmt_cap),
                               cap_changed),
            step_cap),
        "KOR_FPS_CAP"),
    KorDef_WithFormat(KorDef_Choice("display.antialiasing", 0, kAntialiasing, nullptr,
                                    KOR_SETF_DISPLAY | KOR_SETF_NOWRAP, "Display", "Anti-aliasing",
                                    "Multisampling"),
                      fmt_upper),
    KorDef_WithFormat(KorDef_Choice("display.anisotropy", 4, kAnisotropy, nullptr,
                                    KOR_SETF_DISPLAY | KOR_SETF_NOWRAP, "Display", "Anisotropic filter",
                                    "Sharper textures at a slant; used when Texture Filtering is "
                                    "Anisotropic"),
                      fmt_upper),
    KorDef_WithAlias(KorDef_WithFormat(KorDef_Int("display.text_scale", 100, 50, 150, 10, nullptr, nullptr,
                                                  0, "View", "Text size",
                                                  "Size of the game's text in percent. Text in a box "
                                                  "grows no larger than its box"),
                                       KorDisplay_FmtPct),
                     "KOR_FONT_SCALE"),
    KorDef_Bool("display.text_follows_resolution", true, nullptr, 0, "View", "Text follows resolution",
                "Text grows with the screen height, as the menus do"),
};

}  // namespace

int KorDisplay_FmtPct(const KorSettingDef* def, char* buf, int size) {
    // Shows the setting itself, so 100 reads "100 %" although KorDisplay_TextPercent turns it into
    // 130 before any scaling by height.
    return snprintf(buf, (size_t)size, "%d %%", KorSet_Int(def->pszName));
}

void KorDisplay_RegisterSettings(void) {
    KorSettings_Register(s_display, (int)(sizeof s_display / sizeof s_display[0]));
}

int KorDisplay_FpsCap(void) {
    int cap = KorSet_Int("display.fps_cap");
    // This test has to come first, since the last line turns any remaining negative value into 0,
    // no cap. A cap of 5 gives 10, and 144 is returned as it is.
    if (cap == -1) return KorDisplay_RefreshRate();
    if (cap > 0 && cap < 10) return 10;
    return cap > 0 ? cap : 0;
}
