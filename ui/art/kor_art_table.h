// Where the golden letters lie in the game's two wide menu pictures: the one table the
// art cuts them by and the demo set draws them by.
#pragma once

#include <cstdint>

// One letter of the cut table; the row index is the glyph slot.
struct KorArtLetter {
    char cLetter;
    uint8_t nSource;                // 0 "wide-options-video.bmp", 1 "wide-help.bmp"
    int16_t nX, nY;                 // left edge and top in the source
    int16_t nWidth;                 // advance width less 2
    int16_t nCount;                 // exact pixel count of the letter's bright core
    int16_t nSeed1X, nSeed1Y, nSeed2X, nSeed2Y;  // seed 2 x -1 when absent
    int16_t nBackColumn;            // source column of the background, 0 when absent
};

inline constexpr KorArtLetter g_aKorArtLetters[26] = {
    {':', 0, 435, 71, 8, 66, 439, 71, 439, 80, 0},   {'A', 0, 232, 123, 16, 144, 238, 123, -1, 0, 0},
    {'B', 0, 208, 173, 14, 173, 208, 173, -1, 0, 0}, {'C', 0, 194, 71, 11, 100, 200, 71, -1, 0, 0},
    {'D', 0, 340, 123, 16, 168, 340, 123, -1, 0, 0}, {'E', 0, 225, 71, 11, 131, 225, 71, -1, 0, 0},
    {'F', 0, 352, 220, 13, 142, 352, 220, -1, 0, 0}, {'G', 0, 418, 123, 15, 145, 425, 123, -1, 0, 0},
    {'H', 0, 338, 365, 17, 178, 338, 365, -1, 0, 0}, {'I', 0, 389, 71, 6, 71, 389, 71, -1, 0, 0},
    {'J', 0, 224, 173, 11, 97, 229, 173, -1, 0, 0},  {'K', 1, 637, 38, 14, 158, 639, 38, -1, 0, 700},
    {'L', 0, 342, 71, 12, 95, 342, 71, -1, 0, 0},    {'M', 1, 161, 38, 22, 215, 164, 38, -1, 0, 0},
    {'N', 0, 253, 71, 16, 196, 253, 71, -1, 0, 0},   {'O', 0, 324, 71, 16, 160, 329, 71, -1, 0, 0},
    {'P', 0, 214, 268, 14, 147, 214, 268, -1, 0, 0}, {'R', 0, 207, 71, 15, 168, 207, 71, -1, 0, 0},
    {'S', 0, 183, 71, 9, 93, 186, 71, -1, 0, 0},     {'T', 0, 374, 71, 14, 116, 374, 71, -1, 0, 0},
    {'U', 0, 356, 71, 16, 159, 357, 71, -1, 0, 0},   {'V', 0, 243, 464, 17, 147, 247, 464, -1, 0, 0},
    {'W', 0, 237, 220, 25, 247, 241, 220, -1, 0, 0}, {'X', 0, 213, 317, 17, 160, 217, 317, -1, 0, 0},
    {'Y', 1, 667, 38, 14, 120, 667, 38, -1, 0, 700}, {'Z', 1, 162, 93, 16, 150, 163, 93, -1, 0, 0},
};
