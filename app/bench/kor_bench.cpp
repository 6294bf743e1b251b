// The benchmark mode. Until it is built, no run is ever active.
#include "app/bench/kor_bench.h"

void KorBench_BeforeFrame(CMenu* menus) { (void)menus; }

void KorBench_AfterFrame(const double* times, int width, int height) { (void)times, (void)width, (void)height; }
