// Backdrop pictures beyond the fog: a panorama on a ring around the camera at the fog
// end, hazed and tinted toward the fog colour, chosen per game from backdrops.txt.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

// One line of backdrops.txt.
struct BackdropEntry {
    char szKey[48];       // a scenario's id, or "land:" and a land texture prefix
    char szPicture[160];  // relative to the list's folder, '\' as separator
    float fAspect;        // picture width over height, 0.1 < aspect < 100
    int nRepeats;         // times the picture goes round the ring, 1..8
    float fHaze;          // 0..1: how much the ring fades into the water
    float fTint;          // 0..1 toward the fog colour, -1 the default (0.6)
    float fFade;          // 0..0.75 of the ring's height fading out at the top, -1 the default (0.5)
};

// A ring vertex: position, white with the opacity in the top byte, picture coordinates.
struct BackdropVertex {
    float x, y, z;
    uint32_t dwColour;
    float u, v;
};

#define KOR_BACKDROP_FVF (D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1)
#define KOR_BACKDROP_MAX_ENTRIES 256
#define KOR_BACKDROP_MAX_VERTICES (64 * 7 * 6)

// --- kor_backdrop_settings.cpp ---
// Registers graphics.backdrop and graphics.backdrop_over_map.
void KorBackdrop_RegisterSettings(void);

// --- kor_backdrop.cpp: the game's backdrop ---
// At every new game and load: drops the texture and keeps the key (its first 47
// characters) for the next draw to load by. 1 when a key is set (not null or empty).
int KorBackdrop_NewGame(const char* key);
// On device loss: releases the texture; a loaded backdrop loads again at the next draw.
void KorBackdrop_Release(void);

// --- kor_backdrop_draw.cpp ---
// Once a frame before the terrain: loads the backdrop when it is due and draws the
// ring around the eye at the fog end with its own states, restoring the device's.
// Nothing with the setting off, no device, no backdrop for the game or a bad fog end.
void KorBackdrop_Draw(IDirect3DDevice8* device, float eyeX, float eyeY, float eyeZ, float fogEnd);

// --- kor_backdrop_list.cpp: backdrops.txt ---
// Parses the list's text (NUL-terminated; null gives 0) into at most capacity entries
// in file order; returns the count. Malformed lines are skipped.
int KorBackdrop_ParseList(const char* text, BackdropEntry* entries, int capacity);
// The (r mod m)-th of the m entries whose key equals key, ignoring case; null when
// none matches, the key is null or empty, or entries is null.
const BackdropEntry* KorBackdrop_Pick(const BackdropEntry* entries, int count, const char* key, uint32_t r);

// --- kor_backdrop_geom.cpp: the ring ---
// Fills out (room for KOR_BACKDROP_MAX_VERTICES) with the ring's triangles around
// (cx, cz) of the radius, from y 0 to at most top; returns the vertex count, 0 when
// the aspect, repeats, radius, picture height or top is not positive (or out is null).
int KorBackdrop_BuildRing(BackdropVertex* out, float cx, float cz, float radius, float top, float aspect,
                          int repeats, float haze, float fade);
// Pulls the vertices toward the eye so that none lies beyond 0.98 of the far plane by
// the view depth row (_13, _23, _33, _43); returns the scale (1 when nothing moved).
float KorBackdrop_FitFar(BackdropVertex* vertices, int count, const float eye[3], const float depthRow[4],
                         float farPlane);
// Fades the vertices over and near the rectangle (x0, z0)-(x1, z1) out: alpha 0
// inside, smoothly back to full at the margin beyond its edge.
void KorBackdrop_MaskMap(BackdropVertex* vertices, int count, float x0, float z0, float x1, float z1,
                         float margin);

// --- kor_backdrop_texels.cpp: the picture's texels ---
// Tints count 32-bit texels (0xAARRGGBB) toward the fog colour by the strength
// (nothing when it is not above 0, at most 1); alpha stays.
void KorBackdrop_TintTexels(uint32_t* texels, int count, uint32_t fogColour, float strength);
// One row of the next smaller level from source rows a and b (srcWidth texels each)
// into dstWidth texels: each byte the rounded mean of its 2 x 2 block, the last
// column repeated at an odd width.
void KorBackdrop_HalveRow(const uint32_t* a, const uint32_t* b, int srcWidth, uint32_t* dst, int dstWidth);
