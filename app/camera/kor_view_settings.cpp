// The view settings' table.
#include <cmath>
#include <cstdio>

#include "app/camera/kor_view.h"
#include "platform/runtime/kor_settings.h"

namespace {

int s_aspectMode = 1;  // 0 original (4:3), 1 the screen's shape
float s_fov = 43.0f;   // degrees, 30..90

const char* const kAspects[] = {"original", "screen", nullptr};

int fmt_aspect(const KorSettingDef*, char* buf, int size) {
    return snprintf(buf, (size_t)size, "%s", s_aspectMode ? "Screen" : "Original (4:3)");
}

int fmt_fov(const KorSettingDef*, char* buf, int size) {
    int degrees = (int)s_fov;
    if (std::fabs(s_fov - 43.0f) < 0.01f) return snprintf(buf, (size_t)size, "%d (original)", degrees);
    return snprintf(buf, (size_t)size, "%d", degrees);
}

const KorSettingDef s_view[] = {
    KorDef_WithFormat(KorDef_Choice("display.aspect", 1, kAspects, &s_aspectMode, 0, "View", "Aspect",
                                    "original: objects drawn at 4:3 as shipped (stretched on a wide "
                                    "screen); screen: the screen's own shape"),
                      fmt_aspect),
    KorDef_WithFormat(KorDef_Float("display.fov", 43, 30, 90, 1, &s_fov, 0, "View", "Field of view",
                                   "Vertical field of view in degrees; 43 is the original. A wide "
                                   "screen shows more at the sides"),
                      fmt_fov),
};

}  // namespace

void KorView_RegisterSettings(void) { KorSettings_Register(s_view, 2); }
