// The display settings' table and the frame cap read from it.
#include <cstdio>

#include "app/camera/kor_view.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"

namespace {

int s_refresh = 60;  // Hz; the adapter's desktop rate once known (24..1000)

const char* const kModes[] = {"fullscreen", "windowed", "borderless", nullptr};
const char* const kCapNames[] = {"refresh", "off", nullptr};
const char* const kAntialiasing[] = {"off", "2x", "4x", "8x", nullptr};
const char* const kAnisotropy[] = {"off", "2x", "4x", "8x", "16x", nullptr};

// The value name with its first letter and every letter after a blank in capitals.
int fmt_upper(const KorSettingDef* def, char* buf, int size) {
    int n = snprintf(buf, (size_t)size, "%s", KorSet_Str(def->pszName));
    for (int i = 0; buf[i]; ++i) {
        if ((i == 0 || buf[i - 1] == ' ') && buf[i] >= 'a' && buf[i] <= 'z') buf[i] = (char)(buf[i] - 'a' + 'A');
    }
    return n;
}

int fmt_cap(const KorSettingDef* def, char* buf, int size) {
    int cap = KorSet_Int(def->pszName);
    if (cap == 0) return snprintf(buf, (size_t)size, "Off");
    if (cap == -1) return snprintf(buf, (size_t)size, "Monitor (%d)", s_refresh);
    return snprintf(buf, (size_t)size, "%d", cap);
}

void cap_changed(const KorSettingDef*) { kor_fps_cap_reset(); }

const KorSettingDef s_display[] = {
    KorDef_WithAlias(KorDef_WithFormat(KorDef_Choice("display.mode", 2, kModes, nullptr, KOR_SETF_DISPLAY,
                                                     "Display", "Display mode",
                                                     "Exclusive full screen, a window, or a borderless "
                                                     "window over the whole monitor"),
                                       fmt_upper),
                     "KOR_DISPLAY"),
    KorDef_Int("display.monitor", 1, 1, 16, 1, nullptr, nullptr, KOR_SETF_RESTART, "Display", "Monitor",
               "Which monitor the game starts on, 1 = the primary"),
    KorDef_String("display.resolution", "desktop", nullptr, KOR_SETF_DISPLAY, "Display", "Resolution",
                  "The size the game draws at: desktop, or WIDTHxHEIGHT such as 1920x1080"),
    KorDef_Bool("display.vsync", false, nullptr, KOR_SETF_DISPLAY, "Display", "Vertical sync",
                "Wait for the monitor before showing a frame"),
    KorDef_WithAlias(
        KorDef_WithChanged(KorDef_WithFormat(KorDef_Int("display.fps_cap", 60, -1, 1000, 0, kCapNames, nullptr,
                                                        0, "Display", "Frame rate cap",
                                                        "Frames a second: off, refresh (the monitor's "
                                                        "rate) or a number"),
                                             fmt_cap),
                           cap_changed),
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
    return snprintf(buf, (size_t)size, "%d %%", KorSet_Int(def->pszName));
}

void KorDisplay_RegisterSettings(void) {
    KorSettings_Register(s_display, (int)(sizeof s_display / sizeof s_display[0]));
    KorView_RegisterSettings();
}

int KorDisplay_FpsCap(void) {
    int cap = KorSet_Int("display.fps_cap");
    if (cap == -1) return s_refresh;
    if (cap > 0 && cap < 10) return 10;
    return cap > 0 ? cap : 0;
}

int KorDisplay_RefreshRate(void) { return s_refresh; }
