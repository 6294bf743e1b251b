// Formatted lines for "exit.log".
#include "seafloor/exitlog/kor_exitlog.h"

#include <cstdarg>
#include <cstdio>

#include "app/object/app_globals.h"

// Formats a message into a fixed buffer, cutting off what does not fit, and passes it to WriteLog.
void KorExitLog(const char* format, ...) {
    if (!format || !g_bLogEnabled) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteLog(line, 0);
}
