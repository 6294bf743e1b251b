// The view as the projection reads it. Until the view settings are read, the view
// is the original one, and no culling asks for the back buffer's shape.
#include "app/camera/kor_view.h"

float KorView_FovY(void) { return 0.75f; }

float KorView_NoteAspect(float aspect) { return aspect; }
