// Choosing the current mission of a list, what the menus ask of it, and restarting
// every mission's script.
#include <cstring>

#include "colony/missions/mission.h"

// Turns mission ids into list entries and answers questions about them, with MissionList_Find
// behind each lookup by id. MissionList_Select has to succeed before the questions about the
// current mission mean anything: it sets pCurrent and returns 0, or clears pCurrent and returns 1
// when no id matches. Without a current mission those questions fall back to fixed answers.
int MissionList_Select(MissionList* list, const char* id) {
    if (!list)
        return 1;
    list->pCurrent = MissionList_Find(list, id);
    if (!list->pCurrent)
        return 1;
    list->pCurrent->nResult = 0;
    return 0;
}

void MissionList_ResetAll(MissionList* list) {
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext)
        TextList_Reset(m);
}

Mission* MissionList_Find(const MissionList* list, const char* id) {
    // A null id skips the walk. The comparison respects case, and the first match wins when ids
    // repeat.
    for (Mission* m = list && id ? list->pHead : nullptr; m; m = m->pNext)
        if (strcmp(m->szId, id) == 0)
            return m;
    return nullptr;
}

const char* MissionList_GetTitle(const MissionList* list, const char* id) {
    const Mission* m = MissionList_Find(list, id);
    return m ? m->szTitle : "Can't find specified mission";
}

const char* MissionList_GetCurrentId(const MissionList* list) {
    return list && list->pCurrent ? list->pCurrent->szId : "";
}

const char* MissionList_GetCurrentDesc(const MissionList* list) {
    return list && list->pCurrent && list->pCurrent->pszDesc ? list->pCurrent->pszDesc : "";
}

int MissionList_SpecialRequestsEnabled(const MissionList* list) {
    return list && list->pCurrent ? list->pCurrent->bSpecialRequests : 1;
}

int MissionList_IsUnlocked(const MissionList* list, const char* id) {
    const Mission* m = MissionList_Find(list, id);
    if (!m)
        return 0;
    // A szCompleteBefore that matches no mission sets no condition, so the mission counts as
    // unlocked.
    const Mission* before = MissionList_Find(list, m->szCompleteBefore);
    return before ? (before->bCompleted & 0xFF) : 1;
}

int MissionList_CurrentIsUnlocked(const MissionList* list) {
    if (!list || !list->pCurrent)
        return 0;
    const Mission* before = MissionList_Find(list, list->pCurrent->szCompleteBefore);
    return before ? (before->bCompleted != 0) : 1;
}
