// The tile grids of the two layers.
#include "colony/layers/layers.h"

MapTile** KorLayer_Rows(int layer) {
    if (layer == 0)
        return g_ppMapRows;
    return layer == 1 ? g_ppMapLayer1 : nullptr;
}
