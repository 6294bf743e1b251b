// The clock, "timing.log", the frame cap, the logic tick and the fixed seed.
#include "platform/runtime/kor_timing.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/win32.h"

int g_nKorTicks = 0;

namespace {

// Clock.
bool s_clockStarted = false;
int64_t s_clockStart = 0;
int64_t s_clockFreq = 1;

// Timing log windows.
double s_fpsStart = -1.0;
int s_frames = 0;
double s_lastFrame = -1.0;
double s_t0 = -1.0;
double s_prevEnd = 0.0;
double s_sum[4] = {};
// The four parts of the window's slowest frame, then its whole length.
double s_worst[5] = {};
int s_n = 0;

// Frame cap.
int64_t s_freq = 1;
int64_t s_period = -1;  // counts per frame; -1 not computed, 0 no cap
int64_t s_next = 0;     // deadline of the next present; 0 none
// 1 once the 1 ms timer period was asked for. KorTiming_Reset leaves it set, so the request is
// made once.
int s_timer = 0;

// Logic tick.
int s_hz = -1;  // -1 not read, 0 off
uint32_t s_last = 0;
// Part of a tick carried to the next frame, in thousandths, 0 to 999.
int s_rem = 0;

// Seed.
int s_seedState = -1;  // -1 not read, 0 none, 1 fixed
unsigned s_seed = 0;

// KOR_SEED: a whole number in strtoul's notation (decimal, "0x" hexadecimal, a
// leading 0 octal, an optional sign). It is read in 64 bits and must fit 32, so
// both builds fix the same seed from the same text.
bool ParseSeed(const char* text, unsigned* out) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    // The sign is taken here and a second sign or a blank after it is refused, because strtoull
    // would accept those itself: "+-5" must fail.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p == '\0' || *p == '+' || *p == '-' || *p == ' ' || (*p >= '\t' && *p <= '\r')) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = strtoull(p, &end, 0);
    // Refuses text without digits, anything after the number (even a trailing blank) and values
    // above 4294967295.
    if (end == p || *end || errno == ERANGE || v > 0xFFFFFFFFull) return false;
    // A minus wraps in 32 bits: "-1" gives 4294967295.
    uint32_t seed = (uint32_t)v;
    *out = negative ? (unsigned)(0u - seed) : (unsigned)seed;
    return true;
}

bool FixedSeed(unsigned* seed) {
    if (s_seedState < 0) {
        // Set before the attempt, so unusable text counts as no seed and the variable is read
        // once.
        s_seedState = 0;
        char value[128];
        DWORD n = GetEnvironmentVariableA("KOR_SEED", value, sizeof value);
        char line[64];
        // n is the length without the terminator when the text fits, the needed size when it does
        // not, and 0 when the variable is unset.
        if (n > 0 && n < sizeof value && ParseSeed(value, &s_seed)) {
            s_seedState = 1;
            snprintf(line, sizeof line, "Fixed random seed: %u", s_seed);
            App_Log(line, 1);
        } else {
            App_Log("Random seed: from the clock", 1);
        }
    }
    *seed = s_seed;
    return s_seedState == 1;
}

}  // namespace

double kor_time_ms(void) {
    int64_t now = KorClock_Counter();
    if (!s_clockStarted) {
        s_clockStarted = true;
        s_clockStart = now;
        s_clockFreq = KorClock_Frequency();
    }
    int64_t elapsed = now - s_clockStart;
    // Whole seconds and the rest are scaled apart, because elapsed * 1000000 would overflow 64
    // bits after about 10.7 days at 10 MHz. At that rate 25000015 counts give 2000000 + 500001
    // microseconds, or 2500.001 ms.
    int64_t us = elapsed / s_clockFreq * 1000000 + elapsed % s_clockFreq * 1000000 / s_clockFreq;
    return (double)us / 1000.0;
}

int kor_timing_note(const char* name, const char* text, int number, double start) {
    if (!KorLog_TimingOn()) return 0;
    double duration = kor_time_ms() - start;
    const char* label = name ? name : "";
    if (text) {
        KorLog_Timing("%10.1f  %-22s %s  %.2f\n", start, label, text, duration);
    } else {
        KorLog_Timing("%10.1f  %-22s %d  %.2f\n", start, label, number, duration);
    }
    return 1;
}

void kor_timing_frame(void) {
    if (!KorLog_TimingOn()) return;
    double now = kor_time_ms();
    if (s_fpsStart < 0) s_fpsStart = now;
    ++s_frames;
    if (now - s_fpsStart >= 5000.0) {
        // Divides by the real length of the window, which can pass 5 seconds: 303 frames in 5050
        // ms give 60.
        KorLog_Timing("%10.1f  %-22s %.0f\n", now, "frames per second", s_frames * 1000.0 / (now - s_fpsStart));
        s_fpsStart = now;
        s_frames = 0;
    }
    if (s_lastFrame >= 0 && now - s_lastFrame > 40.0) {
        KorLog_Timing("%10.1f  %-22s -  %.2f\n", s_lastFrame, "slow frame", now - s_lastFrame);
    }
    s_lastFrame = now;
}

int kor_timing_parts(double t0, double t1, double t2, double t3, double t4) {
    if (!KorLog_TimingOn()) return 0;
    if (s_t0 < 0) {
        s_t0 = t0;
        s_prevEnd = t0;
    }
    double part[4] = {t1 - t0, t2 - t1, t3 - t2, t4 - t3};
    for (int i = 0; i < 4; ++i) s_sum[i] += part[i];
    // Measured from the end of the previous frame, so time spent between frames counts: after an
    // end at 100, a frame from 103 to 118 has length 18 though its parts add up to 15.
    double length = t4 - s_prevEnd;
    if (length > s_worst[4]) {
        memcpy(s_worst, part, sizeof part);
        s_worst[4] = length;
    }
    ++s_n;
    s_prevEnd = t4;
    if (t4 - s_t0 < 5000.0) return 0;
    KorLog_Timing("%10.1f  %-22s move %.2f  render %.2f  cap %.2f  present %.2f  (avg of %d)  slowest %.1f: "
               "move %.1f  render %.1f  cap %.1f  present %.1f\n",
               t4, "frame parts ms", s_sum[0] / s_n, s_sum[1] / s_n, s_sum[2] / s_n, s_sum[3] / s_n, s_n,
               s_worst[4], s_worst[0], s_worst[1], s_worst[2], s_worst[3]);
    memset(s_sum, 0, sizeof s_sum);
    memset(s_worst, 0, sizeof s_worst);
    s_n = 0;
    s_t0 = t4;
    return 1;
}

void kor_fps_cap_wait(void) {
    if (s_period < 0) {
        int cap = KorDisplay_FpsCap();
        s_freq = KorClock_Frequency();
        char line[48];
        if (cap > 0) {
            if (!s_timer) {
                timeBeginPeriod(1);
                s_timer = 1;
            }
            s_period = s_freq / cap;
            snprintf(line, sizeof line, "Frame cap: %d fps", cap);
            App_Log(line, 1);
        } else {
            s_period = 0;
            App_Log("Frame cap: off", 1);
        }
        s_next = 0;
    }
    if (s_period == 0) return;
    int64_t now = KorClock_Counter();
    if (s_next == 0 || now - s_next > s_period) {
        // The first capped frame, or one so late that catching up would burst.
        s_next = now + s_period;
        return;
    }
    while (s_next > now) {
        // Sleeping stops about 2 ms short because a sleep can overrun. After that the thread
        // yields, and the last fraction of a millisecond is spent polling the clock.
        int64_t waitMs = (s_next - now) * 1000 / s_freq;
        if (waitMs >= 3) {
            KorClock_Sleep((uint32_t)(waitMs - 2));
        } else if (waitMs >= 1) {
            KorClock_Sleep(0);
        }
        now = KorClock_Counter();
    }
    // Counts from the deadline and not from now, so a small delay shortens the next wait: with a
    // period of 166666 counts (60 fps at 10 MHz), a frame 50000 late leaves 116666 until the next
    // deadline.
    s_next += s_period;
}

void kor_fps_cap_reset(void) { s_period = -1; }

void kor_tick_frame(void) {
    uint32_t now = KorClock_Ms();
    if (s_hz < 0) {
        int hz = KorSet_Int("debug.tick_hz");
        // Values outside 10 to 1000, other than 0, fall back to 60.
        s_hz = hz == 0 ? 0 : (hz >= 10 && hz <= 1000 ? hz : 60);
        char line[48];
        if (s_hz) {
            snprintf(line, sizeof line, "Logic tick: %d Hz", s_hz);
            App_Log(line, 1);
        } else {
            App_Log("Logic tick: off (one per frame)", 1);
        }
        s_last = now;
        s_rem = 0;
        g_nKorTicks = 1;
        return;
    }
    if (s_hz == 0) {
        g_nKorTicks = 1;
        return;
    }
    uint32_t elapsed = now - s_last;  // wraps with the 32-bit clock
    if (elapsed > 1000) elapsed = 1000;
    s_last = now;
    // Hz times milliseconds gives thousandths of a tick. At 60 Hz a 16 ms frame makes 960: no
    // tick, and 960 carried. Another 16 ms makes 1920: one tick, and 920 carried.
    int acc = s_hz * (int)elapsed + s_rem;
    // Seven or more ticks due are cut to 6 and the remainder is dropped, so a long stall is not
    // made up in later frames.
    if (acc > 6999) {
        g_nKorTicks = 6;
        s_rem = 0;
    } else {
        g_nKorTicks = acc / 1000;
        s_rem = acc % 1000;
    }
}

unsigned kor_seed_map(unsigned defaultSeed) {
    unsigned seed;
    return FixedSeed(&seed) ? seed : defaultSeed;
}

void kor_seed_game_start(void) {
    unsigned seed;
    if (FixedSeed(&seed)) zr_srand((int)seed);
}

// s_last and the clock's start and frequency need no reset here, since the next first use sets
// them again.
void KorTiming_Reset(void) {
    s_clockStarted = false;
    KorLog_TimingClose();
    s_fpsStart = -1.0;
    s_frames = 0;
    s_lastFrame = -1.0;
    s_t0 = -1.0;
    s_prevEnd = 0.0;
    memset(s_sum, 0, sizeof s_sum);
    memset(s_worst, 0, sizeof s_worst);
    s_n = 0;
    s_period = -1;
    s_next = 0;
    s_hz = -1;
    s_rem = 0;
    g_nKorTicks = 0;
    s_seedState = -1;
    s_seed = 0;
}
