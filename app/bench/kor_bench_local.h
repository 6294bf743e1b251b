// The benchmark run's state, shared by the state machine and the results writer.
#pragma once

enum KorBenchState {
    KOR_BENCH_UNREAD = -1,  // settings not read yet
    KOR_BENCH_OFF = 0,
    KOR_BENCH_AT_MENU = 1,  // waiting at the main menu
    KOR_BENCH_LOADING = 2,
    KOR_BENCH_WARMUP = 3,
    KOR_BENCH_MEASURING = 4,
    KOR_BENCH_DONE = 5,
};

constexpr int kKorBenchMaxFrames = 200000;

struct KorBenchRun {
    int state = KOR_BENCH_UNREAD;
    char save[260] = {};
    float* ft = nullptr;   // kKorBenchMaxFrames frame times (ms)
    int n = 0;             // frame times recorded
    int nAll = 0;          // frames measured for the part averages
    double part[4] = {};   // summed ms of update, drawing, cap wait and present
    double now = 0;        // after the last present (ms)
    double tMenu = 0;      // when the main menu was first seen ready; 0 = not yet
    double tLoad = 0;      // when the load was requested, later when warm-up began
    double tStart = 0, tPrev = 0;
    float cam[7] = {};     // the frozen camera
    float dayStart = 0;    // game day when measuring began
};

extern KorBenchRun s_kBench;

// --- kor_bench_results.cpp ---
// Writes the results line (and the header into a new or empty file) and the frame
// file, then ends the run: state done and the program quits.
void KorBench_Finish(int width, int height);
// Ascending order of two floats for qsort.
int KorBench_CompareFloat(const void* a, const void* b);

// Forgets the run, as at the start of the program. Tests only.
void KorBench_Reset(void);
