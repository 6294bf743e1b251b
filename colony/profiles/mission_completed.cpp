// The completed flags of the missions, as a profile keeps them.
#include <cstring>

#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/saves_objects/object_records.h"

// Keeps the completed flags of a mission list as a run of mission ids between two bracketed
// markers. The writer emits both markers, while the reader expects the opening one to be consumed
// already and stops after the closing one or at the end of input.
void MissionList_ClearCompleted(MissionList* list) {
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext) m->bCompleted = 0;
}

void MissionList_ReadCompleted(MissionList* list, FILE* f) {
    if (!list || !f) return;
    // Clearing first makes the file decisive: a mission it does not list ends up not completed.
    MissionList_ClearCompleted(list);
    char word[256];
    while (Sf_Word(f, word, sizeof word) && strcmp(word, "[END_COMPLETED_MISSIONS]") != 0)
        for (Mission* m = list->pHead; m; m = m->pNext)
            if (strcmp(m->szId, word) == 0) m->bCompleted = 1;
}

void MissionList_WriteCompleted(const MissionList* list, FILE* f) {
    if (!f) return;
    fprintf(f, "\n[COMPLETED_MISSIONS] ");
    for (const Mission* m = list ? list->pHead : nullptr; m; m = m->pNext)
        if (m->bCompleted & 0xFF) fprintf(f, "%s ", m->szId);
    fprintf(f, "[END_COMPLETED_MISSIONS]\n");
}
