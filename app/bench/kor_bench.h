// The benchmark mode: with "debug.bench_save" set, the game loads that save from the
// main menu, freezes the camera, warms up, times every frame for a fixed time,
// appends a line to "bench_results.csv", writes the frame times and ends the program.
#pragma once

struct CMenu;

// --- kor_bench.cpp ---
// Before each frame's update, with the menu list: reads the settings on the first
// call, requests the load from the main menu and keeps the camera frozen.
void KorBench_BeforeFrame(CMenu* menus);
// After each present, with the frame's five times (ms: start, after the update, after
// the drawing, after the cap, after the present) and the back buffer's size: warm-up,
// measuring, and the results when the time is up.
void KorBench_AfterFrame(const double* times, int width, int height);
// True while a run loads, warms up or measures.
bool KorBench_Active(void);
