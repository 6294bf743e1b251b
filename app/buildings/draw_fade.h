// The additive passes' brightness: full at the eye, none at the view distance.
#pragma once

#include <cstdint>

struct CMyD3DApplication;

// The texture factor for a part at that distance (a fifth of it by night) in each of
// the four bytes; 0 beyond the view distance (or without one).
uint32_t Bd_Fade(float distance, bool night);
// Stage 0 colour arguments back to texture and diffuse.
void Bd_ColorArgsBack(CMyD3DApplication* app);
