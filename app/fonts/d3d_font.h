// The texture-atlas font the game draws its text with.
#pragma once

#include <cstdint>

struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;

#define KOR_FONT_GLYPHS 96  // characters 32 to 127; 32 to 126 are filled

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
