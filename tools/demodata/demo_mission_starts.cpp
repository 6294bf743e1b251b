// The demo missions' start files, "missions/<id>.msf": a prepared 21 by 21 map with
// its camera and terrain, written in the saved-game format by hand.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/demodata/demodata.h"

namespace {

const int kSize = 21;

// A basin for the first mission, a ridge across the middle for the second; heights
// in whole levels of 1.6 units, from level 3 up.
std::string StartFile(int shape) {
    std::string text = "[SAVE_FORMAT] 2\n[CAMERA] 31.500000 28.000000 6.000000 31.500000 4.800000 31.500000 0.000000\n";
    text += "[MAP_SIZE] " + std::to_string(kSize) + "\n[GAME_SPEED] 1500.000000 \n";
    text += "\n[TOCKE_ZEMLJISTA] " + std::to_string((kSize + 1) * (kSize + 1)) + "\n";
    char value[32];
    for (int r = 0; r <= kSize; ++r)
        for (int c = 0; c <= kSize; ++c) {
            const double dr = r - kSize / 2.0, dc = c - kSize / 2.0;
            const double rise = shape == 0 ? std::sqrt(dr * dr + dc * dc) / 4.0 : 3.0 - std::fabs(dr) / 2.0;
            const int level = 3 + (rise > 0 ? (int)rise : 0);
            snprintf(value, sizeof value, "%.3f ", level * 1.6);
            text += value;
        }
    text += "\n\n[END_SAVE_MISSION]";
    return text;
}

}  // namespace

bool Demo_WriteMissionStarts(const DemoFolders& folders) {
    return Demo_WriteFile(folders.game, "missions/ID_mission1.msf", StartFile(0)) &&
           Demo_WriteFile(folders.game, "missions/ID_mission2.msf", StartFile(1));
}
