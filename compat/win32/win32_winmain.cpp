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
    static int s_moduleTag;
    HINSTANCE hInstance = reinterpret_cast<HINSTANCE>(&s_moduleTag);
    return WinMain(hInstance, nullptr, cmdLine.data(), 10 /* SW_SHOWDEFAULT */);
}
