// Time on POSIX: the performance counter, the millisecond clocks, the multimedia
// timer resolution, the system and local time, and Sleep.
#pragma once

#include "compat/win32/win32_types.h"

// The counter runs at a fixed frequency from an arbitrary start; both always succeed.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();
DWORD timeGetTime();

// The timer resolution is already fine on POSIX: these only check the period.
typedef UINT MMRESULT;
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);

// Coordinated universal time, and the local time of the machine's time zone.
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
// The calendar time (universal) of a file time; FALSE for null arguments and for
// times past the year 30827.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);

// Suspends the thread for the milliseconds given; 0 gives the rest of the time slice
// to other threads.
void Sleep(DWORD dwMilliseconds);
