// Cutting one golden letter out of a menu picture: its bright core grown from known
// seeds (the exact pixel count proves the picture is the expected one), its full
// shape, and per pixel how much of the dark outline and of the golden fill it shows
// over the picture's background.
#include <cmath>
#include <cstring>

#include "ui/art/kor_art_local.h"

// The index in g_aKorArtLetters is also the letter's slot in the atlas, since the atlas build
// places glyphs in table order. A character without an entry gives -1.
int KorArt_SlotOf(char c) {
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    for (int s = 0; s < 26; ++s) {
        if (g_aKorArtLetters[s].cLetter == c) return s;
    }
    return -1;
}

namespace {

// The same colour as 0x080c72, which PutGlyph writes into the dark layers. The alphas are computed
// against it, so the two must change together.
const uint8_t kDark[3] = {8, 12, 114};

// A window on the source picture, addressed by column and row from its corner. At checks nothing;
// KorArt_CutGlyph tests the rectangle before it makes one.
struct Box {
    const KorArtImage* src;
    int x0, y0, w;  // w columns, KOR_ART_GLYPH_H rows
    const uint8_t* At(int c, int r) const { return src->pRgb + ((size_t)(y0 + r) * src->nWidth + x0 + c) * 3; }
};

// Core shuts out near-white through its blue limit, while Bright lets it in: (255, 255, 255)
// passes only Bright, and (240, 220, 100) only Core.
bool Core(const uint8_t* p) { return p[0] >= 226 && p[1] >= 216 && p[2] < 235; }
bool Bright(const uint8_t* p) { return p[0] >= 226 && p[1] >= 216 && p[2] >= 200; }

// Grows the marked set over the 8 neighbours through pixels that pass; the count of
// marked pixels at the end.
int Grow(const Box& b, uint8_t mark[KOR_ART_GLYPH_H][KOR_ART_GLYPH_W], bool (*pass)(const uint8_t*)) {
    // A pixel is marked when it is pushed and so is pushed once at most, which is why one entry
    // per cell is enough.
    int stack[KOR_ART_GLYPH_W * KOR_ART_GLYPH_H];
    int top = 0, count = 0;
    // Every pixel already marked is a starting point, so the second call in KorArt_CutGlyph goes
    // on from the finished core.
    for (int r = 0; r < KOR_ART_GLYPH_H; ++r) {
        for (int c = 0; c < b.w; ++c) {
            if (mark[r][c]) {
                stack[top++] = r * KOR_ART_GLYPH_W + c;
                ++count;
            }
        }
    }
    while (top > 0) {
        const int at = stack[--top], r = at / KOR_ART_GLYPH_W, c = at % KOR_ART_GLYPH_W;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int rr = r + dr, cc = c + dc;
                if (rr < 0 || rr >= KOR_ART_GLYPH_H || cc < 0 || cc >= b.w || mark[rr][cc]) continue;
                if (!pass(b.At(cc, rr))) continue;
                mark[rr][cc] = 1;
                ++count;
                stack[top++] = rr * KOR_ART_GLYPH_W + cc;
            }
        }
    }
    return count;
}

// sx and sy are picture coordinates. A seed outside the box or on a pixel that is not Core fails
// the whole cut.
bool Seed(const Box& b, int sx, int sy, uint8_t mark[KOR_ART_GLYPH_H][KOR_ART_GLYPH_W]) {
    const int c = sx - b.x0, r = sy - b.y0;
    if (c < 0 || c >= b.w || r < 0 || r >= KOR_ART_GLYPH_H || !Core(b.At(c, r))) return false;
    mark[r][c] = 1;
    return true;
}

// The most frequent colour of the box's top row with blue above 160 (first wins a
// tie), else the sea blue.
void TopRowBackground(const Box& b, uint8_t out[3]) {
    static const uint8_t kSea[3] = {1, 107, 238};
    memcpy(out, kSea, 3);
    int best = 0;
    for (int c = 0; c < b.w; ++c) {
        const uint8_t* p = b.At(c, 0);
        if (p[2] <= 160) continue;
        int n = 0;
        for (int k = 0; k < b.w; ++k) n += memcmp(b.At(k, 0), p, 3) == 0 ? 1 : 0;
        if (n > best) {
            best = n;
            memcpy(out, p, 3);
        }
    }
}

bool MaskAt(const KorArtGlyph& g, int w, int c, int r) {
    return r >= 0 && r < KOR_ART_GLYPH_H && c >= 0 && c < w && g.aMask[r][c];
}

// Distance is counted in steps along rows and columns, so the area is a diamond: at dist 3, two
// rows away, only columns -1 to 1 are tested.
bool MaskWithin(const KorArtGlyph& g, int w, int c, int r, int dist) {
    for (int dr = -dist; dr <= dist; ++dr) {
        const int span = dist - (dr < 0 ? -dr : dr);
        for (int dc = -span; dc <= span; ++dc) {
            if (MaskAt(g, w, c + dc, r + dr)) return true;
        }
    }
    return false;
}

uint8_t Round255(double v) {
    const double r = std::floor(v + 0.5);
    return (uint8_t)(r < 0.0 ? 0.0 : r > 255.0 ? 255.0 : r);
}

// The two alphas of one pixel near the letter.
void Alphas(const uint8_t* P, const uint8_t* G, const uint8_t* L, bool M, bool T, bool N, bool S, uint8_t* dark,
            uint8_t* fill) {
    double saa = 0, sbb = 0, sab = 0, sap = 0, sbp = 0;
    for (int k = 0; k < 3; ++k) {
        const double a = (double)G[k] - kDark[k], b = (double)L[k] - kDark[k], p = (double)P[k] - kDark[k];
        saa += a * a;
        sbb += b * b;
        sab += a * b;
        sap += a * p;
        sbp += b * p;
    }
    // Close to zero when background and letter colour lie in the same direction from the dark
    // colour. The shares cannot be told apart then, and the dark alpha comes from the distance
    // flags alone.
    const double det = saa * sbb - sab * sab;
    *fill = 0;
    double x = 0, y = 0;
    if (det >= 1.0) {
        x = (sap * sbb - sbp * sab) / det;
        y = (sbp * saa - sap * sab) / det;
    }
    if (det < 1.0 || (x < 0 && y < 0)) {
        *dark = M || N || S ? 255 : 115;
        return;
    }
    // Negative shares are cut to 0 and a sum above 1 is scaled back: x 0.9 and y 0.3 become 0.75
    // and 0.25.
    double xp = x > 0 ? x : 0, yp = y > 0 ? y : 0;
    if (xp + yp > 1.0) {
        const double sum = xp + yp;
        xp /= sum;
        yp /= sum;
    }
    // Letter pixels get full dark under a fill of y. Pixels touching the letter get both layers in
    // part: x 0.5 and y 0.25 give dark 128 and fill 128. Farther out there is no fill, and where y
    // exceeds 0.25 the dark alpha follows distance only, not the measured shares.
    if (M) {
        *dark = 255;
        *fill = yp > 0.97 ? 255 : Round255(255.0 * yp);
    } else if (T) {
        *dark = Round255(255.0 * (1.0 - xp));
        *fill = xp < 0.999 ? Round255(255.0 * yp / (1.0 - xp)) : 0;
    } else if (yp <= 0.25) {
        *dark = !N && !S && xp < 0.55 ? 115 : Round255(255.0 * (1.0 - xp));
    } else {
        *dark = N ? 255 : 0;
    }
}

}  // namespace

// The steps build on each other: the mask gives the row colours, and both feed the alphas. g
// doubles as the workspace, so after false it holds a partial result.
bool KorArt_CutGlyph(const KorArtLetter& l, const KorArtImage& src, KorArtGlyph* g) {
    memset(g, 0, sizeof *g);
    // Four columns are added on the left and five on the right, leaving room for the outline and
    // the shadow.
    const int w = l.nWidth + 9;
    if (l.nX - 4 < 0 || l.nY - 4 < 0 || l.nX + l.nWidth + 5 > src.nWidth || l.nY + 21 >= src.nHeight ||
        w > KOR_ART_GLYPH_W) {
        return false;
    }
    const Box b = {&src, l.nX - 4, l.nY - 4, w};
    if (!Seed(b, l.nSeed1X, l.nSeed1Y, g->aMask)) return false;
    // A negative nSeed2X means one seed is enough; a second one lets the core grow from two
    // places.
    if (l.nSeed2X >= 0 && !Seed(b, l.nSeed2X, l.nSeed2Y, g->aMask)) return false;
    // The count has to be compared before the Bright pass, which adds pixels to the same mask.
    if (Grow(b, g->aMask, Core) != l.nCount) return false;
    Grow(b, g->aMask, Bright);

    uint8_t back[KOR_ART_GLYPH_H][3];
    uint8_t top[3];
    TopRowBackground(b, top);
    for (int r = 0; r < KOR_ART_GLYPH_H; ++r) {
        // A given column supplies a separate background colour for each row, which follows a
        // background that changes downwards. Without one, a single colour serves all rows.
        if (l.nBackColumn > 0 && l.nBackColumn < src.nWidth) {
            memcpy(back[r], src.pRgb + ((size_t)(b.y0 + r) * src.nWidth + l.nBackColumn) * 3, 3);
        } else {
            memcpy(back[r], top, 3);
        }
    }
    bool rowHasMask[KOR_ART_GLYPH_H] = {};
    static const uint8_t kFirst[3] = {255, 236, 80};
    for (int r = 0; r < KOR_ART_GLYPH_H; ++r) {
        // Each row starts with the colour of the row above, so rows below the letter have a usable
        // fill colour too. A masked pixel with the highest red plus green replaces it.
        memcpy(g->aRow[r], r == 0 ? kFirst : g->aRow[r - 1], 3);
        int best = -1;
        for (int c = 0; c < w; ++c) {
            if (!g->aMask[r][c]) continue;
            const uint8_t* p = b.At(c, r);
            if (p[0] + p[1] > best) {
                best = p[0] + p[1];
                memcpy(g->aRow[r], p, 3);
            }
        }
        rowHasMask[r] = best >= 0;
    }
    // Rows above the letter take its first row's colour instead of kFirst. Going upwards matters:
    // if the letter starts at row 4, row 3 copies row 4 and row 2 then copies row 3.
    for (int r = 12; r >= 0; --r) {
        if (!rowHasMask[r]) memcpy(g->aRow[r], g->aRow[r + 1], 3);
    }
    for (int r = 0; r < KOR_ART_GLYPH_H; ++r) {
        for (int c = 0; c < w; ++c) {
            const bool M = g->aMask[r][c] != 0;
            // True for the letter itself and its eight neighbours: the diamond of 1 covers the
            // four sides, and the other tests add the corners.
            const bool T = MaskWithin(*g, w, c, r, 1) || MaskAt(*g, w, c - 1, r - 1) || MaskAt(*g, w, c + 1, r - 1) ||
                           MaskAt(*g, w, c - 1, r + 1) || MaskAt(*g, w, c + 1, r + 1);
            const bool N = MaskWithin(*g, w, c, r, 3);
            // Looking up and left by one and two pixels extends the outline down and right, as a
            // shadow.
            const bool S = MaskWithin(*g, w, c - 1, r - 1, 3) || MaskWithin(*g, w, c - 2, r - 2, 3);
            const bool close = MaskWithin(*g, w, c, r, 4) || MaskWithin(*g, w, c - 1, r - 1, 4) ||
                              MaskWithin(*g, w, c - 2, r - 2, 4);
            // Pixels farther away keep both alphas at 0 from the memset and stay transparent.
            if (!close) continue;
            Alphas(b.At(c, r), back[r], g->aRow[r], M, T, N, S, &g->aDark[r][c], &g->aFill[r][c]);
        }
    }
    return true;
}

// No hyphen is cut from the pictures, so one is drawn with the row colours of another glyph.
// colours must not be the same object as g, which is cleared first.
void KorArt_MakeHyphen(const KorArtGlyph& colours, KorArtGlyph* g) {
    memset(g, 0, sizeof *g);
    memcpy(g->aRow, colours.aRow, sizeof g->aRow);
    // The dark bar is 11 by 6 pixels with fainter corners that look rounded. The fill below is 7
    // by 2, leaving an outline of two pixels on every side.
    for (int r = 10; r <= 15; ++r) {
        for (int c = 2; c <= 12; ++c) {
            const bool corner = (r == 10 || r == 15) && (c == 2 || c == 12);
            g->aDark[r][c] = corner ? 96 : 255;
        }
    }
    for (int r = 12; r <= 13; ++r) {
        for (int c = 4; c <= 10; ++c) g->aFill[r][c] = 255;
    }
}
