// A built-looking atlas font for measuring: a 256-texel atlas where every glyph is as
// wide as asked and the space glyph as high as asked, at text scale 1.
#pragma once

#include <cstring>

#include "app/fonts/d3d_font.h"

inline CD3DFont KorTestFont(float glyphPixels, float lineHeight) {
    CD3DFont font;
    std::memset(&font, 0, sizeof font);
    font.nTexWidth = font.nTexHeight = 256;
    font.fTextScale = 1.0f;
    for (auto& glyph : font.afTexCoords) {
        glyph[0] = 0.25f;
        glyph[2] = 0.25f + glyphPixels / 256.0f;
        glyph[1] = 0.5f;
        glyph[3] = 0.5f + lineHeight / 256.0f;
    }
    return font;
}
