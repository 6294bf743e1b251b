// The current mission's objectives. The objectives are not built yet: there is
// nothing to check.
#include "colony/missions/mission.h"

void MissionList_CheckObjectives(MissionList* list) { (void)list; }
