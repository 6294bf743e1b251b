// The result of the current mission: running, won or failed.
#include "colony/missions/mission.h"

int MissionList_GetResult(const MissionList* list) {
    return list && list->pCurrent ? list->pCurrent->nResult : 0;
}
