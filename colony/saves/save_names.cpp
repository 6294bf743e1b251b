// Which names may become files of the save folders.
#include <cstring>

#include "colony/saves/save_file.h"

int KorSave_NameOk(const char* name) {
    if (!name || !name[0]) return 0;
    // A typed name, or a player's name from a save or a profile, becomes a file name
    // in "save_game": nothing may lead it out of that folder or onto another drive.
    if (strpbrk(name, "/\\:") || strstr(name, "..")) return 0;
    for (const char* p = name; *p; ++p)
        if ((unsigned char)*p < 32 || *p == 127) return 0;
    return 1;
}
