// The game program's entry point: chooses the folders, enables the mods, reads the
// settings and starts "launch.log" with the mod list.
#include "platform/win32.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    KorPath_Init();
    KorMods_Init();
    KorSettings_Startup();
    if (FILE* log = KorPath_OpenLog("launch.log", "w")) {
        fputs("LAUNCH LOG:\n", log);
        KorMods_Log(log);
        fclose(log);
    }
    KorDir_Set(g_szGameDir);
    return 0;
}
