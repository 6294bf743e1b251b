// The start-up of every module's settings. The order of registration is the order of
// the sections and settings in "settings.ini", so it never changes.
#include "app/settings/kor_settings_startup.h"

#include "app/camera/kor_view.h"
#include "app/input/kor_controls.h"
#include "colony/buildings/kor_mod_buildings.h"
#include "colony/layers/layers.h"
#include "colony/saves/kor_modsave.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/outer/kor_outer.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/sandbox/kor_sandbox_page.h"
#include "seafloor/sea/kor_sea.h"
#include "ui/missions/kor_missions.h"
#include "ui/options/kor_options.h"
#include "ui/sandbox/kor_sandbox_view.h"

namespace {

// The sandbox page's record belongs to the sandbox options below the interface; its
// picture panel, cells and presets are the interface's, handed in here.
void RegisterSandboxPage(void) {
    KorOwnPage* page = KorSandbox_Page();
    page->pfnAction3 = KorSandboxView_OpenPresets;
    page->pfnPanel = KorSandboxView_Panel;
    page->pfnPanelDraw = KorSandboxView_PanelDraw;
    page->pfnPanelClick = KorSandboxView_PanelClick;
    page->pfnCells = KorSandboxView_Cells;
    page->pfnCellDraw = KorSandboxView_CellDraw;
    page->pfnCellClick = KorSandboxView_CellClick;
    page->pfnKey = KorSandboxView_Key;
    KorSandbox_RegisterPage();
}

}  // namespace

int KorSettings_Startup(void) {
    if (!KorSettings_BeginStartup()) return 1;
    KorDisplay_RegisterSettings();
    KorView_RegisterSettings();
    KorControls_RegisterSettings();
    KorSandbox_RegisterSettings();
    RegisterSandboxPage();
    KorSandbox_RegisterSaveExt();
    KorMissions_Register();
    KorModSave_Register();
    KorBuildings_Register();
    KorSea_Register();
    KorSea_RegisterSaveExt();
    KorRaise_Register();
    KorWildlife_RegisterSettings();
    KorBackdrop_RegisterSettings();
    KorOuter_RegisterSettings();
    KorGround_RegisterSettings();
    KorRules_RegisterSettings();
    KorEnvironment_RegisterSettings();
    KorEnvironment_RegisterSaveExt();
    KorLayer_Register();
    return KorSettings_FinishStartup();
}
