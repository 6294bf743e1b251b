// Whether a site takes a building: on the map, free or built over, flat enough,
// affordable and within sight of the camera.
#include <cmath>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/placing/placing.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

bool InMap(int row, int col) { return row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize; }

// What stands on footprint tile (i, j) allows the new building: nothing, a type it
// may be built over, or a ground tube it lifts. KOR_SITE_OK or the refusal.
int TileTaken(const MapTile& t, int index, int level, int row, int col, int i, int j) {
    const int over = App_TubeOverBuilding(index, i, j);
    if (over == -1)
        return KOR_SITE_OCCUPIED;
    if (over == 1 || t.nBuilding < 0)
        return KOR_SITE_OK;
    // A tile holding an index outside the table is taken like any building that
    // cannot be built over.
    const Building* there = Building_Type(t.nBuilding);
    if (!there || !there->bBuildOver || t.nBuilding == index) {
        if (!KorRaise_IsTube(index) || App_TubeStacks(index, level, row, col) != 2)
            return KOR_SITE_OCCUPIED;
    }
    const MapTile* upper = KorLayer_Tile(1, i, j);
    return upper && upper->nBuilding >= 0 ? KOR_SITE_OCCUPIED : KOR_SITE_OK;
}

// Corners that differ by more than 0.2 are too steep, but a ground tube may take a
// ramp or a near-flat tile.
bool TooSteep(CMyD3DApplication* app, int index, int i, int j) {
    if (KorRaise_IsTube(index) && KorRaise_GroundTile(i, j))
        return false;
    return App_TileMaxHeight(app, i, j) - App_TileMinHeight(app, i, j) > 0.2f;
}

}  // namespace

int App_CheckBuildSite(CMyD3DApplication* app, int index, int row, int col, int rotation) {
    const Building* b = Building_Type(index);
    if (!b)
        return KOR_SITE_NOT_ALLOWED;
    if (!g_ppMapRows || !InMap(row, col))
        return KOR_SITE_OFF_MAP;
    if (strcmp(b->szModel, "b0") == 0 && b->nPlaced > 0)
        return KOR_SITE_NOT_ALLOWED;
    const MapTile* origin = KorLayer_Tile(0, row, col);
    if (!origin)
        return KOR_SITE_OFF_MAP;
    const int level = KorRaise_PlaceLevel(index);
    if (level > 0 && (float)(level + origin->nHeight) * KOR_LEVEL_HEIGHT + b->fHeight > g_fKorSeaLevel - 5.0f)
        return KOR_SITE_NOT_ALLOWED;

    int rows = 0, cols = 0;
    Building_Footprint(b, rotation, &rows, &cols);
    if (!App_TubeGoesUpper(index, row, col)) {
        for (int i = row; i < row + rows; ++i) {
            for (int j = col; j < col + cols; ++j) {
                const MapTile* t = KorLayer_Tile(0, i, j);
                if (!t)
                    return KOR_SITE_OFF_MAP;
                const int taken = TileTaken(*t, index, level, row, col, i, j);
                if (taken != KOR_SITE_OK)
                    return taken;
                if (level == 0 && TooSteep(app, index, i, j))
                    return KOR_SITE_NOT_ALLOWED;
            }
        }
    }
    // A cost that is not a number is never covered.
    if (!(g_fMoney >= b->fCost))
        return KOR_SITE_NO_MONEY;

    const bool turned = rotation % 2 != 0;
    const float x = (float)col * KOR_TILE_SIZE + (turned ? b->fSizeZ : b->fSizeX) / 2.0f;
    const float z = (float)row * KOR_TILE_SIZE + (turned ? b->fSizeX : b->fSizeZ) / 2.0f;
    const float y = (float)origin->nHeight * KOR_LEVEL_HEIGHT;
    const float dx = g_fCamera0 - x, dy = g_fCamera1 - y, dz = g_fCamera2 - z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > g_fEffectsViewDistance - 6.0f)
        return KOR_SITE_TOO_FAR;
    return KOR_SITE_OK;
}
