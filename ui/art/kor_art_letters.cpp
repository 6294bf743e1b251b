// Words and small-capital titles in the letters cut into the atlas.
#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"
#include "ui/menu/menu.h"

namespace {

// Draws text from the letter atlas in two tinted layers and measures it with the same advances.
// KorArt_Letter passes through KorArt_LetterEx, which like KorArt_Title checks Drawable and then
// calls Run. Run opens the draw state, lays the dark layer, lays the fill layer over it and
// restores the state. Widths are in unscaled letter units, so a caller multiplies them by sx to
// get pixels. A character without a slot takes no room in either drawing or measuring.
float AdvanceOf(char c) {
    if (c == ' ') return 10.0f;
    if (c == '-') return 9.0f;
    const int s = KorArt_SlotOf(c);
    return s >= 0 ? (float)(g_aKorArtLetters[s].nWidth + 2) : 0.0f;
}

bool Drawable(IDirect3DDevice8* device, const char* text) { return KorArt_IsBuilt() && g_pMenuVB && device && text; }

// One layer (0 dark, 1 fill) of a run of text; letters after a word's first are drawn
// at caps of their size and lowered to sit on the same line.
void Layer(IDirect3DDevice8* d, float x, float y, float sx, float sy, const char* text, float caps, int layer,
           uint32_t colour) {
    float a = 0.0f;
    bool first = true;
    const float layerY = layer ? 56.0f : 0.0f;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') {
            a += 10.0f;
            first = true;
            continue;
        }
        const float k = first ? 1.0f : caps;
        const float lx = x + sx * a, ly = y + sy * (1.0f - k) * 23.0f, ksx = sx * k, ksy = sy * k;
        first = false;
        if (*p == '-') {
            // The hyphen's cell is slot 26: column 26 % 14 = 12 gives x 432, row 26 / 14 = 1 gives
            // y 28.
            KorArt_AtlasQuad(d, lx + ksx * -4.0f, ly - ksy, lx + ksx * 12.0f, ly + 25.0f * ksy, 432.0f, 28.0f + layerY,
                             448.0f, 54.0f + layerY, colour);
            a += 9.0f * k;
            continue;
        }
        const int s = KorArt_SlotOf(*p);
        if (s < 0) continue;
        const float w = g_aKorArtLetters[s].nWidth;
        const float ax = 36.0f * (s % 14), ay = 28.0f * (s / 14) + layerY;
        // The quad is w + 9 units wide but the pen moves w + 2, so neighbouring quads overlap.
        KorArt_AtlasQuad(d, lx + ksx * -4.0f, ly - ksy, lx + ksx * (w + 5.0f), ly + 25.0f * ksy, ax, ay, ax + w + 9.0f,
                         ay + 26.0f, colour);
        a += (w + 2.0f) * k;
    }
}

void Run(IDirect3DDevice8* d, float x, float y, float sx, float sy, const char* text, float caps, uint32_t dark,
         uint32_t fill) {
    KorArtState st;
    KorArt_Begin(&st, d, KOR_ART_TEXTURED, KorArt_Atlas());
    // The whole dark layer goes first; drawn letter by letter, the dark edge of one would cover
    // the fill of the letter before it.
    Layer(d, x, y, sx, sy, text, caps, 0, dark);
    Layer(d, x, y, sx, sy, text, caps, 1, fill);
    KorArt_End(&st);
}

}  // namespace

int KorArt_CanLetter(const char* text) {
    if (!text || !*text) return 0;
    for (const char* p = text; *p; ++p) {
        if (*p != ' ' && *p != '-' && KorArt_SlotOf(*p) < 0) return 0;
    }
    return 1;
}

float KorArt_LetterWidth(const char* text) {
    float a = 0.0f;
    for (const char* p = text; p && *p; ++p) a += AdvanceOf(*p);
    return a;
}

void KorArt_Letter(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text,
                   uint32_t colour) {
    KorArt_LetterEx(device, x, y, sx, sy, text, 0xffffffffu, colour);
}

void KorArt_LetterEx(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text, uint32_t dark,
                     uint32_t fill) {
    if (!Drawable(device, text)) return;
    Run(device, x, y, sx, sy, text, 1.0f, dark, fill);
}

// Must advance exactly as Layer does, or centred titles drift. "AB" at capsScale 0.8 gives 18 + 16
// * 0.8 = 30.8.
float KorArt_TitleWidth(const char* text, float capsScale) {
    float a = 0.0f;
    bool first = true;
    for (const char* p = text; p && *p; ++p) {
        if (*p == ' ') {
            a += 10.0f;
            first = true;
            continue;
        }
        a += AdvanceOf(*p) * (first ? 1.0f : capsScale);
        first = false;
    }
    return a;
}

void KorArt_Title(IDirect3DDevice8* device, float x, float y, float sx, float sy, const char* text, float capsScale,
                  int outlined) {
    if (!Drawable(device, text)) return;
    if (outlined) {
        // The outline follows sy on both axes, so it keeps an even thickness when sx differs. The
        // first offset is a drop shadow, the other four the border.
        const float m = 0.6f * sy;
        const float offsets[5][2] = {{1.6f * m, 2.0f * m}, {-m, 0.0f}, {m, 0.0f}, {0.0f, -m}, {0.0f, m}};
        for (const auto& o : offsets) {
            Run(device, x + o[0], y + o[1], sx, sy, text, capsScale, 0xff000000u, 0xff000000u);
        }
        Run(device, x, y, sx, sy, text, capsScale, 0xff000000u, 0xffffffffu);
        return;
    }
    const float m = 1.6f * sy;
    Run(device, x + 1.5f * m, y + 1.8f * m, sx, sy, text, capsScale, 0xa0000000u, 0xa0000000u);
    Run(device, x, y, sx, sy, text, capsScale, 0xffffffffu, 0xffffffffu);
}
