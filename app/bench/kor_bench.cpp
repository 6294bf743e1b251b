// The benchmark run's states: the settings, the load from the main menu, the frozen
// camera, warm-up and measuring.
#include "app/bench/kor_bench.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/bench/kor_bench_local.h"
#include "app/framework/framework.h"
#include "colony/economy/colony.h"
#include "colony/services/app_state.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"

// Runs the benchmark as a state machine over the shared s_kBench. KorBench_BeforeFrame makes the
// steps that touch the game (settings, load request, camera), while KorBench_AfterFrame brings the
// clock and makes the timed steps. The waits before a frame therefore compare against the time of
// the last present. A run goes from the menu through loading and warm-up to measuring, and ends
// either in KorBench_Finish with results or in EndRun without them.
KorBenchRun s_kBench;

namespace {

constexpr double kMenuSettleMs = 1500.0;
constexpr double kLoadLimitMs = 180000.0;
constexpr float kFarBack = 60.0f;

float* const s_apCamera[7] = {&g_fCamera0, &g_fCamera1, &g_fCamera2, &g_fCamera3,
                              &g_fCamera4, &g_fCamera5, &g_fCamera6};

void EndRun() {
    s_kBench.state = KOR_BENCH_DONE;
    g_bQuit = 1;
}

bool EndsInSav(const char* name) {
    const size_t len = strlen(name);
    // The four characters before the terminator are compared, so a shorter name would put tail
    // before the buffer. The name ".sav" alone counts as having the ending.
    if (len <= 3) return false;
    const char* tail = name + len - 4;
    const char* sav = ".sav";
    for (int i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != sav[i]) return false;
    }
    return true;
}

// The save's name, with ".sav" added when it has no such ending, and the frame
// times' room; false when the mode stays off.
bool ReadSettings() {
    const char* name = KorSet_Str("debug.bench_save");
    if (!name || !*name) return false;
    char* save = s_kBench.save;
    const size_t room = sizeof(s_kBench.save);
    snprintf(save, room, "%s", name);
    // strncat's limit leaves out the terminator, hence the extra 1. "reef" becomes "reef.sav",
    // "reef.SAV" stays, and a name that already fills the buffer gets nothing added.
    if (!EndsInSav(save)) strncat(save, ".sav", room - 1 - strlen(save));
    s_kBench.ft = static_cast<float*>(malloc(sizeof(float) * kKorBenchMaxFrames));
    return s_kBench.ft != nullptr;
}

void WaitAtMenu(CMenu* menus) {
    if (!(g_nIntroState == KOR_INTRO_GAME && g_bAtMainMenu && g_nGameCommand == 0)) {
        // Any break in readiness restarts the wait, so the menu must stay ready for the whole
        // settle time.
        s_kBench.tMenu = 0;
        return;
    }
    if (s_kBench.tMenu == 0) {
        // 0 means "not seen yet", so a clock still at 0, as on the very first call, is stored as
        // 1.
        s_kBench.tMenu = s_kBench.now > 0 ? s_kBench.now : 1.0;
        return;
    }
    if (s_kBench.now - s_kBench.tMenu < kMenuSettleMs) return;
    if (!LoadSave_BenchLoad(menus, s_kBench.save)) {
        EndRun();
        return;
    }
    s_kBench.state = KOR_BENCH_LOADING;
    s_kBench.tLoad = s_kBench.now;
}

void WaitForMap() {
    if (g_bAtMainMenu || g_nGameCommand || !g_ppMapRows) {
        if (s_kBench.now - s_kBench.tLoad > kLoadLimitMs) EndRun();
        return;
    }
    const float d[3] = {g_fCamera0 - g_fCamera3, g_fCamera1 - g_fCamera4, g_fCamera2 - g_fCamera5};
    const float len = sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Shifting both camera points by the same offset keeps the direction between them. With d =
    // (0, 30, 40) the length is 50, o is 60 / 50 = 1.2 and both points move by (0, 36, 48), which
    // is 60 units. The length test avoids dividing by zero.
    const float o = KorSet_Int("debug.bench_view") == 1 && len > 0.0001f ? kFarBack / len : 0.0f;
    for (int i = 0; i < 7; ++i) s_kBench.cam[i] = *s_apCamera[i];
    for (int i = 0; i < 3; ++i) {
        s_kBench.cam[i] += o * d[i];
        s_kBench.cam[i + 3] += o * d[i];
    }
    s_kBench.state = KOR_BENCH_WARMUP;
    s_kBench.tLoad = s_kBench.now;
    for (int i = 0; i < 6; ++i) *s_apCamera[i] = s_kBench.cam[i];
}

}  // namespace

void KorBench_BeforeFrame(CMenu* menus) {
    switch (s_kBench.state) {
    case KOR_BENCH_UNREAD:
        // Set before reading, so settings that give no run are not read again on later frames.
        s_kBench.state = KOR_BENCH_OFF;
        if (!ReadSettings()) return;
        s_kBench.state = KOR_BENCH_AT_MENU;
        WaitAtMenu(menus);
        return;
    case KOR_BENCH_AT_MENU: WaitAtMenu(menus); return;
    case KOR_BENCH_LOADING: WaitForMap(); return;
    case KOR_BENCH_WARMUP:
    case KOR_BENCH_MEASURING:
        if (g_bAtMainMenu) {
            EndRun();
            return;
        }
        // Written back before each update, which undoes any camera movement from the frame before.
        for (int i = 0; i < 7; ++i) *s_apCamera[i] = s_kBench.cam[i];
        return;
    default: return;
    }
}

void KorBench_AfterFrame(const double* times, int width, int height) {
    if (!times) return;
    s_kBench.now = times[4];
    if (s_kBench.state == KOR_BENCH_WARMUP) {
        if (s_kBench.now - s_kBench.tLoad >= KorSet_Int("debug.bench_warmup") * 1000.0) {
            s_kBench.state = KOR_BENCH_MEASURING;
            s_kBench.n = s_kBench.nAll = 0;
            // The frame that ends the warm-up is not recorded; its present is where the first
            // measured interval starts.
            s_kBench.tStart = s_kBench.tPrev = s_kBench.now;
            for (double& p : s_kBench.part) p = 0;
            s_kBench.dayStart = g_fToday;
        }
        return;
    }
    if (s_kBench.state != KOR_BENCH_MEASURING) return;
    // When the array is full, recording stops but nAll and the part sums go on, so the part
    // averages still cover the whole run.
    if (s_kBench.n < kKorBenchMaxFrames) s_kBench.ft[s_kBench.n++] = static_cast<float>(s_kBench.now - s_kBench.tPrev);
    s_kBench.tPrev = s_kBench.now;
    ++s_kBench.nAll;
    for (int i = 0; i < 4; ++i) s_kBench.part[i] += times[i + 1] - times[i];
    if (s_kBench.now - s_kBench.tStart >= KorSet_Int("debug.bench_seconds") * 1000.0) KorBench_Finish(width, height);
}

bool KorBench_Active(void) {
    return s_kBench.state == KOR_BENCH_LOADING || s_kBench.state == KOR_BENCH_WARMUP ||
           s_kBench.state == KOR_BENCH_MEASURING;
}

void KorBench_Reset(void) {
    free(s_kBench.ft);
    s_kBench = KorBenchRun();
}
