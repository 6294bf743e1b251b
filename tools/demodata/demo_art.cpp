// The menu bitmaps the program's own screens cut their art from: two wide menu
// pictures carrying golden capital letters at the places the art reads them, two pill
// buttons, the blank buttons and the animal picture of the sandbox panel. Each letter
// is a blob of exactly the pixel count the art checks, grown from its seeds.
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"
#include "ui/art/kor_art_table.h"

namespace {

const uint32_t kSea = 0x016BEE;     // the menus' blue
const uint32_t kGold = 0xFAE65A;    // a letter's bright core
const uint32_t kRim = 0xF0E1F0;     // its pale rim
const uint32_t kOutline = 0x080C72; // its dark outline

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int width, int height, uint32_t fill) : w(width), h(height), px((size_t)width * height, fill) {}
    uint32_t& At(int x, int y) { return px[(size_t)y * w + x]; }
    std::string Bmp() const { return Bmp_Write(w, h, px, BmpSpec{}); }
};

// The core grows breadth first from the seeds inside the letter's cell, so it is one
// piece of exactly the count; the rim and the outline follow its edge.
void PutLetter(Picture& pic, const KorArtLetter& l) {
    const int x1 = l.nX + l.nWidth - 1, y1 = l.nY + 17;
    std::vector<uint8_t> core((size_t)pic.w * pic.h, 0);
    std::deque<std::pair<int, int>> open = {{l.nSeed1X, l.nSeed1Y}};
    if (l.nSeed2X >= 0) open.push_back({l.nSeed2X, l.nSeed2Y});
    for (auto& s : open) core[(size_t)s.second * pic.w + s.first] = 1;
    int taken = 0;
    std::vector<std::pair<int, int>> order;
    while (!open.empty() && taken < l.nCount) {
        auto [x, y] = open.front();
        open.pop_front();
        order.push_back({x, y});
        ++taken;
        static const int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto& d : kSteps) {
            const int nx = x + d[0], ny = y + d[1];
            if (nx < l.nX || nx > x1 || ny < l.nY || ny > y1 || core[(size_t)ny * pic.w + nx]) continue;
            core[(size_t)ny * pic.w + nx] = 1;
            open.push_back({nx, ny});
        }
    }
    for (auto& p : order) pic.At(p.first, p.second) = kGold;
    const auto isCore = [&](int x, int y) { return pic.At(x, y) == kGold; };
    for (int y = l.nY; y <= y1 + 1; ++y) {
        for (int x = l.nX - 1; x <= x1 + 1; ++x) {
            if (isCore(x, y)) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touches = touches || isCore(x + dx, y + dy);
            if (!touches) continue;
            const bool inside = x >= l.nX && x <= x1 && y >= l.nY && y <= y1;
            pic.At(x, y) = inside ? kRim : kOutline;
        }
    }
}

Picture WideMenu(int source) {
    Picture pic(928, 590, kSea);
    for (const KorArtLetter& l : g_aKorArtLetters) {
        if (l.nSource == source) PutLetter(pic, l);
    }
    if (source == 0) {
        for (int y = 110; y <= 150; ++y) {
            for (int x = 465; x <= 488; ++x) {
                const bool edge = x < 468 || x > 485 || y < 113 || y > 147;
                pic.At(x, y) = edge ? 0xC8A040 : 0x103060;
            }
        }
    }
    return pic;
}

// A pill: black outside its rounded outline (the art makes black clear).
Picture Pill(bool lit) {
    Picture pic(164, 48, 0x000000);
    for (int y = 2; y < 46; ++y) {
        for (int x = 0; x < 164; ++x) {
            const int cx = x < 24 ? 24 : x > 139 ? 139 : x, dx = x - cx, dy = y - 24;
            if (dx * dx + dy * dy > 22 * 22) continue;
            const bool rim = dx * dx + dy * dy > 19 * 19 || y < 5 || y > 42;
            const uint32_t shade = (uint32_t)(40 + y * 2);
            pic.At(x, y) = rim ? 0xD8B048 : lit ? (0x20 << 16 | (shade + 60) << 8 | 0xF0) : (shade << 8 | 0xA0);
        }
    }
    return pic;
}

// A button picture with a band of lettering between its plain margins.
Picture Button(int w, int h, uint32_t base, int margin) {
    Picture pic(w, h, base);
    for (int y = h / 3; y < 2 * h / 3; ++y) {
        for (int x = margin + 10; x < w - margin - 10; x += 3) pic.At(x, y) = 0xFFE060;
    }
    return pic;
}

Picture Animals() {
    Picture pic(928, 590, kSea);
    static const int kRects[12][4] = {{79, 64, 82, 101},   {350, 85, 126, 52},  {659, 72, 116, 86},
                                      {57, 201, 118, 84},  {342, 202, 121, 88}, {659, 184, 113, 115},
                                      {66, 318, 102, 100}, {344, 330, 137, 70}, {635, 321, 137, 102},
                                      {51, 463, 129, 61},  {373, 433, 85, 124}, {651, 447, 109, 93}};
    for (int i = 0; i < 12; ++i) {
        const int* r = kRects[i];
        const uint32_t colour = 0x404040u + (uint32_t)(i * 17) * 0x010305u;
        for (int y = r[1] + r[3] / 4; y < r[1] + 3 * r[3] / 4; ++y) {
            for (int x = r[0] + r[2] / 4; x < r[0] + 3 * r[2] / 4; ++x) pic.At(x, y) = colour;
        }
    }
    return pic;
}

}  // namespace

bool Demo_WriteArt(const DemoFolders& folders) {
    const std::string dir = "menu_graphics/";
    return Demo_WriteFile(folders.game, dir + "wide-options-video.bmp", WideMenu(0).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "wide-help.bmp", WideMenu(1).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "options_music_enable_off.bmp", Pill(false).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "options_music_enable_on.bmp", Pill(true).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "startup_single_off.bmp", Button(256, 64, 0x203870, 60).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "startup_single_on.bmp", Button(256, 64, 0x3060B0, 60).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "title-tutorial_off.bmp", Button(300, 40, 0x183060, 24).Bmp()) &&
           Demo_WriteFile(folders.game, dir + "wide-environment.bmp", Animals().Bmp());
}
