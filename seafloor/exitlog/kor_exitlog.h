// The line the ground shading, the outer land and the backdrop write to "exit.log".
#pragma once

// --- kor_exitlog.cpp ---
// Formats a line (at most 1023 characters) and appends it to "exit.log" while
// logging is on. Nothing for a null format.
void KorExitLog(const char* format, ...);
