// The view settings: the shape objects are drawn at and the vertical field of view.
#pragma once

// --- kor_view_settings.cpp ---
// Registers display.aspect and display.fov.
void KorView_RegisterSettings(void);

// --- kor_view_queries.cpp ---
// The vertical field of view in radians: the view setting when it lies in 30..90
// degrees and is not the original 43, else 0.75.
float KorView_FovY(void);
// Records the back buffer's aspect for culling when it lies strictly between 0.1
// and 10, and returns it unchanged.
float KorView_NoteAspect(float aspect);
// The aspect objects are drawn at: the noted aspect in the "screen" mode, else 4:3.
float KorView_ModelAspect(void);
