// The pictures the device objects load: the mouse cursor and the skill levels in
// "other_graphics", the explosion frames in "scene_graphics". Black is transparent
// where the game loads a picture with its colour key.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/bmp_writer.h"
#include "tools/demodata/demodata.h"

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

}  // namespace

bool Demo_WritePictures(const DemoFolders& folders) {
    if (!Demo_WriteFile(folders.game, "other_graphics/mouse.bmp", Picture(32, Cursor, 0))) return false;
    for (int level = 1; level <= 10; ++level) {
        std::string name = "other_graphics/level_" + std::to_string(level) + ".bmp";
        if (!Demo_WriteFile(folders.game, name, Picture(32, Level, level))) return false;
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
