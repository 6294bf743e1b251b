// The game calendar: days from the platform clock at the game speed, the month's end
// that runs the economy, the calendar's events and its real-time timers.
#pragma once

#include <cstdint>

#include "platform/win32.h"

struct CMyD3DApplication;

#define KOR_GAME_SPEEDS 5
#define KOR_DAY_LENGTH_NEW_GAME 1500.0f  // ms a game day at a new game ("gamespeed_2")

// Calendar timer bits of g_bCalendarTimersSet.
#define KOR_TIMER_SECOND 1  // every 999 ms
#define KOR_TIMER_REPORT 2  // every 120,000 ms
#define KOR_TIMER_SLOW 4    // every 200,000 ms

extern DWORD g_tLastDayTick;          // start of the current day interval (g_tNow)
extern float g_fPrevDayLength;        // the day length the previous tick saw
extern float g_fLastMonthDay;         // g_fToday at the last month's end
extern float g_fColonyTimeData;       // days played
extern int32_t g_lColonyTimeData;     // seconds played
extern uint8_t g_bCalendarTimersSet;  // KOR_TIMER_* bits: the timer has started
extern DWORD g_tCalendarSecondTick;   // last firings of the three timers
extern DWORD g_tCalendarReportTick;
extern DWORD g_tCalendarSlowTick;

// --- calendar.cpp ---
// One frame's step of a running game at g_tNow: a changed day length restarts the
// day interval; else the whole days elapsed are added (the rest of a day is
// dropped) and event 29 posted; at most one month's end (event 20, then the
// economy's month and the new buildings); then the 999 ms, 120,000 ms and
// 200,000 ms timers. Under the original rules a month ends more than 30 days after
// the last, under the fixed rules more than 29.5. app may be null.
void Calendar_Tick(CMyD3DApplication* app);
// Marks every type that may now be built available, posting event 9 with its model
// name for each and once more with "ALL" when there was any. app is not used.
void AnnounceNewBuildings(CMyD3DApplication* app);
// The month (1..12) and year of a game day, as the scripts see them.
int Calendar_Month(float day);
int32_t Calendar_Year(float day);
// The day length of speed 0..4 ("gamespeed_0".."gamespeed_4"); 0 out of range.
float Calendar_SpeedDayLength(int speed);
// Sets the day length of speed 0..4 and restarts the day interval at g_tNow; 1, or
// 0 (nothing changed) out of range.
int Calendar_SetGameSpeed(int speed);
