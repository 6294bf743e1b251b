// Pacing and measuring of the frame loop: the high-resolution clock, "timing.log",
// the frame-rate cap, the fixed-rate logic tick and the fixed random seed. Each
// service decides its configuration on its first call and keeps it for the run.
#pragma once

extern int g_nKorTicks;  // logic ticks due in this frame, 0..6

// Milliseconds since the first call, from the high-resolution counter, to the
// microsecond.
double kor_time_ms(void);
// While "timing.log" is on (debug.timing_log): writes one event line with the text,
// or with the number when text is null, and its duration since start (ms from
// kor_time_ms). 1 when a line was written.
int kor_timing_note(const char* name, const char* text, int number, double start);
// Once per frame: the frame rate every 5 seconds and frames slower than 40 ms.
void kor_timing_frame(void);
// Once per frame with its start and the times after the update, the drawing, the cap
// wait and the present: the average and slowest parts every 5 seconds. 1 when a
// line was written.
int kor_timing_parts(double t0, double t1, double t2, double t3, double t4);
// Before each present: waits for the frame's deadline of the cap (KorDisplay_FpsCap),
// keeping the cadence when a frame is a little late and dropping it when very late.
void kor_fps_cap_wait(void);
// Forgets the cap's period, so the next wait reads the cap again.
void kor_fps_cap_reset(void);
// Once per frame before the update: sets g_nKorTicks from debug.tick_hz and the
// millisecond clock (at most 6 a frame; off: 1 a frame).
void kor_tick_frame(void);
// The seed fixed by KOR_SEED when there is one, else the default.
unsigned kor_seed_map(unsigned defaultSeed);
// With a fixed seed, reseeds the game generator with it (mission start, game load).
void kor_seed_game_start(void);
// Forgets every first-use decision and closes "timing.log", as at the start of a run.
// Tests only.
void KorTiming_Reset(void);
