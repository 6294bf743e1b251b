// The texture-atlas font the game draws its text with.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

#define KOR_FONT_GLYPHS 96  // characters 32 to 127; 32 to 126 are filled

// Vertex of a text quad (FVF 0x144, 28 bytes): screen position, rhw, colour, u, v.
#define KOR_FONT_FVF 0x144
#define KOR_FONT_VERTICES 300  // one buffer: 50 characters of 6 vertices

// Drawing flag: the glyphs are filtered (linear) instead of point-sampled.
#define KOR_FONT_FILTERED 4

struct CD3DFont {
    char szFace[80];
    uint32_t dwPoints;            // set by the owner before each build
    uint32_t dwFlags;             // 1 bold, 2 italic
    IDirect3DDevice8* pDevice;    // null when not built
    IDirect3DTexture8* pTexture;  // the atlas
    IDirect3DVertexBuffer8* pVB;  // 300 vertices of 28 bytes (FVF 0x144)
    uint32_t nTexWidth, nTexHeight;  // atlas size in texels (equal)
    float fTextScale;             // divides every glyph size; 1.0 after each build
    float afTexCoords[KOR_FONT_GLYPHS][4];  // tu1, tv1, tu2, tv2 from character 32
    uint32_t dwSavedStateBlock;
    uint32_t dwDrawStateBlock;
};

// --- d3d_font.cpp: building and drawing ---
// Copies the face (at most 79 characters; null gives ""), points and flags; nothing
// built yet. Returns the font (null for a null font).
CD3DFont* CD3DFont_ctor(CD3DFont* font, const char* face, uint32_t points, uint32_t flags);
// Draws the characters 32 to 126 with GDI at the current text percent into a square
// A4R4G4B4 atlas and stores their rectangles; logs the sizes to "launch.log". 0;
// E_FAIL without a font or device or when GDI cannot make the font or bitmap; the
// device's error when the texture cannot be made or locked.
HRESULT CD3DFont_InitDeviceObjects(CD3DFont* font, IDirect3DDevice8* device);
// Makes the vertex buffer and records the two state blocks. 0, or the device's error
// (E_FAIL when the font has no device).
HRESULT CD3DFont_RestoreDeviceObjects(CD3DFont* font);
// Releases the vertex buffer and deletes both state blocks. Null: nothing.
void CD3DFont_InvalidateDeviceObjects(CD3DFont* font);
// Releases the atlas and forgets the device. 0.
HRESULT CD3DFont_DeleteDeviceObjects(CD3DFont* font);
// Invalidate and delete both.
void CD3DFont_dtor(CD3DFont* font);
// Draws text at pixel (x, y) in colour 0xAARRGGBB; "\n" starts a new line one space
// height lower at x; bytes below 32 are skipped. flags: KOR_FONT_FILTERED. 0; E_FAIL
// without a vertex buffer, for null text or when the buffer cannot be locked.
HRESULT CD3DFont_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags);

// --- d3d_font_rebuild.cpp: following the text size ---
// True once a font was built and the text percent has changed since.
BOOL KorFont_Stale(void);
// Builds a built font again in place on its device at the current text percent;
// nothing for a null font or one that has no device.
void KorFont_Rebuild(CD3DFont* font);
// The text percent the fonts were last built with (0 before the first build).
int KorFont_BuiltPercent(void);
// Sets the remembered percent back to 0, as at the start of a run. Tests only.
void KorFont_ResetBuilt(void);
