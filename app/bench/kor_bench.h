// The benchmark mode: scripted camera runs that time every frame.
#pragma once

struct CMenu;

// --- kor_bench.cpp ---
// Before each frame's update, with the menu list. (Until the benchmark is built:
// nothing.)
void KorBench_BeforeFrame(CMenu* menus);
// After each present, with the frame's five times (ms: start, after the update, after
// the drawing, after the cap, after the present) and the back buffer's size.
void KorBench_AfterFrame(const double* times, int width, int height);
