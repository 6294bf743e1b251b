// The log writer of "launch.log" and "exit.log".
#include <cstdio>

#include "app/object/app_globals.h"
#include "platform/runtime/kor_path.h"

// Appends text to the log chosen by a flag, closing the file after each call so that earlier lines
// survive a crash.
BOOL g_bLogEnabled = 1;

// Does not look at g_bLogEnabled; App_Log does that before calling.
int WriteLog(const char* text, int flag) {
    if (!text) return 0;
    KorDir_Set(g_szGameDir);
    FILE* f = KorPath_OpenLog(flag ? "launch.log" : "exit.log", "a");
    if (!f) return 0;
    fprintf(f, "%s\n", text);
    return fclose(f);
}

// Adds no newline and does not set the folder.
int WriteLog_Append(const char* text, int flag) {
    if (!text || !g_bLogEnabled) return 0;
    FILE* f = KorPath_OpenLog(flag ? "launch.log" : "exit.log", "a");
    if (!f) return 0;
    fputs(text, f);
    return fclose(f);
}

void App_Log(const char* text, int flag) {
    if (g_bLogEnabled) WriteLog(text, flag);
}
