// The view module's state, shared by its settings and its queries.
#pragma once

namespace kor_view {

extern int nAspectMode;     // 0 original (4:3), 1 the screen's shape
extern float fFov;          // degrees; the setting's range is 30..90
extern float fNotedAspect;  // back buffer width / height, 1.33333 until noted
extern float fConeExtra;    // radians, 0 or above 0.0001
// The extra culling angle again from the mode, the field of view and the noted
// aspect.
void ComputeExtra();
// The field of view counts as the original 43 degrees (or lies outside 30..90).
bool FovIsOriginal(float degrees);

}  // namespace kor_view
