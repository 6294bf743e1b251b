// The application's tests start every module's settings, as the program does.
#include "app/settings/kor_settings_startup.h"
#include "fixtures/settings_start.h"

int KorTest_StartSettings(void) { return KorSettings_Startup(); }
