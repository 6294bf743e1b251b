// The game's random generator: one linear congruential state for every draw.
#include <cstdint>

#include "platform/runtime/kor_runtime.h"

int g_nRandSeed = 1;

int zr_rand(void) {
    // Unsigned arithmetic: the state wraps modulo 2^32 as on the original machine.
    uint32_t state = (uint32_t)g_nRandSeed * 214013u + 2531011u;
    g_nRandSeed = (int)state;
    return (int)((state >> 16) & 0x7FFF);
}

int zr_srand(int seed) {
    g_nRandSeed = seed;
    return seed;
}
