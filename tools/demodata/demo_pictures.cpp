// The pictures the device objects load: the mouse cursor, the skill levels and the
// portraits in "other_graphics", the explosion frames in "scene_graphics". Black is transparent
// where the game loads a picture with its colour key.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

std::string Picture(int size, uint32_t (*colour)(int x, int y, int size, int frame), int frame) {
    std::vector<uint32_t> pixels((size_t)size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[(size_t)y * size + x] = colour(x, y, size, frame);
    return Bmp_Write(size, size, pixels, BmpSpec());
}

// An arrow pointing up and left, white with a grey edge.
uint32_t Cursor(int x, int y, int, int) {
    if (x > y || y >= 24) return 0;
    if (y > 16 && x > 2 * (24 - y)) return 0;
    return x == 0 || x == y ? 0x808080 : 0xFFFFFF;
}

// A bar filled to the level (1..10) from the left.
uint32_t Level(int x, int y, int size, int level) {
    if (y < size / 4 || y >= size * 3 / 4) return 0;
    return x * 10 < level * size ? 0x30C060 : 0x203040;
}

// A fireball that grows and cools over eight frames.
uint32_t Explosion(int x, int y, int size, int frame) {
    const float c = (float)(size - 1) / 2.0f;
    const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
    const float r = 0.2f + 0.1f * (float)frame;
    if (d > r) return 0;
    const int heat = 255 - frame * 24;
    return (uint32_t)(255 << 16 | (int)(heat * (1.0f - d / r * 0.5f)) << 8 | (frame < 3 ? 80 : 20));
}

// A ring of spray that widens over eight frames.
uint32_t AirExplosion(int x, int y, int size, int frame) {
    const float c = (float)(size - 1) / 2.0f;
    const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
    const float r = 0.25f + 0.1f * (float)frame;
    return std::fabs(d - r) < 0.08f ? 0xC0E0FF : 0;
}

// A head and shoulders in one of a few colours (the personnel, research and
// character pictures).
uint32_t Portrait(int x, int y, int size, int kind) {
    static const uint32_t kColours[] = {0x3070C0, 0xC08030, 0x40A060, 0xA04080, 0x808040};
    const float c = (float)size / 2.0f;
    const float hx = (float)x - c, hy = (float)y - c * 0.7f;
    if (hx * hx + hy * hy < c * c * 0.16f) return 0xE0C0A0;
    const float bx = (float)x - c, by = (float)y - (float)size;
    if (bx * bx + by * by < c * c * 0.7f) return kColours[kind % 5];
    return 0x102030;
}

}  // namespace

bool Demo_WritePictures(const DemoFolders& folders) {
    if (!Demo_WriteFile(folders.game, "other_graphics/mouse.bmp", Picture(32, Cursor, 0))) return false;
    for (int level = 1; level <= 10; ++level) {
        std::string name = "other_graphics/level_" + std::to_string(level) + ".bmp";
        if (!Demo_WriteFile(folders.game, name, Picture(32, Level, level))) return false;
    }
    // One picture for each personnel type, research type and character of the tables.
    const char* const portraits[] = {"Engineers", "Scientists", "Guards", "x_r1_p", "x_r2_p", "character_pic_0",
                                     "character_pic_1"};
    int kind = 0;
    for (const char* name : portraits) {
        if (!Demo_WriteFile(folders.game, std::string("other_graphics/") + name + ".bmp", Picture(64, Portrait, kind++)))
            return false;
    }
    for (int frame = 0; frame < 8; ++frame) {
        std::string n = std::to_string(frame) + ".bmp";
        if (!Demo_WriteFile(folders.game, "scene_graphics/ex_" + n, Picture(32, Explosion, frame)) ||
            !Demo_WriteFile(folders.game, "scene_graphics/airex_" + n, Picture(32, AirExplosion, frame))) {
            return false;
        }
    }
    return true;
}
