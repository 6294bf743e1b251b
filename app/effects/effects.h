// The application's visual effects at world positions: bursts of sparks, bubbles
// and smoke as particle systems of its list, and frame-animated explosion billboards
// drawn additively and faded with the camera's distance.
#pragma once

#include <cstdint>

#include "app/object/app_object.h"

#define KOR_EFFECT_VERTICES 12  // three crossed squares of four corners
#define KOR_EFFECT_VERTEX_BYTES 32  // position, normal, one texture pair (FVF 0x112)

// --- effects.cpp ---
// Starts an effect of a kind at a point: 2 "shine", 8 "bubble2" and 9 "smoke"
// particles (while graphics.particles is on), 7 an explosion and 10 an air explosion
// billboard (scale held to 0.1..5.0); other kinds nothing. Without a list head the
// effect becomes the head. The emulated directory is the game folder afterwards.
void App_SpawnEffect(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                     float scale);
// Appends a new particle system of the kind at the tail of the list from head, its
// particles made and its frames "<texture>_<i>.bmp" loaded; nothing when out of memory.
void AddParticles(CMyD3DApplication* app, ParticleSystem* head, int kind, int count, uint32_t colour, float x,
                  float y, float z, const char* texture, int frames);
// One 30-ms step of both lists: billboards advance their frame and end when it wraps;
// particle systems (not the kind-6 head) advance and are freed when finished.
void App_UpdateEffects(CMyD3DApplication* app);

// --- effects_draw.cpp ---
// Writes the 12 billboard vertices into pEffectVB; nothing without a buffer big
// enough or when it cannot be locked.
void App_FillEffectVertexBuffer(CMyD3DApplication* app);
// Draws every billboard with its frame, added to the picture by colour and darker
// with distance, then puts back the states the next passes expect.
void CMyD3DApplication_DrawEffects(CMyD3DApplication* app);
