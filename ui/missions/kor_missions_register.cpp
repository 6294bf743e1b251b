// Start-up registration of the custom-missions screen with the options screen.
#include "colony/services/kor_pages.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"

namespace {

// The options screen installs its screens without asking how it went.
void install(CMenu** menus) { KorMissions_Install(menus); }

KorOptionsScreen s_screen = {"kor_cm_", install, KorCm_Art, KorMissions_Draw, KorMissions_Text, KorMissions_Click};

}  // namespace

void KorMissions_Register(void) { KorOptions_AddScreen(&s_screen); }
