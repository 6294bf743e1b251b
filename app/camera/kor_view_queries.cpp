// The view as the projection and the renderer's visibility tests read it.
#include "app/camera/kor_view.h"
#include "app/camera/kor_view_local.h"

using namespace kor_view;

float KorView_FovY(void) {
    if (FovIsOriginal(fFov)) return 0.75f;  // the original view was always drawn at 0.75 radians
    return (float)((double)fFov * 3.14159265358979323846 / 180.0);
}

float KorView_NoteAspect(float aspect) {
    if (aspect > 0.1f && aspect < 10.0f && aspect != fNotedAspect) {
        fNotedAspect = aspect;
        ComputeExtra();
    }
    return aspect;
}

float KorView_ModelAspect(void) { return nAspectMode == 1 ? fNotedAspect : 1.33333f; }

float KorView_ConeExtra(void) { return fConeExtra; }

int KorView_CullScreen(void) { return nAspectMode == 1 ? 1 : 0; }
