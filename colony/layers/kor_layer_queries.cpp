// The upper tube layer as the camera and the map see it. Until tubes can be stacked
// there is no upper layer: nothing rises above the ground buildings.
#include "colony/layers/layers.h"

MapTile** g_ppMapLayer1 = nullptr;

float KorLayer_ExtraTop(int row, int col) {
    (void)row;
    (void)col;
    return 0.0f;
}

void KorLayer_Free(void) {}
