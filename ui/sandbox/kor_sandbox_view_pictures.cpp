// The sandbox panel's preview pictures, each made on the processor and kept as a
// texture until what it shows changes. Only one preview is made a frame, so a page
// full of out-of-date pictures never stalls a frame.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/sandbox/kor_words.h"
#include "seafloor/terrain/kor_terrain.h"
#include "ui/art/kor_art.h"
#include "ui/sandbox/kor_sandbox_view.h"
#include "ui/sandbox/kor_sandbox_view_local.h"

namespace {

// Builds the preview textures on demand and caches each with a record of what it was made from.
// Terrain and floor previews share a budget of one build per arming, and a request that finds it
// spent gets the cached texture, old or null. Caustic frames and the icon sheet are outside that
// budget but are tried once each, so a missing bitmap is not read again on every draw. The
// textures belong to this code; the release call frees them and clears the records together, which
// lets everything be built again.
#define SB_SIDE 128
// Cannot grow past 32 as things stand: the tried frames are kept as bits of one 32-bit number.
#define SB_FRAMES 32

// A key of 0 means never built, since the computed keys are odd. A null texture beside a nonzero
// key is a build that failed and is not repeated for the same choices.
struct TerrainSlot {
    IDirect3DTexture8* pTex;
    uint32_t nKey;
};

bool s_bBudget = false;
TerrainSlot s_terrain[13];
IDirect3DTexture8* s_pFloor = nullptr;
std::string s_floorPrefix;  // the whole prefix: a cut one would never match again
// Tells a prefix that was already tried from the state before the first try.
bool s_bFloorKnown = false;
IDirect3DTexture8* s_apCaustic[SB_FRAMES];
std::string s_causticPrefix;
bool s_bCausticKnown = false;
uint32_t s_nCausticTried = 0;
IDirect3DTexture8* s_pIcons = nullptr;
bool s_bIconsTried = false;

// Callers test this last, after the cache, so a picture that is up to date does not use the budget
// up.
bool SpendBudget() {
    if (!s_bBudget) return false;
    s_bBudget = false;
    return true;
}

// Sampled into a side-by-side picture: pixel (x, y) of the sample is the bitmap's
// (x w / 128, y h / 128), opaque. False when the bitmap cannot be read.
bool LandPicture(const char* file, uint32_t* out, int stride) {
    int w = 0, h = 0;
    uint8_t* rgb = KorArt_ReadBmp("land_graphics", file, &w, &h);
    if (!rgb) return false;
    for (int y = 0; y < SB_SIDE; ++y) {
        for (int x = 0; x < SB_SIDE; ++x) {
            // Nearest sample: in a bitmap 256 wide, x 127 reads column 254, so the index stays
            // inside. The stride counts pixels, which lets the caller fill one quarter of a larger
            // picture.
            const uint8_t* p = rgb + ((size_t)(y * h / SB_SIDE) * w + (size_t)(x * w / SB_SIDE)) * 3;
            out[(size_t)y * stride + x] = 0xFF000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        }
    }
    free(rgb);
    return true;
}

bool SamePrefix(const std::string& known, bool isKnown, const char* prefix) {
    // Null compares as an empty prefix, the same form in which it is stored, so it matches on the
    // next call.
    return isKnown && KorWords_Same(known.c_str(), prefix ? prefix : "");
}

uint32_t TerrainKey(const KorSandboxChoice& c, uint32_t seed) {
    // Mixes the choices that change the heights. The shape is left out because each shape has its
    // own slot, and the last step sets bit 0 so that the key is never 0.
    uint32_t k = (uint32_t)c.nMapSize * 0x9e3779b1u;
    k = (k ^ (uint32_t)c.nRelief) * 16777619u;
    k = (k ^ (uint32_t)c.nEdge) * 16777619u;
    k = (k ^ seed) * 16777619u;
    return k | 1u;
}

void Levels(int shape, const KorSandboxChoice& choice, uint32_t seed, int n, int c, std::vector<int>& out) {
    out.assign((size_t)c * c, 0);
    std::vector<int8_t> original;
    // Shape 0 comes from a generator that fills the whole map at once; the other shapes are asked
    // for one sampled cell at a time.
    if (shape == 0) {
        original.assign((size_t)n * n, 0);
        KorMapgen_OriginalLevels(seed, n, original.data());
    }
    KorTerrainParams p = {seed, shape, choice.nRelief, n, choice.nEdge, 1e9f};
    for (int i = 0; i < c; ++i) {
        // Spreads c samples over n cells so that both edges are hit: with n 200 and c 128, sample
        // 0 reads row 0, 64 reads row 100 and 127 reads row 199. The caller keeps c at 11 or more,
        // so c - 1 is not 0.
        const int row = i * (n - 1) / (c - 1);
        for (int j = 0; j < c; ++j) {
            const int col = j * (n - 1) / (c - 1);
            int v = shape == 0 ? original[(size_t)row * n + col] : KorTerrain_Level(&p, row, col);
            out[(size_t)i * c + j] = v < -100 ? -100 : v > 100 ? 100 : v;
        }
    }
}

uint32_t ShadedPixel(const std::vector<int>& lv, int c, float cell, int gx, int gy) {
    const int e = lv[(size_t)gy * c + gx];
    // A neighbour outside the grid takes the pixel's own level, so border pixels need no case of
    // their own.
    const auto at = [&](int x, int y) { return x < 0 || x >= c || y < 0 || y >= c ? e : lv[(size_t)y * c + x]; };
    const float dx = (float)(at(gx + 1, gy) - at(gx - 1, gy)) * 1.6f / (2.0f * cell);
    const float dz = (float)(at(gx, gy + 1) - at(gx, gy - 1)) * 1.6f / (2.0f * cell);
    // Light falling on the surface normal, with slopes that rise to the right or downwards in the
    // picture brighter. Flat ground gives 0.7 / 0.86 = 0.81 and a shade of about 0.88; ground
    // turned away stays at 0.35 instead of going black.
    const float p = (0.5f * dx + 0.7f + 0.5f * dz) / std::sqrt(dx * dx + dz * dz + 1.0f) / 0.86f;
    const float shade = p < 0.0f ? 0.35f : p > 1.0f ? 1.0f : 0.35f + 0.65f * p;
    // Maps level -10 to 0 and level 20 to 1. Level 2 gives 0.4, where the blend changes from the
    // low and middle colours to the middle and high ones.
    float v = (float)(e + 10) / 30.0f;
    v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    static const float kLow[3] = {20, 40, 90}, kMid[3] = {60, 140, 150}, kHigh[3] = {235, 225, 180};
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k) {
        const float h = v < 0.4f ? kLow[k] + (v / 0.4f) * (kMid[k] - kLow[k])
                                 : kMid[k] + ((v - 0.4f) / 0.6f) * (kHigh[k] - kMid[k]);
        int ch = (int)(h * shade);
        ch = ch > 255 ? 255 : ch < 0 ? 0 : ch;
        rgb = rgb << 8 | (uint32_t)ch;
    }
    return 0xFF000000u | rgb;
}

}  // namespace

// The position in the table is also the bit in the lit mask, the place in the three by four grid
// and the tile in the sheet. Prefixes must be lower case and without "theme-", as the model keys
// are. Each rectangle fits a 144 by 128 tile.
const SbViewIcon g_aSbViewIcons[12] = {
    {79, 64, 82, 101, "octop"},          {350, 85, 126, 52, "dolf 3dol"},
    {659, 72, 116, 86, "dive scuba"},    {57, 201, 118, 84, "turtl"},
    {342, 202, 121, 88, "orca 2orca"},   {659, 184, 113, 115, "dive scuba"},
    {66, 318, 102, 100, "manat"},        {344, 330, 137, 70, "blue hump sper belug"},
    {635, 321, 137, 102, "dive scuba"},  {51, 463, 129, 61, "whit shar ham_ wshar"},
    {373, 433, 85, 124, "merm"},         {651, 447, 109, 93, "dino1 kraken"},
};

// Does not add up: two armings before a build still allow one.
void SbView_ArmBudget(void) { s_bBudget = true; }

int SbView_Percent(const char* name) {
    const char* text = KorSet_Str(name);
    int v = 0;
    return text && KorWords_Number(text, 10, 400, &v) ? v : 100;
}

IDirect3DTexture8* SbView_TerrainPreview(IDirect3DDevice8* device, int shape, const KorSandboxChoice& choice) {
    if (shape < 0 || shape > 12) return nullptr;
    TerrainSlot& slot = s_terrain[shape];
    // Without a fixed seed a constant one is used, so the key, and with it the picture, stays the
    // same between frames.
    const uint32_t seed = choice.bSeedFixed ? choice.nSeed : 20021118u;
    const uint32_t key = TerrainKey(choice, seed);
    if (slot.nKey == key || !device || !SpendBudget()) return slot.pTex;
    KorArt_FreeTexture(slot.pTex);
    slot.pTex = nullptr;
    // Stored before the work, so a failed texture is not attempted again every frame.
    slot.nKey = key;
    const int n = choice.nMapSize < 11 ? 11 : choice.nMapSize;
    const int c = n < SB_SIDE ? n : SB_SIDE;
    // Distance between two samples at 3 per map cell: a map of 256 sampled 128 times gives 6, one
    // of 64 gives 3. The slopes need it to look alike at different map sizes.
    const float cell = 3.0f * (float)n / (float)c;
    std::vector<int> lv;
    Levels(shape, choice, seed, n, c, lv);
    std::vector<uint32_t> px((size_t)SB_SIDE * SB_SIDE);
    for (int y = 0; y < SB_SIDE; ++y) {
        // A map smaller than 128 is enlarged: with 64 samples each one covers two by two pixels.
        for (int x = 0; x < SB_SIDE; ++x) px[(size_t)y * SB_SIDE + x] = ShadedPixel(lv, c, cell, x * c / SB_SIDE, y * c / SB_SIDE);
    }
    slot.pTex = KorArt_MakeTexture(device, SB_SIDE, SB_SIDE, px.data());
    return slot.pTex;
}

IDirect3DTexture8* SbView_FloorPreview(IDirect3DDevice8* device, const char* land) {
    if (SamePrefix(s_floorPrefix, s_bFloorKnown, land) || !device || !SpendBudget()) return s_pFloor;
    KorArt_FreeTexture(s_pFloor);
    s_pFloor = nullptr;
    s_floorPrefix = land ? land : "";
    s_bFloorKnown = true;
    std::vector<uint32_t> px((size_t)2 * SB_SIDE * 2 * SB_SIDE);
    static const int kNumbers[4] = {1, 2, 5, 9};
    for (int q = 0; q < 4; ++q) {
        char file[160];
        snprintf(file, sizeof file, "%s%d.bmp", s_floorPrefix.c_str(), kNumbers[q]);
        // First pixel of quarter q in the 256 by 256 picture: quarter 3 starts at 128 x 256 + 128
        // = 32896.
        uint32_t* corner = px.data() + (size_t)(q / 2) * SB_SIDE * 2 * SB_SIDE + (size_t)(q % 2) * SB_SIDE;
        // One unreadable bitmap gives up the whole picture. The prefix is already recorded, so the
        // result stays null until it changes or the textures are released.
        if (!LandPicture(file, corner, 2 * SB_SIDE)) return nullptr;
    }
    s_pFloor = KorArt_MakeTexture(device, 2 * SB_SIDE, 2 * SB_SIDE, px.data());
    return s_pFloor;
}

IDirect3DTexture8* SbView_CausticFrame(IDirect3DDevice8* device, const char* caustics) {
    if (!SamePrefix(s_causticPrefix, s_bCausticKnown, caustics)) {
        for (IDirect3DTexture8*& t : s_apCaustic) {
            KorArt_FreeTexture(t);
            t = nullptr;
        }
        s_nCausticTried = 0;
        s_causticPrefix = caustics ? caustics : "";
        s_bCausticKnown = true;
    }
    const uint32_t speed = (uint32_t)SbView_Percent("environment.caustic_speed");
    const uint32_t now = (uint32_t)(int64_t)kor_time_ms();
    // At 100 percent the frame advances every 70 ms and the 32 frames take 2.24 seconds; at 200
    // percent it moves two frames a step and shows every other one.
    const uint32_t frame = (speed * (now / 70u)) / 100u % SB_FRAMES;
    if (!(s_nCausticTried >> frame & 1u) && device) {
        // Marked before reading, so a missing frame costs one attempt.
        s_nCausticTried |= 1u << frame;
        char file[160];
        snprintf(file, sizeof file, "%s%02u.bmp", s_causticPrefix.c_str(), (unsigned)frame);
        std::vector<uint32_t> px((size_t)SB_SIDE * SB_SIDE);
        if (LandPicture(file, px.data(), SB_SIDE)) s_apCaustic[frame] = KorArt_MakeTexture(device, SB_SIDE, SB_SIDE, px.data());
    }
    if (s_apCaustic[frame]) return s_apCaustic[frame];
    // A frame that did not load is covered by the first one that did, so gaps in the set do not
    // blink.
    for (IDirect3DTexture8* t : s_apCaustic) {
        if (t) return t;
    }
    return nullptr;
}

IDirect3DTexture8* SbView_Icons(IDirect3DDevice8* device) {
    if (s_bIconsTried || !device) return s_pIcons;
    s_bIconsTried = true;
    int w = 0, h = 0;
    uint8_t* rgb = KorArt_ReadBmp("menu_graphics", "wide-environment.bmp", &w, &h);
    // The icon rectangles are pixel positions in a bitmap of exactly this size, so another size is
    // refused. The tried flag stays set, and free accepts null.
    if (!rgb || w != 928 || h != 590) {
        free(rgb);
        return nullptr;
    }
    std::vector<uint32_t> px((size_t)1024 * 512, 0u);
    for (int i = 0; i < 12; ++i) {
        const SbViewIcon& ic = g_aSbViewIcons[i];
        const int ox = 144 * (i % 3), oy = 128 * (i / 3);
        for (int y = 0; y < ic.h && y < 128; ++y) {
            for (int x = 0; x < ic.w && x < 144; ++x) {
                const uint8_t* p = rgb + ((size_t)(ic.y + y) * w + ic.x + x) * 3;
                // Pixels close to the background colour (1, 107, 238) stay transparent: (10, 115,
                // 240) differs by 9 + 8 + 2 = 19 and is skipped, a sum of 40 is kept.
                if (std::abs(p[0] - 1) + std::abs(p[1] - 107) + std::abs(p[2] - 238) <= 39) continue;
                px[(size_t)(oy + y) * 1024 + ox + x] = 0xFF000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
                // The weights add up to 100, so dividing by 200 halves the brightness: white gives
                // 127, and the largest offset brings it to 195, still within a byte.
                const uint32_t g = (30u * p[0] + 59u * p[1] + 11u * p[2]) / 200u;
                px[(size_t)(oy + y) * 1024 + 512 + ox + x] = 0xFF000000u | (g + 40) << 16 | (g + 52) << 8 | (g + 68);
            }
        }
    }
    free(rgb);
    s_pIcons = KorArt_MakeTexture(device, 1024, 512, px.data());
    return s_pIcons;
}

void KorSandboxView_Release(void) {
    for (TerrainSlot& s : s_terrain) {
        KorArt_FreeTexture(s.pTex);
        // The key has to go with the texture; a key that still matched would return null instead
        // of rebuilding.
        s = TerrainSlot{};
    }
    KorArt_FreeTexture(s_pFloor);
    s_pFloor = nullptr;
    s_bFloorKnown = false;
    s_floorPrefix.clear();
    for (IDirect3DTexture8*& t : s_apCaustic) {
        KorArt_FreeTexture(t);
        t = nullptr;
    }
    s_bCausticKnown = false;
    s_causticPrefix.clear();
    s_nCausticTried = 0;
    KorArt_FreeTexture(s_pIcons);
    s_pIcons = nullptr;
    s_bIconsTried = false;
}
