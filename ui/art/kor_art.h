// Menu art made at run time from the game's own menu bitmaps: golden letters cut out
// of two menu pictures, two pills and a box frame packed into one atlas texture, and
// blank backgrounds with their lettering removed. Callers ask KorArt_Ready each frame
// and draw flat rectangles and font text when it answers 0.
#pragma once

#include <cstdint>

struct IDirect3DDevice8;
struct IDirect3DTexture8;

// --- kor_art_atlas.cpp: the atlas ---
// 1 when the atlas exists. The first call with a device builds it; a failed build
// (or a call without device while none is built) leaves the art missing until
// KorArt_Release.
int KorArt_Ready(IDirect3DDevice8* device);
// Frees the atlas and the blank backgrounds (device objects deleted); the next
// KorArt_Ready builds again.
void KorArt_Release(void);

// --- kor_art_letters.cpp: words in the cut letters ---
// 1 when the text is not empty and holds only spaces, '-' and letters the atlas has
// (lower case counts as capitals; no 'Q', no digits).
int KorArt_CanLetter(const char* text);
// Advance of the text in atlas pixels: space 10, '-' 9, a letter its width + 2.
float KorArt_LetterWidth(const char* text);
// KorArt_LetterEx with a white dark layer and the colour as fill.
void KorArt_Letter(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text,
                   uint32_t colour);
// A word: the dark layers modulated by dark, then the fill layers by fill; sx and sy
// are screen pixels per atlas pixel.
void KorArt_LetterEx(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text,
                     uint32_t dark, uint32_t fill);
// Small-capital titles: each word's first letter full size, the others capsScale.
float KorArt_TitleWidth(const char* text, float capsScale);
void KorArt_Title(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text, float capsScale,
                  int outlined);

// --- kor_art_shapes.cpp: pills, boxes, flat rectangles and pictures (pixel corners) ---
void KorArt_Pill(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, int highlighted, uint32_t colour);
void KorArt_Box(IDirect3DDevice8* device, float x0, float y0, float x1, float y1);
void KorArt_Flat(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, uint32_t colour);
// A texture on the rectangle with the texture coordinates as given, wrapping; additive
// adds it onto what is drawn.
void KorArt_Picture(IDirect3DDevice8* device, IDirect3DTexture8* texture, float x0, float y0, float x1, float y1,
                    float tu0, float tv0, float tu1, float tv1, uint32_t colour, int additive);

// --- kor_art_blank.cpp: menu bitmaps without their lettering ---
// Draws blank background 0 ("startup_single_off"), 1 ("startup_single_on") or 2
// ("title-tutorial_off"); 0 when it is not available.
int KorArt_Blank(IDirect3DDevice8* device, int index, float x0, float y0, float x1, float y1, uint32_t colour);

// --- kor_art_bmp.cpp: bitmaps and textures ---
// A game bitmap (never a mod's copy) of 1..2048 by 1..2048 pixels as RGB bytes, rows
// top-down, malloc'd for the caller; null when it cannot be read.
uint8_t* KorArt_ReadBmp(const char* folder, const char* name, int* width, int* height);
// A one-level A8R8G8B8 managed texture holding the rows of 32-bit pixels; null on any
// failure.
IDirect3DTexture8* KorArt_MakeTexture(IDirect3DDevice8* device, int width, int height, const uint32_t* pixels);
void KorArt_FreeTexture(IDirect3DTexture8* texture);
