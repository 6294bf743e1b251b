// Time on POSIX from the monotonic and real-time clocks.
#include "compat/win32/win32_time.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

namespace {

// Builds the Windows clocks on two POSIX ones. The counter and the tick calls all read
// MonotonicNs, so they share one start and do not jump when the wall clock is set. System and
// local time read the real-time clock in ReadTime, and FillSystemTime turns the result into
// fields, as it does for FileTimeToSystemTime.
const LONGLONG kCounterHz = 1000000000;  // nanoseconds

LONGLONG MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (LONGLONG)ts.tv_sec * kCounterHz + ts.tv_nsec;
}

// The tm fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
void FillSystemTime(const tm& t, long nsec, LPSYSTEMTIME st) {
    st->wYear = (WORD)(t.tm_year + 1900);
    st->wMonth = (WORD)(t.tm_mon + 1);
    st->wDayOfWeek = (WORD)t.tm_wday;
    st->wDay = (WORD)t.tm_mday;
    st->wHour = (WORD)t.tm_hour;
    st->wMinute = (WORD)t.tm_min;
    st->wSecond = (WORD)(t.tm_sec > 59 ? 59 : t.tm_sec);  // a leap second reads as :59
    st->wMilliseconds = (WORD)(nsec / 1000000);
}

void ReadTime(LPSYSTEMTIME st, bool local) {
    if (!st) return;
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm t{};
    if (local) {
        localtime_r(&secs, &t);
    } else {
        gmtime_r(&secs, &t);
    }
    FillSystemTime(t, ts.tv_nsec, st);
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
    if (!lpPerformanceCount) return FALSE;
    lpPerformanceCount->QuadPart = MonotonicNs();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
    if (!lpFrequency) return FALSE;
    lpFrequency->QuadPart = kCounterHz;
    return TRUE;
}

// The cast keeps the low 32 bits, so the value returns to 0 after about 49.7 days. Subtracting two
// ticks as DWORDs still gives the right span across one wrap.
DWORD GetTickCount() { return (DWORD)(uint64_t)(MonotonicNs() / 1000000); }

DWORD timeGetTime() { return GetTickCount(); }

MMRESULT timeBeginPeriod(UINT uPeriod) { return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT uPeriod) { return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

void GetSystemTime(LPSYSTEMTIME lpSystemTime) { ReadTime(lpSystemTime, false); }

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { ReadTime(lpSystemTime, true); }

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
    if (!lpFileTime || !lpSystemTime)
        return FALSE;
    const uint64_t ticks = ((uint64_t)lpFileTime->dwHighDateTime << 32) | lpFileTime->dwLowDateTime;
    if (ticks >= 0x8000000000000000ull)
        return FALSE;
    const int64_t kEpochDiff = 11644473600ll;  // seconds from 1601-01-01 to 1970-01-01
    // A file time counts 100 ns steps, ten million to the second; 0 gives -11644473600, the start
    // of 1601.
    time_t secs = (time_t)((int64_t)(ticks / 10000000ull) - kEpochDiff);
    tm t{};
    if (!gmtime_r(&secs, &t) || t.tm_year + 1900 > 30827)
        return FALSE;
    // The remainder is the part of a second in 100 ns steps: 5000000 becomes 500000000 ns and
    // reads as 500 ms.
    FillSystemTime(t, (long)(ticks % 10000000ull) * 100L, lpSystemTime);
    return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
    if (dwMilliseconds == 0) {
        sched_yield();
        return;
    }
    timespec want;
    want.tv_sec = dwMilliseconds / 1000;
    // nanosleep wants the nanoseconds below one second, hence the split: 1500 ms is 1 s and
    // 500000000 ns.
    want.tv_nsec = (long)(dwMilliseconds % 1000) * 1000000L;
    // A signal may wake the thread early; sleep the rest.
    while (nanosleep(&want, &want) != 0 && errno == EINTR) {
    }
}
