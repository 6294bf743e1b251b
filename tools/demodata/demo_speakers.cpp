// The speakers' pictures in "other_graphics": eight frames "<speaker>_<frame>.bmp" for
// every speaker of the demo set's messages, a face whose mouth and eyes move from
// frame to frame so that the speaker seems to talk. Black is transparent.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

const int kSize = 64;

struct Speaker {
    const char* name;
    uint32_t suit;  // the shoulders' colour tells the speakers apart
    uint32_t hair;
};

const Speaker kSpeakers[] = {
    {"advisor_ops", 0x2060C0, 0x302010},     {"advisor_people", 0x40A060, 0x805020},
    {"advisor_trade", 0xC0A030, 0x101010},   {"advisor_defence", 0xA03030, 0x606060},
    {"colonist_1", 0x6080A0, 0xC09040},      {"colonist_2", 0x8060A0, 0x201008},
    {"trader", 0xB07030, 0x404040},          {"engineer", 0xD08020, 0x503018},
};

bool Inside(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy < 1.0f;
}

// One frame: the mouth opens by the frame's step, the eyes close on frame 5.
uint32_t Face(int px, int py, const Speaker& s, int frame) {
    const float x = (float)px, y = (float)py;
    static const float kMouth[8] = {0.5f, 2.5f, 4.0f, 1.5f, 3.0f, 0.5f, 3.5f, 2.0f};
    if (Inside(x, y, 32.0f, 40.0f, 6.0f, kMouth[frame] + 0.5f)) return 0x601018;
    const bool blink = frame == 5;
    if (Inside(x, y, 24.0f, 26.0f, 3.0f, blink ? 0.8f : 3.0f) || Inside(x, y, 40.0f, 26.0f, 3.0f, blink ? 0.8f : 3.0f))
        return 0xF0F0F0;
    if (Inside(x, y, 32.0f, 14.0f, 17.0f, 9.0f) && y < 18.0f) return s.hair;
    if (Inside(x, y, 32.0f, 30.0f, 16.0f, 19.0f)) return 0xE0B890;
    if (Inside(x, y, 32.0f, 72.0f, 30.0f, 22.0f)) return s.suit;
    return 0;
}

}  // namespace

bool Demo_WriteSpeakers(const DemoFolders& folders) {
    for (const Speaker& s : kSpeakers) {
        for (int frame = 0; frame < 8; ++frame) {
            std::vector<uint32_t> pixels((size_t)kSize * kSize);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) pixels[(size_t)y * kSize + x] = Face(x, y, s, frame);
            }
            const std::string rel = std::string("other_graphics/") + s.name + "_" + std::to_string(frame) + ".bmp";
            if (!Demo_WriteFile(folders.game, rel, Bmp_Write(kSize, kSize, pixels, BmpSpec()))) return false;
        }
    }
    return true;
}
