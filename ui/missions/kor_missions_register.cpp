// Start-up registration of the custom-missions screen.
#include "ui/missions/kor_missions.h"

// The screen is added here once the options screen can host screens; the settings
// start-up already calls this in its place in the order of registrations.
void KorMissions_Register(void) {}
