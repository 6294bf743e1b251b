// The art atlas: built once per device from the game's menu bitmaps, or left missing
// (callers then draw flat rectangles) when any of them is not the expected picture.
#include <cstdlib>
#include <cstring>

#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"

namespace {

int s_state = 0;  // 0 not built, -1 failed or being built, 1 ready
IDirect3DTexture8* s_tex = nullptr;

const char kFolder[] = "menu_graphics";

void PutGlyph(uint32_t* atlas, int slot, const KorArtGlyph& g) {
    const int x = 36 * (slot % 14), y = 28 * (slot / 14);
    for (int r = 0; r < KOR_ART_GLYPH_H; ++r) {
        uint32_t* dark = atlas + (size_t)(y + r) * KOR_ART_W + x;
        uint32_t* fill = atlas + (size_t)(56 + y + r) * KOR_ART_W + x;
        const uint32_t rowColour = (uint32_t)g.aRow[r][0] << 16 | (uint32_t)g.aRow[r][1] << 8 | g.aRow[r][2];
        for (int c = 0; c < KOR_ART_GLYPH_W; ++c) {
            dark[c] = (uint32_t)g.aDark[r][c] << 24 | 0x080c72u;
            fill[c] = (uint32_t)g.aFill[r][c] << 24 | rowColour;
        }
    }
}

// Copies a picture into the atlas at (x, y); pure black becomes transparent when asked.
void PutPicture(uint32_t* atlas, int x, int y, const KorArtImage& img, int sx, int sy, int w, int h, bool blackClear) {
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const uint8_t* p = img.pRgb + ((size_t)(sy + r) * img.nWidth + sx + c) * 3;
            const uint32_t rgb = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
            atlas[(size_t)(y + r) * KOR_ART_W + x + c] = blackClear && rgb == 0 ? 0u : 0xFF000000u | rgb;
        }
    }
}

bool BuildPixels(uint32_t* atlas, const KorArtImage src[2], KorArtGlyph* work) {
    int slotE = -1;
    for (int s = 0; s < 26; ++s) {
        const KorArtLetter& l = g_aKorArtLetters[s];
        if (!KorArt_CutGlyph(l, src[l.nSource], work)) return false;
        PutGlyph(atlas, s, *work);
        if (l.cLetter == 'E') {
            slotE = s;
            work[1] = work[0];
        }
    }
    if (slotE < 0) return false;
    KorArt_MakeHyphen(work[1], work);
    PutGlyph(atlas, KOR_ART_HYPHEN, *work);
    static const char* const kPills[2] = {"options_music_enable_off.bmp", "options_music_enable_on.bmp"};
    for (int i = 0; i < 2; ++i) {
        KorArtImage pill;
        if (!KorArt_LoadBmp(kFolder, kPills[i], 164, 48, &pill)) return false;
        PutPicture(atlas, i ? KOR_ART_PILL_HI_X : 0, KOR_ART_PILL_Y, pill, 0, 0, 164, 48, true);
        free(pill.pRgb);
    }
    PutPicture(atlas, 0, KOR_ART_BOX_Y, src[0], 465, 110, 24, 41, false);
    return true;
}

void Build(IDirect3DDevice8* device) {
    s_state = -1;
    uint32_t* atlas = (uint32_t*)calloc((size_t)KOR_ART_W * KOR_ART_H, sizeof(uint32_t));
    KorArtGlyph* work = (KorArtGlyph*)malloc(2 * sizeof(KorArtGlyph));
    KorArtImage src[2] = {};
    const bool read = atlas && work && KorArt_LoadBmp(kFolder, "wide-options-video.bmp", 928, 590, &src[0]) &&
                      KorArt_LoadBmp(kFolder, "wide-help.bmp", 928, 590, &src[1]);
    if (read && BuildPixels(atlas, src, work)) {
        s_tex = KorArt_MakeTexture(device, KOR_ART_W, KOR_ART_H, atlas);
        if (s_tex) s_state = 1;
    }
    free(src[0].pRgb);
    free(src[1].pRgb);
    free(work);
    free(atlas);
}

}  // namespace

int KorArt_Ready(IDirect3DDevice8* device) {
    if (s_state == 0) {
        // Asked without a device before it was built: the art stays missing until
        // the device objects are released and made again.
        if (device) Build(device);
        else s_state = -1;
    }
    return s_state == 1 ? 1 : 0;
}

void KorArt_Release(void) {
    KorArt_FreeTexture(s_tex);
    s_tex = nullptr;
    s_state = 0;
    KorArt_ReleaseBlanks();
}

bool KorArt_IsBuilt(void) { return s_state == 1; }

IDirect3DTexture8* KorArt_Atlas(void) { return s_tex; }
