// Blank backgrounds: menu button bitmaps with their lettering painted over by the
// plain column beside it, so the program's own buttons and pages look like the game's.
#include <cstdlib>
#include <cstring>

#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"
#include "ui/menu/menu.h"

namespace {

// nMargin is the pixel column whose colours replace the lettering. For the first two entries it is
// also the width of the end pieces that KorArt_Blank keeps unstretched.
struct BlankDef {
    const char* pszBitmap;
    int nMargin;
};
const BlankDef s_blankDef[3] = {
    {"startup_single_off.bmp", 60}, {"startup_single_on.bmp", 60}, {"title-tutorial_off.bmp", 24}};

// One background, made at its first draw. nTexW and nTexH are the power-of-two texture size, nW
// and nH the part of it that the picture fills.
struct Blank {
    IDirect3DTexture8* pTex;
    bool bTried;
    int nTexW, nTexH, nW, nH;
};
Blank s_blank[3];

// The smallest power of two that is not below v: 600 gives 1024, and 512 stays 512.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
int Diff(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += a[k] > b[k] ? a[k] - b[k] : b[k] - a[k];
    return d;
}

// Each pixel is compared with the margin column of its own row, so shading from top to bottom is
// not taken for lettering. One differing pixel is enough to mark a column, and everything from the
// first to the last marked column is painted over.
void RemoveLettering(KorArtImage& img, int margin) {
    const int w = img.nWidth, h = img.nHeight;
    int first = -1, last = -1;
    for (int c = margin + 1; c <= w - margin - 1; ++c) {
        for (int r = 0; r < h; ++r) {
            const uint8_t* row = img.pRgb + (size_t)r * w * 3;
            if (Diff(row + c * 3, row + margin * 3) > 60) {
                if (first < 0) first = c;
                last = c;
                break;
            }
        }
    }
    if (first < 0) return;
    // Six more columns on each side take in the soft edges of the letters that stay under the
    // threshold of 60. The range is held inside the margins: with margin 60, a first column of 64
    // becomes 60, not 58.
    first = first - 6 < margin ? margin : first - 6;
    last = last + 6 > w - margin ? w - margin : last + 6;
    for (int r = 0; r < h; ++r) {
        uint8_t* row = img.pRgb + (size_t)r * w * 3;
        for (int c = first; c <= last; ++c) memcpy(row + c * 3, row + margin * 3, 3);
    }
}

// The picture in a power-of-two texture; the extra columns and rows repeat the last
// ones, and the very last the first ones, so filtering at the edges blends as the
// picture would wrap.
uint32_t* Expand(const KorArtImage& img, int tw, int th) {
    uint32_t* px = (uint32_t*)malloc((size_t)tw * th * 4);
    if (!px) return nullptr;
    const int w = img.nWidth, h = img.nHeight;
    for (int y = 0; y < th; ++y) {
        const int sy = y < h ? y : (y == th - 1 && th - h > 1 ? 0 : h - 1);
        for (int x = 0; x < tw; ++x) {
            // For a picture 600 wide in a texture of 1024, columns 600 to 1022 repeat column 599
            // and column 1023 repeats column 0. With a single spare column it just repeats the
            // last one.
            const int sx = x < w ? x : (x == tw - 1 && tw - w > 1 ? 0 : w - 1);
            const uint8_t* p = img.pRgb + ((size_t)sy * w + sx) * 3;
            const uint32_t rgb = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
            // Pure black becomes fully transparent.
            px[(size_t)y * tw + x] = rgb ? 0xFF000000u | rgb : 0u;
        }
    }
    return px;
}

void Make(IDirect3DDevice8* device, int index) {
    Blank& b = s_blank[index];
    const int margin = s_blankDef[index].nMargin;
    KorArtImage img;
    if (!KorArt_LoadBmp("menu_graphics", s_blankDef[index].pszBitmap, 0, 0, &img)) return;
    // A picture too small for its margins leaves pTex null, and KorArt_Blank then answers 0.
    if (img.nWidth >= 4 * margin && img.nHeight > 7) {
        RemoveLettering(img, margin);
        const int tw = NextPow2(img.nWidth), th = NextPow2(img.nHeight);
        uint32_t* px = Expand(img, tw, th);
        b.pTex = px ? KorArt_MakeTexture(device, tw, th, px) : nullptr;
        free(px);
        b.nTexW = tw;
        b.nTexH = th;
        b.nW = img.nWidth;
        b.nH = img.nHeight;
    }
    free(img.pRgb);
}

}  // namespace

int KorArt_Blank(IDirect3DDevice8* device, int index, float x0, float y0, float x1, float y1, uint32_t colour) {
    if (index < 0 || index > 2 || !device || !g_pMenuVB) return 0;
    Blank& b = s_blank[index];
    if (!b.bTried) {
        // Set before the attempt, so a failed one is not repeated every frame.
        // KorArt_ReleaseBlanks clears it.
        b.bTried = true;
        Make(device, index);
    }
    if (!b.pTex) return 0;
    const float tw = (float)b.nTexW, th = (float)b.nTexH;
    // The half-texel inset keeps linear filtering inside the picture: 600 columns in a texture of
    // 1024 are sampled from 0.5 to 599.5.
    const float l = 0.5f / tw, t = 0.5f / th, r = b.nW / tw - l, bo = b.nH / th - t;
    KorArtState st;
    KorArt_Begin(&st, device, KOR_ART_TEXTURED, b.pTex);
    if (index == 2) {
        KorArt_Quad(device, x0, y0, x1, y1, l, t, r, bo, colour);
    } else {
        const int margin = s_blankDef[index].nMargin;
        // The end pieces scale with the drawn height and so keep their proportions: margin 60 of a
        // picture 48 high, drawn 24 high, is 30 wide. In a narrow rectangle each end is squeezed
        // to half the width.
        float e = margin * (y1 - y0) / b.nH;
        if (e > (x1 - x0) / 2.0f) e = (x1 - x0) / 2.0f;
        const float um = margin / tw, ue = (b.nW - margin) / tw;
        KorArt_Quad(device, x0, y0, x0 + e, y1, l, t, um, bo, colour);
        // Both sides use the same texture column, so the plain margin column is stretched over the
        // middle whatever the width.
        if (x1 - e > x0 + e) KorArt_Quad(device, x0 + e, y0, x1 - e, y1, um, t, um, bo, colour);
        KorArt_Quad(device, x1 - e, y0, x1, y1, ue, t, r, bo, colour);
    }
    KorArt_End(&st);
    return 1;
}

void KorArt_ReleaseBlanks(void) {
    for (Blank& b : s_blank) {
        KorArt_FreeTexture(b.pTex);
        b = Blank{};
    }
}
