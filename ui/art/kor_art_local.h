// What the art's files share: the atlas places, the quad drawing and the bitmap reader.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "ui/art/kor_art_table.h"

#define KOR_ART_W 512
#define KOR_ART_H 256
#define KOR_ART_SLOTS 27     // 26 letters and the hyphen
#define KOR_ART_HYPHEN 26
#define KOR_ART_GLYPH_W 36
#define KOR_ART_GLYPH_H 26
#define KOR_ART_PILL_Y 116
#define KOR_ART_PILL_HI_X 168
#define KOR_ART_BOX_Y 168

// The slot of a letter (lower case counts as its capital), or -1.
int KorArt_SlotOf(char c);
// The atlas is built (state 1).
bool KorArt_IsBuilt(void);
IDirect3DTexture8* KorArt_Atlas(void);

// A read bitmap (RGB, rows top-down).
struct KorArtImage {
    uint8_t* pRgb;
    int nWidth, nHeight;
};
// Reads a game bitmap; with wantW and wantH above 0 it must be exactly that size.
bool KorArt_LoadBmp(const char* folder, const char* name, int wantW, int wantH, KorArtImage* out);

// The glyph planes of one slot.
struct KorArtGlyph {
    uint8_t aDark[KOR_ART_GLYPH_H][KOR_ART_GLYPH_W];
    uint8_t aFill[KOR_ART_GLYPH_H][KOR_ART_GLYPH_W];
    uint8_t aMask[KOR_ART_GLYPH_H][KOR_ART_GLYPH_W];
    uint8_t aRow[KOR_ART_GLYPH_H][3];
};
// Cuts one table letter out of its source; false when the source does not hold it.
bool KorArt_CutGlyph(const KorArtLetter& letter, const KorArtImage& src, KorArtGlyph* out);
// The hyphen, coloured as the glyph given.
void KorArt_MakeHyphen(const KorArtGlyph& colours, KorArtGlyph* out);

// Drawing: how a call sets up stage 0; the previous states come back at its end.
enum KorArtMode { KOR_ART_TEXTURED, KOR_ART_FLAT };
struct KorArtState {
    IDirect3DDevice8* pDevice;
    DWORD aStage[9];
    DWORD dwAlphaTest, dwBlend;
};
void KorArt_Begin(KorArtState* s, IDirect3DDevice8* device, KorArtMode mode, IDirect3DBaseTexture8* texture);
void KorArt_End(KorArtState* s);
// One quad over the pixel corners with the texture coordinates of its corners.
void KorArt_Quad(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                 float v1, uint32_t colour);
// The same with atlas pixel coordinates.
void KorArt_AtlasQuad(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, float ax0, float ay0,
                      float ax1, float ay1, uint32_t colour);
// Forgets the blank textures (with the atlas release).
void KorArt_ReleaseBlanks(void);
