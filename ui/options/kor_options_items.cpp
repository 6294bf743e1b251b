// Which menu items are the program's own, and the bitmaps an item is drawn with.
#include <cstring>

#include "ui/options/kor_options.h"

int KorOptions_IsOurs(const char* name) { return name && strncmp(name, "kor_", 4) == 0 ? 1 : 0; }

// The program's own items have no bitmaps until the options screen gives them art.
const char* KorOptions_ArtName(const char* name) {
    if (!name || KorOptions_IsOurs(name)) return nullptr;
    return name;
}
