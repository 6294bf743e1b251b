// The process entry on Linux: hands the command line to the game's WinMain as
// Windows would (the arguments after the program name, joined by spaces).
#include "compat/win32/win32.h"

#include <string>

int main(int argc, char** argv) {
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    // The instance is the program's own module handle, so GetModuleFileNameA knows it.
    return WinMain(GetModuleHandleA(nullptr), nullptr, cmdLine.data(), 10 /* SW_SHOWDEFAULT */);
}
