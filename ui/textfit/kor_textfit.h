// Measuring text in the atlas font, shrinking a text to the room of its field, and the
// characters typed into the game's two text fields.
#pragma once

struct CD3DFont;
struct CMyD3DApplication;

// How long a held key waits before it types its character again (ms).
#define KOR_TYPED_REPEAT_MS 115
// What App_ReadTypedChar returns when nothing was typed.
#define KOR_TYPED_NONE '#'

// --- kor_font_measure.cpp: measures at the font's current text scale ---
// Width in pixels of the text (characters 32..126 only; '\n' adds nothing). 0 for a
// null font or text or a scale of 0 or less.
float KorFont_Width(const CD3DFont* font, const char* text);
// Line height in pixels (the space glyph's height). 0 for a null font or a scale of 0
// or less.
float KorFont_Height(const CD3DFont* font);
// Returns the scale before the call (1.0 for a null font); a factor above 1 multiplies
// the scale by it, drawing that much smaller. A factor of 1 or less changes nothing.
float KorFont_Shrink(CD3DFont* font, float factor);
// Puts back the scale that KorFont_Shrink returned; nothing for a null font.
void KorFont_Restore(CD3DFont* font, float scale);

// --- kor_textfit.cpp ---
// The factor (1 or more) to shrink the font by so that the text fits the room of the
// named field; buttonWidth is a fraction of the screen, the screen sizes pixels. 1 for
// a null or unfitted name, a null font, a null or empty text or a screen size <= 0.
float KorTextFit_Factor(const char* buttonName, float buttonWidth, const CD3DFont* font, const char* text,
                        int screenWidth, int screenHeight);

// --- typed_char.cpp ---
// The next typed character (a-z, 0-9, space, '_'), swallowing its key for the frame;
// KOR_TYPED_NONE when no key gives one now (or for a null application).
char App_ReadTypedChar(CMyD3DApplication* app);
