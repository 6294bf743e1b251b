// Which layer a point belongs to. The upper tube layer is not built yet, so every
// point is on the ground layer.
#include "colony/layers/layers.h"

int KorLayer_HomeLayer(int row, int col, float y) {
    (void)row, (void)col, (void)y;
    return 0;
}
