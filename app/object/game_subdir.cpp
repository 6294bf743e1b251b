// The game's data folders below the game folder.
#include <cstdio>

#include "app/object/app_globals.h"
#include "platform/runtime/kor_path.h"

int App_SetGameSubdir(const char* sub) {
    char dir[KOR_PATH_SIZE + 64];
    int n = snprintf(dir, sizeof dir, "%s\\%s", g_szGameDir, sub ? sub : "");
    if (n < 0 || (size_t)n >= sizeof dir) return 0;
    return KorDir_Set(dir);
}
