// The view settings' table, the module's state and the extra culling angle they
// decide.
#include <cmath>
#include <cstdio>

#include "app/camera/kor_view.h"
#include "app/camera/kor_view_local.h"
#include "platform/runtime/kor_settings.h"

namespace kor_view {

// These starting values equal the defaults in s_view, except that fConeExtra stays 0 until
// ComputeExtra first runs.
int nAspectMode = 1;
float fFov = 43.0f;
float fNotedAspect = 1.33333f;
float fConeExtra = 0.0f;

bool FovIsOriginal(float degrees) {
    // NaN compares false everywhere, so it must count as outside the range too.
    return !(degrees >= 30.0f && degrees <= 90.0f) || std::fabs(degrees - 43.0f) < 0.01f;
}

void ComputeExtra() {
    const double half = (double)fFov * 3.14159265358979323846 / 180.0 / 2.0;
    const bool custom = !FovIsOriginal(fFov);
    double extra = 0.0;
    if (nAspectMode == 1) {
        const double t = custom ? std::tan(half) : 0.39362657592563277;  // tan(0.375), the original
        const double a = (double)fNotedAspect;
        extra = std::atan(t * std::sqrt(a * a + 1.0)) + 0.03 - 0.5;
    } else if (custom) {
        // The original view's half width at 4:3 is atan(tan(0.375) * 4/3).
        extra = std::atan(std::tan(half) * 1.33333) - 0.48331696728293416;
    }
    // A narrower view gives a negative extra, which becomes 0: the visibility cones widen but
    // never shrink.
    fConeExtra = extra <= 0.0001 ? 0.0f : (float)extra;
}

}  // namespace kor_view

namespace {

// One slot: a later listener replaces the earlier one.
void (*s_pfnListener)(void) = nullptr;

// A name's position is the number stored in nAspectMode, so the order must match the tests for
// mode 1.
const char* const kAspects[] = {"original", "screen", nullptr};

int fmt_aspect(const KorSettingDef*, char* buf, int size) {
    return snprintf(buf, (size_t)size, "%s", kor_view::nAspectMode ? "Screen" : "Original (4:3)");
}

int fmt_fov(const KorSettingDef*, char* buf, int size) {
    const float fov = kor_view::fFov;
    if (std::fabs(fov - 43.0f) < 0.01f) return snprintf(buf, (size_t)size, "%d (original)", (int)fov);
    return snprintf(buf, (size_t)size, "%d", (int)fov);
}

// The angle is recomputed first, so that the listener already reads the new one.
void view_changed(const KorSettingDef*) {
    kor_view::ComputeExtra();
    if (s_pfnListener) s_pfnListener();
}

const KorSettingDef s_view[] = {
    KorDef_WithChanged(
        KorDef_WithFormat(KorDef_Choice("display.aspect", 1, kAspects, &kor_view::nAspectMode, 0, "View", "Aspect",
                                        "original: objects drawn at 4:3 as shipped "
                                        "(stretched on a wide "
                                        "screen); screen: the screen's own shape"),
                          fmt_aspect),
        view_changed),
    KorDef_WithChanged(
        KorDef_WithFormat(KorDef_Float("display.fov", 43, 30, 90, 1, &kor_view::fFov, 0, "View", "Field of view",
                                       "Vertical field of view in degrees; 43 is the original. A wide "
                                       "screen shows more at the sides"),
                          fmt_fov),
        view_changed),
};

}  // namespace

void KorView_RegisterSettings(void) {
    // The count must follow the number of entries in s_view. The angle is computed here as well
    // because even the default settings need one: screen mode at 4:3 gives about 0.11.
    KorSettings_Register(s_view, 2);
    kor_view::ComputeExtra();
}

void KorView_SetListener(void (*listener)(void)) { s_pfnListener = listener; }
