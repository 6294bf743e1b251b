// The view as the projection reads it. No culling asks for the back buffer's shape
// yet, so noting it keeps nothing.
#include "app/camera/kor_view.h"
#include "platform/runtime/kor_settings.h"

float KorView_FovY(void) {
    float degrees = KorSet_Float("display.fov");
    // 43 degrees is the original view, which the game always drew at 0.75 radians.
    if (degrees < 30.0f || degrees > 90.0f || degrees == 43.0f) return 0.75f;
    return degrees * 3.14159265f / 180.0f;
}

float KorView_NoteAspect(float aspect) { return aspect; }

// No aspect is noted yet, so objects are drawn at 4:3 in either mode.
float KorView_ModelAspect(void) { return 1.33333f; }
