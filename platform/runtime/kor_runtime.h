// The runtime services the game code was written against: its one random generator,
// allocation, exit handlers, the arcsine and power functions with the results the
// game's arithmetic expects, and the switch between the two rule sets.
#pragma once

#include <cstddef>

extern int g_nRandSeed;    // state of the game's random generator; starts at 1
extern int g_bFixedRules;  // game.rules: 0 "original", 1 "fixed"

// --- kor_random.cpp ---
// Advances the state (state * 214013 + 2531011, modulo 2^32) and returns bits 16 to
// 30 of the new state: 0..32767. Not libc's rand: other libraries never advance it.
int zr_rand(void);
// Sets the state; returns the seed.
int zr_srand(int seed);

// --- kor_memory.cpp ---
// malloc of the size (null on failure) and free; either allocator's memory may be
// freed by either function.
void* op_new(size_t size);
void op_delete(void* p);
void* operator_new(size_t size);
void operator_delete(void* p);
// Registers an exit-time handler with atexit: 0 on success, -1 on failure.
int zr_atexit(void (*handler)(void));

// --- kor_math.cpp ---
// Arcsine of x rounded to double: NaN stays NaN; |x| > 1 and infinities give the
// x87's indefinite NaN (a quiet NaN with the sign bit set); +-1 give +-pi/2.
double Wp2_CIasin(long double x);
// x to the power y in extended precision with the x87's special cases: a NaN
// argument wins, y = 0 gives 1, a negative x with a non-integer y gives the indefinite
// NaN, and results below the smallest normal double are cut toward zero to whole
// multiples of 2^-1074.
long double zr_pow(long double x, long double y);

// --- kor_rules.cpp ---
// Registers game.rules (bound to g_bFixedRules).
void KorRules_RegisterSettings(void);
