// Text measures in the atlas font; they follow the text scale the font is drawn at.
#include "ui/textfit/kor_textfit.h"

#include "app/fonts/d3d_font.h"

// Measures text from the glyphs' texture rectangles, in texture pixels divided by the font's text
// scale, so a larger scale gives smaller sizes. Characters outside 32 to 126 add no width.
float KorFont_Width(const CD3DFont* font, const char* text) {
    if (!font || !text || !(font->fTextScale > 0.0f)) return 0.0f;
    float width = 0.0f;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 32 || *p > 126) continue;
        const float* glyph = font->afTexCoords[*p - 32];
        width += (glyph[2] - glyph[0]) * static_cast<float>(font->nTexWidth) / font->fTextScale;
    }
    return width;
}

float KorFont_Height(const CD3DFont* font) {
    if (!font || !(font->fTextScale > 0.0f)) return 0.0f;
    const float* space = font->afTexCoords[0];
    return (space[3] - space[1]) * static_cast<float>(font->nTexHeight) / font->fTextScale;
}

float KorFont_Shrink(CD3DFont* font, float factor) {
    if (!font) return 1.0f;
    // Only a factor above 1 changes the scale: 2 halves the measured sizes. The returned old scale
    // is what the restore call needs afterwards.
    float before = font->fTextScale;
    if (factor > 1.0f) font->fTextScale = before * factor;
    return before;
}

void KorFont_Restore(CD3DFont* font, float scale) {
    if (font) font->fTextScale = scale;
}
