// The view settings: the shape objects are drawn at, the vertical field of
// view, and how much wider than the original view the renderer's visibility
// tests look.
#pragma once

// --- kor_view_settings.cpp ---
// Registers display.aspect and display.fov and computes the extra culling
// angle.
void KorView_RegisterSettings(void);
// The one function called after a view setting changed (null: none).
void KorView_SetListener(void (*listener)(void));

// --- kor_view_queries.cpp ---
// The vertical field of view in radians: the view setting when it lies
// in 30..90 degrees and is not within 0.01 of the original 43, else 0.75.
float KorView_FovY(void);
// Notes the back buffer's aspect for culling when it lies strictly between 0.1
// and 10 and differs from the noted one (the extra angle follows); returns it
// unchanged.
float KorView_NoteAspect(float aspect);
// The aspect objects are drawn at: the noted aspect in the "screen" mode, else
// 4:3.
float KorView_ModelAspect(void);
// The extra half-angle in radians the visibility cones widen by; 0 for the
// original view.
float KorView_ConeExtra(void);
// 1 when visibility is culled against the screen's own shape ("screen" mode),
// else 0.
int KorView_CullScreen(void);
