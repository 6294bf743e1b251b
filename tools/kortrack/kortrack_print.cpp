// The converter's one line of output, and the reading of its quality argument.
#include "kortrack.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdlib>
#include <string>

void Kortrack_Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}

int Kortrack_Fail(int code, const char* message, HRESULT hr) {
    // HRESULT is 32 bits on every build; print it as such, never as a wider long.
    if (hr != S_OK) {
        Kortrack_Print("ERROR %d: %s (0x%08" PRIX32 ")\n", code, message, static_cast<uint32_t>(hr));
    } else {
        Kortrack_Print("ERROR %d: %s\n", code, message);
    }
    fflush(stdout);
    return code;
}

double Kortrack_ParseNumber(const KortrackString& text) {
    // No character outside ASCII belongs to a number, so the text up to the first one
    // reads the same as the whole; the program never changes its locale from "C".
    std::string ascii;
    for (WCHAR c : text) {
        if (c == 0 || static_cast<uint32_t>(c) >= 0x80) {
            break;
        }
        ascii.push_back(static_cast<char>(c));
    }
    return strtod(ascii.c_str(), nullptr);
}

bool Kortrack_QualityInRange(double quality) {
    // Written so that NaN, which compares false with everything, is refused.
    return quality >= KORTRACK_QUALITY_MIN && quality <= KORTRACK_QUALITY_MAX;
}
