// Choosing the current mission of a list, and restarting every mission's script.
#include <cstring>

#include "colony/missions/mission.h"

int MissionList_Select(MissionList* list, const char* id) {
    if (!list)
        return 1;
    list->pCurrent = nullptr;
    for (Mission* m = list->pHead; m && id; m = m->pNext) {
        if (strcmp(m->szId, id) == 0) {
            m->nResult = 0;
            list->pCurrent = m;
            return 0;
        }
    }
    return 1;
}

void MissionList_ResetAll(MissionList* list) {
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext)
        TextList_Reset(m);
}
