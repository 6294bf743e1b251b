// The log writer: "launch.log" and "exit.log" (the start-up, in-game and shutdown
// lines of every module) and the optional "timing.log", all in the logs folder of
// the user folder (the game folder in portable mode).
#pragma once

#include "platform/win32.h"

extern BOOL g_bLogEnabled;  // guards every line of "launch.log" and "exit.log"; always 1

// --- kor_log.cpp: "launch.log" and "exit.log" ---
// Starts the run's logs: a new "exit.log" with the line "EXIT LOG:", then the game
// folder made current and a new "launch.log" with "LAUNCH LOG:" and the mod list.
void KorLog_Start(void);
// Makes the game folder current, then appends text and "\n" to "launch.log" (flag
// nonzero) or "exit.log" (flag 0). 0 when the log cannot be opened (or text is
// null), else the result of closing it. Callers test g_bLogEnabled first.
int WriteLog(const char* text, int flag);
// Appends text exactly as it stands (no line end added) to the same logs, while
// g_bLogEnabled is set; the current directory is left alone. 0 when nothing was
// written, else the result of closing.
int WriteLog_Append(const char* text, int flag);
// WriteLog while g_bLogEnabled is set; nothing otherwise.
void App_Log(const char* text, int flag);
// Formats a line (cut at 1023 characters) and writes it as App_Log does. Nothing for a
// null format.
void KorLog_Printf(int flag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// --- kor_log.cpp: "timing.log" ---
// On its first call (and the first after KorLog_TimingClose) opens a new
// "timing.log" with its header line when debug.timing_log is on; when the setting is
// off or the file does not open, the log stays off until then. 1 while it is open.
int KorLog_TimingOn(void);
// Writes a formatted line to the open "timing.log" and flushes it; nothing while it
// is not open.
void KorLog_Timing(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes "timing.log" and forgets the decision, as at the start of a run.
void KorLog_TimingClose(void);
