// The game program's entry point: the game's global objects are made before it runs;
// it chooses the folders, enables the mods, reads the settings and the debug switch,
// starts "exit.log" and "launch.log", then creates the application and runs it.
#include <cstdio>

#include "app/framework/framework.h"
#include "app/object/app_object.h"
#include "app/services/install_services.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/win32.h"

namespace {

// The game's global objects are constructed before WinMain, as static objects are;
// the model's services are there before any of them.
struct GlobalObjects {
    GlobalObjects() {
        App_InstallServices();
        zr_static_init();
    }
} s_globalObjects;

void ReadDebugSwitch() {
    g_bDebugInfo = 0;
    char path[520];
    if (!KorPath_Find(path, sizeof path, nullptr, "debug.txt")) return;
    if (FILE* f = kor_fopen(path, "r")) {
        int value = 0;
        if (fscanf(f, "%d", &value) == 1) g_bDebugInfo = value;
        fclose(f);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    KorPath_Init();
    KorMods_Init();
    KorSettings_Startup();
    ReadDebugSwitch();
    if (FILE* log = KorPath_OpenLog("exit.log", "w")) {
        fputs("EXIT LOG:\n", log);
        fclose(log);
    }
    KorDir_Set(g_szGameDir);
    if (FILE* log = KorPath_OpenLog("launch.log", "w")) {
        fputs("LAUNCH LOG:\n", log);
        KorMods_Log(log);
        fclose(log);
    }
    if (FAILED(CD3DApplication_Create(&g_App, instance))) return 0;
    PlayIntroVideo(&g_App);
    return CD3DApplication_Run(&g_App);
}
