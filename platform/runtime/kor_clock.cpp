// The clocks and sleep of the pacing services, with a replaceable set for tests.
#include "platform/runtime/kor_clock.h"

#include "platform/win32.h"
#include "platform/window/sdlw_window.h"

// Routes the clock, sleep and date calls through one table of function pointers, which starts as
// the system's set. KorClock_SetApi rebuilds that table, and the KorClock functions below call
// whatever it holds at that moment.
DWORD g_tNow = 0;

namespace {

int64_t SystemCounter() {
    LARGE_INTEGER v;
    if (!QueryPerformanceCounter(&v)) return 0;
    return v.QuadPart;
}

int64_t SystemFrequency() {
    LARGE_INTEGER v;
    if (!QueryPerformanceFrequency(&v)) return 0;
    return v.QuadPart;
}

uint32_t SystemMs() { return (uint32_t)sdlw_timeGetTime(); }

void SystemSleep(uint32_t ms) { Sleep((DWORD)ms); }

void SystemUtcDate(int* year, int* month, int* day) {
    SYSTEMTIME t;
    GetSystemTime(&t);
    *year = t.wYear;
    *month = t.wMonth;
    *day = t.wDay;
}

const KorClockApi kSystem = {SystemCounter, SystemFrequency, SystemMs, SystemSleep, SystemUtcDate};
KorClockApi s_api = kSystem;

}  // namespace

void KorClock_SetApi(const KorClockApi* api) {
    // Starting from the system set keeps an entry left null from holding on to a pointer of an
    // earlier set.
    s_api = kSystem;
    if (!api) return;
    if (api->pfnCounter) s_api.pfnCounter = api->pfnCounter;
    if (api->pfnFrequency) s_api.pfnFrequency = api->pfnFrequency;
    if (api->pfnMs) s_api.pfnMs = api->pfnMs;
    if (api->pfnSleep) s_api.pfnSleep = api->pfnSleep;
    if (api->pfnUtcDate) s_api.pfnUtcDate = api->pfnUtcDate;
}

int64_t KorClock_Counter(void) { return s_api.pfnCounter(); }

int64_t KorClock_Frequency(void) {
    int64_t f = s_api.pfnFrequency();
    // A failed query arrives as 0 and leaves as 1, so dividing by it cannot trap.
    return f > 0 ? f : 1;
}

uint32_t KorClock_Ms(void) { return s_api.pfnMs(); }

void KorClock_Sleep(uint32_t ms) { s_api.pfnSleep(ms); }

void KorClock_UtcDate(int* year, int* month, int* day) {
    // Locals give the callback three valid pointers even when the caller passes null.
    int y = 0, m = 0, d = 0;
    s_api.pfnUtcDate(&y, &m, &d);
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = d;
}
