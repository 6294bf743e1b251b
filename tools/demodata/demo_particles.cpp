// The demo's particle and explosion pictures in "scene_graphics": small BMPs drawn
// by code on black, which the game's colour key makes transparent. Sparks, a
// ten-frame shine, smoke, bubbles, and the frames of the explosion and the air
// explosion billboards.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

const float kPi = 3.14159265f;

uint32_t Rgb(float r, float g, float b) {
    auto c = [](float v) { return (uint32_t)std::lround(255.0f * std::max(0.0f, std::min(1.0f, v))); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// A picture of size by size pixels from a function of the position (-1..1 both ways)
// that gives a colour's brightness and its tint.
template <class F>
std::string Picture(int size, F shade) {
    std::vector<uint32_t> px((size_t)size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            px[(size_t)y * size + x] = shade(u, v, std::sqrt(u * u + v * v), std::atan2(v, u));
        }
    return Bmp_Write(size, size, px, BmpSpec{});
}

bool Write(const DemoFolders& folders, const std::string& name, const std::string& bmp) {
    return Demo_WriteFile(folders.game, "scene_graphics/" + name, bmp);
}

}  // namespace

bool Demo_WriteParticles(const DemoFolders& folders) {
    bool ok = true;
    // A warm point of light.
    ok = ok && Write(folders, "spark_0.bmp", Picture(16, [](float, float, float r, float) {
                         float k = std::max(0.0f, 1 - r);
                         return Rgb(k * k * 1.2f, k * k, k * k * 0.6f);
                     }));
    // A four-rayed star turning through its ten frames.
    for (int f = 0; ok && f < 10; ++f) {
        float turn = f * kPi / 20;
        ok = Write(folders, "shine_" + std::to_string(f) + ".bmp",
                   Picture(16, [turn](float, float, float r, float a) {
                       float rays = std::pow(std::fabs(std::cos(2 * (a + turn))), 8.0f);
                       float k = std::max(0.0f, 1 - r) * (0.35f + 0.65f * rays);
                       return Rgb(k, k, k * 0.8f);
                   }));
    }
    // A soft grey puff with a ragged edge.
    ok = ok && Write(folders, "smoke_0.bmp", Picture(16, [](float, float, float r, float a) {
                         float edge = 0.8f + 0.15f * std::sin(5 * a);
                         float k = std::max(0.0f, 1 - r / edge) * 0.6f;
                         return Rgb(k, k, k * 1.05f);
                     }));
    // Bubbles: a bright rim with a highlight, in three sizes of ring.
    auto bubble = [](float width) {
        return [width](float u, float v, float r, float) {
            float rim = std::max(0.0f, 1 - std::fabs(r - 0.75f) / width);
            float spot = std::max(0.0f, 1 - std::hypot(u + 0.3f, v + 0.3f) / 0.2f);
            float k = std::min(1.0f, rim + spot);
            return Rgb(k * 0.7f, k * 0.9f, k);
        };
    };
    ok = ok && Write(folders, "bubble2_0.bmp", Picture(16, bubble(0.2f)));
    ok = ok && Write(folders, "bubbles_0.bmp", Picture(16, bubble(0.25f)));
    ok = ok && Write(folders, "bubbles_1.bmp", Picture(16, bubble(0.15f)));
    // The explosion: a fireball that swells, turns from yellow to red and fades.
    const int kExplosion = 8;
    for (int f = 0; ok && f < kExplosion; ++f) {
        float t = (float)f / (kExplosion - 1);
        ok = Write(folders, "ex_" + std::to_string(f) + ".bmp", Picture(32, [t](float, float, float r, float a) {
                       float size = 0.35f + 0.6f * t;
                       float ragged = size * (0.85f + 0.15f * std::sin(7 * a + 10 * t));
                       float k = std::max(0.0f, 1 - r / ragged) * (1 - 0.8f * t);
                       return Rgb(k * 1.5f, k * (1.1f - t), k * 0.3f * (1 - t));
                   }));
    }
    // The air explosion: a bright ring of pressure that spreads and thins.
    const int kAir = 6;
    for (int f = 0; ok && f < kAir; ++f) {
        float t = (float)f / (kAir - 1);
        ok = Write(folders, "airex_" + std::to_string(f) + ".bmp", Picture(32, [t](float, float, float r, float) {
                       float ring = 0.2f + 0.75f * t;
                       float k = std::max(0.0f, 1 - std::fabs(r - ring) / (0.25f - 0.15f * t)) * (1 - 0.7f * t);
                       return Rgb(k * 0.8f, k * 0.9f, k);
                   }));
    }
    return ok;
}
