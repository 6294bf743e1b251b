// Bending the sea floor under quakes, digging disasters and crashing vehicles, with
// the buildings in the way destroyed.
#include "colony/services/game_services.h"

#include "app/object/app_object.h"
#include "colony/demolition/demolition.h"
#include "colony/layers/layers.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/terraform/terraform.h"

// Checks the bounds before anything is touched, then demolishes the 3 x 3 block, clears the tile's
// surroundings and only last shifts heights in the caller's vertex array, so a refused call leaves
// buildings and floor alone.
int Game_RaiseTerrain(TerrainVertex* vertices, int row, int col, int corner, int levels) {
    const int larger = row > col ? row : col;
    if (!vertices || row < 2 || col < 2 || larger >= g_nMapSize - 2)
        return 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (g_ppMapLayer1)
                App_DestroyBuildingAtOn(&g_App, 1, r, c);
            App_DestroyBuildingAt(&g_App, r, c);
        }
    }
    App_TerraformClear(&g_App, row, col, -1, 0);
    // A row has one vertex more than it has tiles: with 64 tiles, vertex (2, 3) is entry 2 * 65 +
    // 3 = 133.
    const int side = g_nMapSize + 1;
    // Negative levels lower the floor: -2 gives -3.2.
    const float dy = (float)levels * 1.6f;
    auto move = [&](int r, int c) { vertices[r * side + c].vPos[1] += dy; };
    switch (corner) {
    case 0:
        move(row, col), move(row, col + 1), move(row + 1, col), move(row + 1, col + 1);
        break;
    case 1: move(row, col); break;
    case 2: move(row + 1, col); break;
    case 3: move(row + 1, col + 1); break;
    case 4: move(row, col + 1); break;
    default: break;
    }
    return 1;
}
