// The 4 by 4 matrix product of the save reader and the object code.
#include <cstring>

#include "colony/saves/save_file.h"

void MatMultiply(float* out, const float* a, const float* b) {
    if (!out || !a || !b) return;
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    memcpy(out, r, sizeof r);
}
