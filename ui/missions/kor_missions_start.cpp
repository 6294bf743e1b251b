// The start request of the custom-missions screen. The screen is not built yet, so no
// start is ever asked for.
#include "ui/missions/kor_missions.h"

int KorMissions_TakeStart(void) { return 0; }
