// The application's tests run with the application's own services installed and its
// whole settings start-up, as the program has them at start-up.
#include "app/services/install_services.h"
#include "app/settings/kor_settings_startup.h"
#include "fixtures/settings_start.h"

namespace {

struct Installed {
    Installed() {
        App_InstallServices();
        KorTest_SetSettingsStartup(KorSettings_Startup);
    }
} s_installed;

}  // namespace
