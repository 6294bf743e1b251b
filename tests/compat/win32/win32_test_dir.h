// A temporary folder for the stand-in's tests, with names in the game's path form.
#pragma once

#include "compat/win32/win32.h"
#include "fixtures/temp_dir.h"

#include <string>

struct Win32TestDir : KorTestDir {
    // The game's (backslash) form of a name inside the folder.
    std::string Game(const std::string& rel = "") const {
        return Win32Path_FromPosix(rel.empty() ? Path() : Join(rel));
    }
};
