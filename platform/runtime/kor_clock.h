// The clocks and the sleep the game runs on: the high-resolution counter, the game's
// millisecond clock, Sleep and the calendar date, and the frame clock every timer of
// the game compares with. Tests install a fake set so that nothing waits on the real
// clock and no result depends on the day it runs.
#pragma once

#include <cstdint>

#include "platform/win32.h"

extern DWORD g_tNow;  // ms of the current frame (the game's millisecond clock); every timer compares with it

struct KorClockApi {
    int64_t (*pfnCounter)(void);    // high-resolution counter (QueryPerformanceCounter)
    int64_t (*pfnFrequency)(void);  // its counts per second, above 0
    uint32_t (*pfnMs)(void);        // the game's millisecond clock (sdlw_timeGetTime)
    void (*pfnSleep)(uint32_t ms);  // Sleep; 0 yields the time slice
    // Today's date in universal time (GetSystemTime): year, month 1..12, day 1..31.
    void (*pfnUtcDate)(int* year, int* month, int* day);
};

// Installs a clock set (copied); null, or a set with a null entry, puts the system's
// calls back for that entry.
void KorClock_SetApi(const KorClockApi* api);
int64_t KorClock_Counter(void);
// Never below 1, so callers may divide by it.
int64_t KorClock_Frequency(void);
uint32_t KorClock_Ms(void);
void KorClock_Sleep(uint32_t ms);
// Today's UTC date into the non-null pointers.
void KorClock_UtcDate(int* year, int* month, int* day);
