// Heights of raised and sloped tubes, and the terrain tests that let a ground tube
// take a ramp or a nearly flat tile.
#include <cmath>

#include "app/object/app_object.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"

namespace {

// Only the spread between the lowest and highest corner counts, so the order of the four heights
// does not matter: corners 1.6, 1.6, 1.5 and 1.6 differ by 0.1 and pass as even.
bool Uneven(const float h[4]) {
    float lo = h[0], hi = h[0];
    for (int i = 1; i < 4; ++i) {
        lo = h[i] < lo ? h[i] : lo;
        hi = h[i] > hi ? h[i] : hi;
    }
    return hi - lo > 0.2f;
}

}  // namespace

void KorRaise_Direction(int code, int* dr, int* dc) {
    static const int s_aDR[5] = {0, 0, 0, 1, -1};
    static const int s_aDC[5] = {0, 1, -1, 0, 0};
    // Masking with 7 drops the upper-half flag, so codes 1 and 9 both give (0, 1).
    const int d = code & 7;
    *dr = d >= 1 && d <= 4 ? s_aDR[d] : 0;
    *dc = d >= 1 && d <= 4 ? s_aDC[d] : 0;
}

float KorRaise_YAt(int row, int col) {
    const int slope = KorRaise_Slope(row, col);
    // An upper-half slope is measured at its high end: level 0 with code 9 gives 1.6.
    const int level = KorRaise_Level(row, col) + ((slope & KOR_SLOPE_UPPER) ? 1 : 0);
    return (float)level * KOR_LEVEL_HEIGHT;
}

float KorRaise_RampLowY(int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t)
        return 0.0f;
    const int slope = KorRaise_Slope(row, col);
    const float y = (float)(t->nHeight + KorRaise_Level(row, col)) * KOR_LEVEL_HEIGHT;
    // With nHeight 2 and level 1, y is 4.8: code 9 starts there, while code 1 starts one level
    // down at 3.2.
    return slope && !(slope & KOR_SLOPE_UPPER) ? y - KOR_LEVEL_HEIGHT : y;
}

float KorRaise_DockDY(int row, int col, float x, float z) {
    const int d = KorRaise_Slope(row, col) & 7;
    if (d == 0)
        return 0.0f;
    // a is the distance from the low end, so directions 2 and 4 count backwards from the far edge.
    const float a = d == 1 ? x : d == 2 ? 3.0f - x : d == 3 ? z : 3.0f - z;
    if (!(a >= 0.0f))
        return -KOR_LEVEL_HEIGHT;  // also a point that is not a number
    if (a > 3.0f)
        return 0.0f;
    // Runs from -1.6 at the low end to 0 at the high end, -0.8 halfway. The offset is relative to
    // the height KorRaise_YAt gives, which already includes the extra level of an upper-half
    // slope.
    return (a / 3.0f - 1.0f) * KOR_LEVEL_HEIGHT;
}

int KorRaise_Corners(int row, int col, float h[4]) {
    const int n = g_nMapSize;
    if (!KorLayer_InMap(row, col) || !g_App.pTerrainVertices)
        return 0;
    // Corners outnumber tiles by one per side; 64 bits keep the square from overflowing.
    const long long side = (long long)n + 1;
    if ((long long)g_App.nTerrainVertices < side * side)
        return 0;
    const TerrainVertex* v = g_App.pTerrainVertices;
    h[0] = v[row * side + col].vPos[1];
    h[1] = v[row * side + col + 1].vPos[1];
    h[2] = v[(row + 1) * side + col].vPos[1];
    h[3] = v[(row + 1) * side + col + 1].vPos[1];
    return 1;
}

int KorRaise_RampTile(int row, int col) {
    float h[4];
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || !KorRaise_Corners(row, col, h))
        return 0;
    const float d = (float)t->nHeight * KOR_LEVEL_HEIGHT;
    // Both corners of each column edge must match, and the higher edge must lie at the tile's own
    // level: nHeight 2 with edges 1.6 and 3.2 gives 1.
    if (KorRaise_Near(h[0], h[2]) && KorRaise_Near(h[1], h[3])) {
        if (KorRaise_Near(h[1] - h[0], KOR_LEVEL_HEIGHT) && KorRaise_Near(h[1], d))
            return 1;
        if (KorRaise_Near(h[0] - h[1], KOR_LEVEL_HEIGHT) && KorRaise_Near(h[0], d))
            return 2;
    }
    if (KorRaise_Near(h[0], h[1]) && KorRaise_Near(h[2], h[3])) {
        if (KorRaise_Near(h[2] - h[0], KOR_LEVEL_HEIGHT) && KorRaise_Near(h[2], d))
            return 3;
        if (KorRaise_Near(h[0] - h[2], KOR_LEVEL_HEIGHT) && KorRaise_Near(h[0], d))
            return 4;
    }
    return 0;
}

int KorRaise_GroundTile(int row, int col) {
    float h[4];
    const MapTile* t = KorLayer_Tile(0, row, col);
    // An even tile also gives 0, so 0 alone does not mean the ground is unsuitable.
    if (!t || !KorRaise_Corners(row, col, h) || !Uneven(h))
        return 0;
    if (KorRaise_RampTile(row, col))
        return 1;
    const float top = std::fmax(std::fmax(h[0], h[1]), std::fmax(h[2], h[3]));
    return top <= (float)t->nHeight * KOR_LEVEL_HEIGHT + KOR_JOIN_TOLERANCE ? 1 : 0;
}

// 1 when the tile's corners differ by more than 0.2; 0 also outside the map.
int KorRaise_Uneven(int row, int col) {
    float h[4];
    // The corners must be read first, since h holds nothing until that succeeds.
    return KorRaise_Corners(row, col, h) && Uneven(h) ? 1 : 0;
}
