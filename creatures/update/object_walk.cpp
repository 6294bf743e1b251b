// Walkers inside buildings: they step through walkable tube and building tiles on
// either layer, turn round at anything else, follow floors and ramps, and carry
// their home tile with them.
#include <cmath>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "creatures/update/object_update.h"

namespace {

const float kPi = 3.1415927f;

bool OnMap(int row, int col) { return row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize; }

MapTile* Ground(int row, int col) { return g_ppMapRows && OnMap(row, col) ? &g_ppMapRows[row][col] : nullptr; }

// Rounds down before truncating, so a coordinate of -0.5 gives tile -1, which OnMap rejects, and
// not tile 0.
int FloorTile(float coordinate) { return TerrainObjects_Trunc(std::floor(coordinate / 3.0f)); }

// A tile without a building is not walkable, and neither is a null tile. Code that has passed this
// test may therefore dereference the tile.
bool Walkable(const MapTile* tile) {
    const Building* b = Wp2_BuildingOf(tile);
    return b && b->bWalkThrough;
}

// A null tile counts as sloped, which makes AcceptedLayer refuse a layer change there.
bool Sloped(const MapTile* tile) { return !tile || tile->bSloped; }

float RaiseAt(int row, int col) { return g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f; }

void MoveHome(TerrainObject* o, int row, int col, float height) {
    o->vHome[0] = (float)col * 3.0f;
    o->vHome[1] = height;
    o->vHome[2] = (float)row * 3.0f;
}

// The layer a walker may step onto, or -1.
int AcceptedLayer(const TerrainObject* o, int curRow, int curCol, int aheadRow, int aheadCol, int homeLayer) {
    int curLayer = CurLayer(o);
    // The height the next tile has to meet: the stored home height while the walker is on its home
    // layer, else the base height of the tile it stands on.
    float y0 = curLayer == homeLayer ? o->vHome[1] : KorLayer_BaseY(curLayer, curRow, curCol);
    bool same = aheadRow == curRow && aheadCol == curCol;
    for (int k = 0; k < 2; ++k) {
        // The current layer is tried first, so the walker changes layer only when its own cannot
        // be used.
        int layer = k == 0 ? curLayer : 1 - curLayer;
        if (!Walkable(KorLayer_Tile(layer, aheadRow, aheadCol))) continue;
        if (same) {
            // Within one tile there is no edge to cross, so only the current layer is accepted and
            // a walker never switches layer in place.
            if (layer == curLayer) return layer;
        } else if (layer == 0 && curLayer == 0) {
            // From ground to ground the raise rules decide. When they refuse, the loop still goes
            // on to try layer 1.
            if (WalkOn0(curRow, curCol, aheadRow, aheadCol)) return layer;
        } else {
            if (layer == 0 && Sloped(Ground(aheadRow, aheadCol))) continue;
            if (curLayer == 0 && Sloped(Ground(curRow, curCol))) continue;
            // Any step that involves layer 1 needs floors that meet: from 3.0 a floor at 3.04 is
            // accepted, one at 3.1 is not.
            if (std::fabs(KorLayer_BaseY(layer, aheadRow, aheadCol) - y0) <= 0.05f) return layer;
        }
    }
    return -1;
}

}  // namespace

int CurLayer(const TerrainObject* object) {
    int row = FloorTile(object->vPos[2]);
    int col = FloorTile(object->vPos[0]);
    if (!g_ppMapLayer1 || !OnMap(row, col)) return 0;
    return KorLayer_HomeLayer(row, col, object->vPos[1] - 0.5f);
}

int WalkOn0(int row, int col, int row2, int col2) {
    if (!g_pKorRaise) return 1;
    if (row == row2 && col == col2) return 1;
    if (!OnMap(row, col)) return 0;
    int dr = row2 - row, dc = col2 - col;
    // A step to a direct neighbour asks whether the two tiles join at their edge. Any other step,
    // such as (4,4) to (5,5), has no common edge and needs equal raise and equal slope instead.
    if ((dr == 0) != (dc == 0) && dr * dr + dc * dc == 1) return KorRaise_Joins(0, row, col, 0, row2, col2);
    return KorRaise_YAt(row, col) == KorRaise_YAt(row2, col2) && KorRaise_Slope(row, col) == KorRaise_Slope(row2, col2);
}

int RampFloor(const float* point, float* pFloor) {
    int row = FloorTile(point[2]);
    int col = FloorTile(point[0]);
    const MapTile* t = Ground(row, col);
    if (!t) {
        *pFloor = 0.0f;
        return 0;
    }
    float floor = (float)t->nHeight * KOR_LEVEL_HEIGHT;
    if (g_pKorRaise) {
        // The dock term takes the position inside the tile: x = 7.5 lies in column 2 at offset
        // 1.5.
        floor += KorRaise_YAt(row, col) +
                 KorRaise_DockDY(row, col, point[0] - (float)col * 3.0f, point[2] - (float)row * 3.0f);
    }
    *pFloor = floor;
    return KorRaise_Slope(row, col) != 0;
}

// The caller's yaw is updated through the pointer together with the object's, and is not wrapped
// into a range. The step vector is rebuilt, so a following Inside_MoveStep already walks back.
void TurnRound(TerrainObject* object, float* pYaw) {
    *pYaw += kPi;
    object->fYaw = *pYaw;
    object->fPitch = 0.0f;
    Wp2_TurnedStep(object->vStep, 0.0f, *pYaw, 0.02f);
}

void Inside_MoveStep(TerrainObject* o, int walker) {
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = o->fStepLength * o->vStep[i];
    bool follow = walker && g_pKorRaise && CurLayer(o) == 0;
    if (!follow) {
        for (int i = 0; i < 3; ++i) o->vPos[i] += d[i];
        return;
    }
    float f0, f1;
    // The floor under the old position must be read before the move, because only the difference
    // between the two floors is applied. This keeps the walker's offset above the floor: floors of
    // 1.0 and 1.1 raise it by 0.1.
    int s0 = RampFloor(o->vPos, &f0);
    // On a ramp the floor difference supplies the height change, so the step's own vertical part
    // would count twice.
    if (s0) d[1] = 0.0f;
    for (int i = 0; i < 3; ++i) o->vPos[i] += d[i];
    int s1 = RampFloor(o->vPos, &f1);
    if (s0 || s1) o->vPos[1] += f1 - f0;
    o->fPitch = 0.0f;
    if (!s1) return;
    int row = FloorTile(o->vPos[2]);
    int col = FloorTile(o->vPos[0]);
    float h = std::sqrt(o->vStep[0] * o->vStep[0] + o->vStep[2] * o->vStep[2]);
    // A purely vertical step has no heading to tilt and would divide by zero below.
    if (h == 0.0f || !OnMap(row, col)) return;
    float v;
    switch (KorRaise_Slope(row, col) % 8) {
    case 1: v = o->vStep[0]; break;
    case 2: v = -o->vStep[0]; break;
    case 3: v = o->vStep[2]; break;
    case 4: v = -o->vStep[2]; break;
    default: return;
    }
    // v / h is the share of the heading that runs along the slope: 1 straight up gives a pitch of
    // about -0.49, straight across gives 0, straight down about +0.49.
    o->fPitch = -std::atan(v * 0.53333336f / h);
}

void Inside_Walk(TerrainObject* o, float yaw, int homeRow, int homeCol, int homeLayer, int homeOnMap) {
    // Looks ten step vectors ahead, independent of the elapsed time. After TurnRound, whose vector
    // is 0.02 long, that is 0.2 units.
    int aheadRow = TerrainObjects_Trunc((o->vPos[2] + 10.0f * o->vStep[2]) * 0.33333334f);
    int aheadCol = TerrainObjects_Trunc((o->vPos[0] + 10.0f * o->vStep[0]) * 0.33333334f);
    int curRow = FloorTile(o->vPos[2]);
    int curCol = FloorTile(o->vPos[0]);
    if (!OnMap(aheadRow, aheadCol)) {
        TurnRound(o, &yaw);
        Inside_MoveStep(o, 1);
        return;
    }
    bool atHome = aheadRow == homeRow && aheadCol == homeCol;
    if (g_ppMapLayer1 && homeOnMap) {
        int layer = AcceptedLayer(o, curRow, curCol, aheadRow, aheadCol, homeLayer);
        if (layer < 0) {
            TurnRound(o, &yaw);
        } else {
            const MapTile* ahead = KorLayer_Tile(layer, aheadRow, aheadCol);
            const MapTile* home = KorLayer_Tile(layer, homeRow, homeCol);
            bool sameType = home && home->nBuilding == ahead->nBuilding;
            // The home follows only when the walker enters a tile with another building index, or
            // the other layer above or below its home. Along a run of tiles with the same index it
            // stays put.
            if (!((layer == homeLayer && atHome) || sameType)) {
                float height = layer == 1 ? KorLayer_BaseY(1, aheadRow, aheadCol)
                                          : (float)ahead->nHeight * KOR_LEVEL_HEIGHT + RaiseAt(aheadRow, aheadCol);
                MoveHome(o, aheadRow, aheadCol, height);
            }
        }
        Inside_MoveStep(o, 1);
        return;
    }
    const MapTile* ahead = Ground(aheadRow, aheadCol);
    if (!Walkable(ahead) || (g_pKorRaise && homeOnMap && !WalkOn0(curRow, curCol, aheadRow, aheadCol))) {
        TurnRound(o, &yaw);
        Inside_MoveStep(o, 1);
        return;
    }
    // With the home off the map this is null, so the next walkable tile becomes the new home.
    const MapTile* home = homeOnMap ? Ground(homeRow, homeCol) : nullptr;
    if (!(atHome || (home && home->nBuilding == ahead->nBuilding))) {
        MoveHome(o, aheadRow, aheadCol, (float)ahead->nHeight * KOR_LEVEL_HEIGHT + RaiseAt(aheadRow, aheadCol));
    }
    Inside_MoveStep(o, 1);
}
