// Where raised and sloped tubes meet: the height of a tile's end toward a neighbour,
// the joining test the utility network and the tube models rely on, the slope a
// straight tube needs between its neighbours, and the sheared world matrix of a slope.
#include <cstring>

#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"

namespace {

// The end of a tile toward a direction: its height, and whether it is a raised end.
struct End {
    bool found;   // false: the tile has no end that way
    bool raised;
    float y;
};

End EndY(int layer, int row, int col, int dr, int dc) {
    const MapTile* ground = KorLayer_Tile(0, row, col);
    if (!ground)
        return {false, false, 0.0f};
    const float g = (float)ground->nHeight * KOR_LEVEL_HEIGHT;
    if (layer == 1)
        return {true, KorLayer_StackLevel(row, col) > 0, g + KorLayer_BelowTop(row, col)};
    const int slope = KorRaise_Slope(row, col);
    if (slope) {
        int sr = 0, sc = 0;
        KorRaise_Direction(slope, &sr, &sc);
        const float low = KorRaise_RampLowY(row, col);
        if (dr == sr && dc == sc)
            return {true, true, low + KOR_LEVEL_HEIGHT};
        if (dr == -sr && dc == -sc)
            return {true, true, low};
        return {false, true, 0.0f};
    }
    const int level = KorRaise_Level(row, col);
    const bool raised = level > 0 || (KorLayer_IsTube(ground->nBuilding) && KorRaise_Uneven(row, col));
    return {true, raised, (float)(ground->nHeight + level) * KOR_LEVEL_HEIGHT};
}

bool SameInstance(const MapTile* a, const MapTile* b) {
    return a && b && a->nBuilding >= 0 && a->nBuilding == b->nBuilding && a->lPlacementId == b->lPlacementId;
}

// The end of tile A that faces tile B.
End FacingY(int layerA, int rowA, int colA, int layerB, int rowB, int colB) {
    if (layerA == 1 || !KorRaise_Slope(rowA, colA))
        return EndY(layerA, rowA, colA, 0, 0);
    const int dr = rowB - rowA, dc = colB - colA;
    if ((dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1)))
        return EndY(layerA, rowA, colA, dr, dc);
    // B is a tile of a larger building: the neighbour of A that belongs to it gives
    // the direction.
    static const int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const MapTile* b = KorLayer_Tile(layerB, rowB, colB);
    for (const auto& s : kSteps) {
        if (SameInstance(KorLayer_Tile(layerB, rowA + s[0], colA + s[1]), b))
            return EndY(layerA, rowA, colA, s[0], s[1]);
    }
    return {false, true, 0.0f};
}

bool HasGrid(void) { return KorRaise_Cell(0, 0, false) != nullptr; }

}  // namespace

int KorRaise_Joins(int layerA, int rowA, int colA, int layerB, int rowB, int colB) {
    if (!HasGrid() || !KorLayer_InMap(rowA, colA) || !KorLayer_InMap(rowB, colB))
        return 1;
    const End a = FacingY(layerA, rowA, colA, layerB, rowB, colB);
    const End b = FacingY(layerB, rowB, colB, layerA, rowA, colA);
    if (!a.raised && !b.raised)
        return 1;
    return a.found && b.found && KorRaise_Near(a.y, b.y) ? 1 : 0;
}

int KorRaise_JoinsPlace(int level, int row, int col, int layerB, int rowB, int colB) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || !KorLayer_InMap(rowB, colB))
        return 1;
    if (level > 0) {
        const End b = FacingY(layerB, rowB, colB, 0, row, col);
        return b.found && KorRaise_Near(b.y, (float)(level + t->nHeight) * KOR_LEVEL_HEIGHT) ? 1 : 0;
    }
    if (!HasGrid())
        return 1;
    const End b = FacingY(layerB, rowB, colB, 0, row, col);
    if (!b.raised)
        return 1;
    return b.found && KorRaise_Near(b.y, (float)t->nHeight * KOR_LEVEL_HEIGHT) ? 1 : 0;
}

int KorRaise_WantSlope(int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || !t->bOrigin || !KorLayer_HasFunction(t->nBuilding, "Connection_2"))
        return 0;
    const int level = KorRaise_Level(row, col);
    const float y = (float)(t->nHeight + level) * KOR_LEVEL_HEIGHT;
    const int ramp = level == 0 ? KorRaise_RampTile(row, col) : 0;

    // Axis 0 runs along the columns (-column, +column), axis 1 along the rows.
    static const int kSide[2][2][2] = {{{0, -1}, {0, 1}}, {{-1, 0}, {1, 0}}};
    int want[2] = {0, 0};
    bool joined[2] = {false, false};
    for (int axis = 0; axis < 2; ++axis) {
        End ends[2] = {};
        for (int s = 0; s < 2; ++s) {
            const int dr = kSide[axis][s][0], dc = kSide[axis][s][1];
            const MapTile* n = KorLayer_Tile(0, row + dr, col + dc);
            if (!n || n->nBuilding < 0)
                continue;
            ends[s] = EndY(0, row + dr, col + dc, -dr, -dc);
            if (ends[s].found && KorRaise_Near(ends[s].y, y))
                joined[axis] = true;
        }
        if (ramp) {
            want[axis] = (ramp <= 2) == (axis == 0) ? ramp : 0;
            continue;
        }
        if (!ends[0].found || !ends[1].found || !KorRaise_Near(std::fabs(ends[1].y - ends[0].y), KOR_LEVEL_HEIGHT))
            continue;
        const bool plusHigher = ends[1].y > ends[0].y;
        const int code = axis == 0 ? (plusHigher ? 1 : 2) : (plusHigher ? 3 : 4);
        const float lower = plusHigher ? ends[0].y : ends[1].y;
        if (KorRaise_Near(lower, y))
            want[axis] = code + KOR_SLOPE_UPPER;
        else if (level > 0 && KorRaise_Near(lower, y - KOR_LEVEL_HEIGHT))
            want[axis] = code;
    }
    const int own = t->nRotation % 2 == 0 ? 1 : 0;
    if (want[own])
        return want[own];
    return joined[own] ? 0 : want[1 - own];
}

void KorRaise_FixWorld(int row, int col) {
    MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || !HasGrid())
        return;
    float* m = t->mWorld;  // row-major: m[r * 4 + c]
    const int slope = KorRaise_Slope(row, col);
    if (slope) {
        static const float kShear = 0.53333336f;  // 1.6 up over 3 across
        static const float kAB[5][2] = {{0, 0}, {kShear, 0}, {-kShear, 0}, {0, kShear}, {0, -kShear}};
        const float a = kAB[slope & 7][0], b = kAB[slope & 7][1];
        m[1] = a * m[0] + b * m[2];
        m[9] = a * m[8] + b * m[10];
        m[13] = KorRaise_RampLowY(row, col) + 0.8f + 0.04f;
    } else if (m[1] != 0.0f || m[9] != 0.0f) {
        m[1] = m[9] = 0.0f;
        m[13] = (float)(t->nHeight + KorRaise_Level(row, col)) * KOR_LEVEL_HEIGHT + 0.04f;
    }
}
