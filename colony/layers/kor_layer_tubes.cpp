// Tubes over buildings and over each other. The upper tube layer is not built yet:
// there is no upper layer and nothing to lift, so every tube stays on the ground.
#include "colony/layers/layers.h"

int KorLayer_StackLevel(int row, int col) {
    (void)row, (void)col;
    return 0;
}

int App_TubeStacks(int index, int level, int row, int col) {
    (void)index, (void)level, (void)row, (void)col;
    return 0;
}

int App_TubeGoesUpper(int index, int row, int col) {
    return App_TubeStacks(index, KorRaise_PlaceLevel(index), row, col) == 1;
}

int App_PlaceTubeUpper(CMyD3DApplication* app, int index, int row, int col, int rotation) {
    (void)app, (void)index, (void)row, (void)col, (void)rotation;
    return -2;
}

void App_UpdateUpperConnections(CMyD3DApplication* app) { (void)app; }
