// The log writer of "launch.log", "exit.log" and "timing.log".
#include "platform/runtime/kor_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"

// Writes text logs in two ways. The launch and exit logs are opened, appended to and closed again
// for each write, so no handle stays open between calls. The timing log keeps one handle open and
// flushes after each line; KorLog_TimingOn has to run first, because KorLog_Timing only tests the
// state that call leaves behind.
BOOL g_bLogEnabled = 1;

namespace {

// State 1 is set only once s_timingLog is open, so KorLog_Timing can use the handle without a null
// test.
int s_timingState = -1;  // -1 not decided, 0 off, 1 open
FILE* s_timingLog = nullptr;

const char* LogName(int flag) { return flag ? "launch.log" : "exit.log"; }

}  // namespace

void KorLog_Start(void) {
    if (FILE* log = KorPath_OpenLog("exit.log", "w")) {
        fputs("EXIT LOG:\n", log);
        fclose(log);
    }
    KorDir_Set(g_szGameDir);
    if (FILE* log = KorPath_OpenLog("launch.log", "w")) {
        fputs("LAUNCH LOG:\n", log);
        KorMods_Log(log);
        fclose(log);
    }
}

int WriteLog(const char* text, int flag) {
    if (!text) return 0;
    KorDir_Set(g_szGameDir);
    FILE* f = KorPath_OpenLog(LogName(flag), "a");
    if (!f) return 0;
    fprintf(f, "%s\n", text);
    // fclose gives 0 on success, the same value as the early returns; EOF reports a failed close.
    return fclose(f);
}

int WriteLog_Append(const char* text, int flag) {
    if (!text || !g_bLogEnabled) return 0;
    FILE* f = KorPath_OpenLog(LogName(flag), "a");
    if (!f) return 0;
    fputs(text, f);
    return fclose(f);
}

void App_Log(const char* text, int flag) {
    if (g_bLogEnabled) WriteLog(text, flag);
}

void KorLog_Printf(int flag, const char* format, ...) {
    if (!format || !g_bLogEnabled) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteLog(line, flag);
}

int KorLog_TimingOn(void) {
    if (s_timingState < 0) {
        // Set to off before the attempt, so a disabled setting or a failed open is not tried again
        // on every call.
        s_timingState = 0;
        if (KorSet_Int("debug.timing_log")) {
            s_timingLog = KorPath_OpenLog("timing.log", "w");
            if (s_timingLog) {
                fputs("# ms since start | event | name | duration ms\n", s_timingLog);
                fflush(s_timingLog);
                s_timingState = 1;
            }
        }
    }
    return s_timingState == 1;
}

void KorLog_Timing(const char* format, ...) {
    if (s_timingState != 1) return;
    va_list args;
    va_start(args, format);
    vfprintf(s_timingLog, format, args);
    va_end(args);
    fflush(s_timingLog);
}

void KorLog_TimingClose(void) {
    if (s_timingLog) fclose(s_timingLog);
    s_timingLog = nullptr;
    // The next KorLog_TimingOn decides afresh, and its "w" mode discards the lines written before.
    s_timingState = -1;
}
