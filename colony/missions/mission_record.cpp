// Mission records: their defaults, objectives, description and freeing.
#include <cstdlib>
#include <cstring>

#include "colony/missions/mission.h"

// Fills in mission records and manages the memory they own: the text list, the objectives and the
// description. Mission_Mission overwrites the whole record without freeing anything, so a record
// that still owns data must go through Mission_Destroy first. Mission_Destroy releases the
// contents but not the record itself, while MissionList_Free does both for each mission and leaves
// the list empty.
void Mission_Mission(Mission* mission) {
    if (!mission)
        return;
    *mission = Mission{};
    TextList_TextList(mission);
    strcpy(mission->szTitle, "Mission name");
    mission->nMapDepth = 20;
    mission->fLightPos = -100.0f;
    mission->nMapSize = 61;
    mission->dwFogColor = 0x005555FFu;
    mission->fFunds = 100000.0f;
    mission->fSkillPoints = 50.0f;
    mission->fSkillMinutes = 10.0f;
    mission->bSpecialRequests = 1;
}

void Mission_Destroy(Mission* mission) {
    if (!mission)
        return;
    TextList_Clear(mission);
    TriggerEntry_FreeList(&mission->pObjectives);
    free(mission->pszDesc);
    mission->pszDesc = nullptr;
}

void Mission_AddObjective(Mission* mission, const TriggerEntry* entry) {
    if (!mission || !entry)
        return;
    if (TriggerEntry* e = TriggerEntry_Append(&mission->pObjectives, entry->nCode))
        memcpy(e->aszArgs, entry->aszArgs, sizeof e->aszArgs);
}

void Mission_SetDesc(Mission* mission, const char* text) {
    if (!mission)
        return;
    // The copy is made before the old text is freed, so text may point into the current
    // description, and a failed allocation leaves that description as it was.
    char* copy = nullptr;
    if (text) {
        const size_t n = strlen(text) + 1;
        copy = static_cast<char*>(malloc(n));
        if (!copy)
            return;
        memcpy(copy, text, n);
    }
    free(mission->pszDesc);
    mission->pszDesc = copy;
}

void MissionList_Free(MissionList* list) {
    if (!list)
        return;
    while (Mission* m = list->pHead) {
        // The head moves on before m is freed, because pNext cannot be read afterwards.
        list->pHead = m->pNext;
        Mission_Destroy(m);
        free(m);
    }
    list->pCurrent = nullptr;
}
