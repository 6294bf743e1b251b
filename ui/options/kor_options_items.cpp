// Which menu items are the program's own, and the bitmaps an item is drawn with.
#include <cstdio>
#include <cstring>

#include "ui/options/kor_options.h"

int KorOptions_IsOurs(const char* name) { return name && strncmp(name, "kor_", 4) == 0 ? 1 : 0; }

// The program's own items borrow the bitmaps of game buttons that look the part; a
// module screen names its own; the rest are drawn without bitmaps.
const char* KorOptions_ArtName(const char* name) {
    if (!name) return nullptr;
    if (const KorOptionsScreen* screen = KorPages_ScreenOf(name)) {
        return screen->pfnArt ? screen->pfnArt(name) : nullptr;
    }
    if (!KorOptions_IsOurs(name)) return name;
    if (strcmp(name, "kor_tab") == 0) return "options_control";
    if (strcmp(name, "kor_open") == 0) return "options_videomode";
    int row = -1;
    char part[16] = "";
    if (sscanf(name, "kor_row%d_%15s", &row, part) == 2 && row >= 0 && row <= 17) {
        if (strcmp(part, "minus") == 0) return "options_distance_down";
        if (strcmp(part, "plus") == 0) return "options_distance_up";
    }
    return nullptr;
}
