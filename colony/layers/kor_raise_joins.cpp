// Where raised and sloped tubes meet. Tubes cannot be raised yet: there is no raise
// grid, every tile lies on the ground, any two tiles meet and no tube slopes.
#include "colony/layers/layers.h"

int KorRaise_Joins(int layerA, int rowA, int colA, int layerB, int rowB, int colB) {
    (void)layerA, (void)rowA, (void)colA, (void)layerB, (void)rowB, (void)colB;
    return 1;
}

void KorRaise_Set(int row, int col, int level) { (void)row, (void)col, (void)level; }

void KorRaise_Touch(void) {}

int KorRaise_Slope(int row, int col) {
    (void)row, (void)col;
    return 0;
}

void KorRaise_SetSlope(int row, int col, int code) { (void)row, (void)col, (void)code; }

int KorRaise_WantSlope(int row, int col) {
    (void)row, (void)col;
    return 0;
}

void KorRaise_FixWorld(int row, int col) { (void)row, (void)col; }
