// What the sea floor's surroundings read: the backdrop list with its panoramas in
// "backdrops", and the rock and silt textures of the ground layers in "land_graphics".
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

const float kPi = 3.14159265f;

uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return (uint32_t)(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// A small hash of a texel for grain, 0..255.
int Grain(int x, int y) {
    uint32_t h = (uint32_t)x * 0x9E3779B1u ^ (uint32_t)y * 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return (int)(h >> 24);
}

std::string Picture(int width, int height, uint32_t (*texel)(int x, int y, int w, int h)) {
    std::vector<uint32_t> pixels((size_t)width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[(size_t)y * width + x] = texel(x, y, width, height);
    return Bmp_Write(width, height, pixels, BmpSpec());
}

// A panorama: ridges whose outline repeats across the width, under water that lightens
// upward. Rows are given top first; the ring shows the bottom rows at the sea floor.
uint32_t RidgeTexel(int x, int y, int w, int h, float high, float low, int rock) {
    float t = 2.0f * kPi * (float)x / (float)w;
    float ridge = high * (float)h + low * (float)h * (std::sin(3.0f * t) * 0.6f + std::sin(7.0f * t + 1.0f) * 0.4f);
    int fromBottom = h - 1 - y;
    if ((float)fromBottom < ridge) {
        int shade = rock - fromBottom / 3 + Grain(x, y) / 24;
        return Rgb(shade, shade + 12, shade + 22);
    }
    float up = (float)fromBottom / (float)h;
    return Rgb(20 + (int)(40 * up), 60 + (int)(70 * up), 90 + (int)(90 * up));
}

uint32_t Ridges(int x, int y, int w, int h) { return RidgeTexel(x, y, w, h, 0.35f, 0.18f, 70); }
uint32_t Reef(int x, int y, int w, int h) { return RidgeTexel(x, y, w, h, 0.2f, 0.1f, 110); }

// Rock for slopes: grey stone with cracks.
uint32_t RockTexel(int x, int y, int, int) {
    bool crack = (x * 3 + y * 5) % 29 == 0 || (x * 7 - y * 2 + 64) % 37 == 0;
    int g = 110 + Grain(x, y) / 6;
    return crack ? Rgb(g - 50, g - 48, g - 45) : Rgb(g, g + 2, g + 6);
}

// Darker, lighter-grained rock for the deep land sets.
uint32_t DarkRockTexel(int x, int y, int, int) {
    int g = 80 + Grain(x, y) / 5;
    return Rgb(g, g - 4, g - 8);
}

// Silt for hollows: fine, soft brown ripples.
uint32_t SiltTexel(int x, int y, int, int) {
    int ripple = (int)(12.0f * std::sin((float)(x + y / 2) * 0.4f));
    int g = 120 + ripple + Grain(x, y) / 16;
    return Rgb(g, g - 14, g - 34);
}

const char kBackdropList[] =
    "# Pictures beyond the fog, one a line: key, picture, aspect (width over height),\n"
    "# repeats round the ring, haze, tint strength, fade fraction. The key is a sandbox\n"
    "# scenario's id, or land: and the land texture prefix of a mission.\n"
    "land:Tx_c_ ridges.bmp 4 2 0.6 0.5 0.4\n"
    "land:Tx_c_ reef.bmp 4 2 0.5\n"
    "land:Tx_d1_ ridges.bmp 4 2 0.75 0.7\n"
    "land:Tx_p1_ reef.bmp 4\n";

}  // namespace

bool Demo_WriteSurroundings(const DemoFolders& folders) {
    return Demo_WriteFile(folders.game, "backdrops/backdrops.txt", kBackdropList) &&
           Demo_WriteFile(folders.game, "backdrops/ridges.bmp", Picture(512, 128, Ridges)) &&
           Demo_WriteFile(folders.game, "backdrops/reef.bmp", Picture(512, 128, Reef)) &&
           Demo_WriteFile(folders.game, "land_graphics/tx_d2_1.bmp", Picture(64, 64, RockTexel)) &&
           Demo_WriteFile(folders.game, "land_graphics/tx_at1_1.bmp", Picture(64, 64, DarkRockTexel)) &&
           Demo_WriteFile(folders.game, "land_graphics/Tx_c2_1.bmp", Picture(64, 64, SiltTexel));
}
