// The time and registry stand-ins: the counter and clocks never run backwards, the
// calendar fields stay in range, and no registry key exists.
#include <gtest/gtest.h>

#include "platform/win32.h"

// Takes readings around a short yield and compares them, so the test depends on no absolute time.
TEST(Win32Time, CounterAndClocksRunForward) {
    LARGE_INTEGER f, a, b;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_GT(f.QuadPart, 0);
    ASSERT_TRUE(QueryPerformanceCounter(&a));
    DWORD t0 = timeGetTime();
    Sleep(0);
    ASSERT_TRUE(QueryPerformanceCounter(&b));
    // Equal readings are allowed, since both may fall within one tick.
    EXPECT_GE(b.QuadPart, a.QuadPart);
    // The unsigned difference stays right when the millisecond count wraps: from 0xFFFFFFF0 to
    // 0x10 it is 32.
    EXPECT_LE((DWORD)(timeGetTime() - t0), 1000u);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

TEST(Win32Time, TimerPeriodRefusesZero) {
    EXPECT_EQ(timeBeginPeriod(1), (MMRESULT)TIMERR_NOERROR);
    // Ends the period begun above; the refused request for 0 has none to end.
    EXPECT_EQ(timeEndPeriod(1), (MMRESULT)TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), (MMRESULT)TIMERR_NOCANDO);
}

TEST(Win32Time, CalendarFieldsInRange) {
    SYSTEMTIME utc, local;
    GetSystemTime(&utc);
    GetLocalTime(&local);
    // Both records go through the same checks. The fields are unsigned, so those that may be 0
    // need an upper limit alone.
    for (const SYSTEMTIME& t : {utc, local}) {
        EXPECT_GE(t.wYear, 2000);
        EXPECT_TRUE(t.wMonth >= 1 && t.wMonth <= 12);
        EXPECT_TRUE(t.wDay >= 1 && t.wDay <= 31);
        EXPECT_LE(t.wDayOfWeek, 6);
        EXPECT_LE(t.wHour, 23);
        EXPECT_LE(t.wMinute, 59);
        EXPECT_LE(t.wSecond, 59);
        EXPECT_LE(t.wMilliseconds, 999);
    }
    GetSystemTime(nullptr);  // a null record is ignored
}

TEST(Win32Registry, NoKeyExists) {
    // Starts as something other than null, so that the next check proves the failed open cleared
    // it.
    HKEY key = (HKEY)1;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, (HKEY) nullptr);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    DWORD size = 4;
    // The query uses the null key left by the failed open, and any error code will do.
    EXPECT_NE(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
}
