// The result of the current mission: running, won or failed.
#include "colony/missions/mission.h"

int MissionList_GetResult(const MissionList* list) {
    return list && list->pCurrent ? list->pCurrent->nResult : 0;
}

void MissionList_SetResult(MissionList* list, int value) {
    if (!list || !list->pCurrent)
        return;
    list->pCurrent->nResult = value;
    list->pCurrent->bEndOfScript = value;
}
