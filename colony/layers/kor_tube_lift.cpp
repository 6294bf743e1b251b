// Lifting raised ground tubes to the upper layer and dropping them back. There is no
// upper layer yet, so there is nothing to lift and nothing to drop.
#include "colony/layers/layers.h"

int App_TubeOverBuilding(int index, int row, int col) {
    (void)index, (void)row, (void)col;
    return 0;
}

int App_LiftTube(CMyD3DApplication* app, int row, int col) {
    (void)app, (void)row, (void)col;
    return 0;
}

void App_DropTube(CMyD3DApplication* app, int row, int col) { (void)app, (void)row, (void)col; }
