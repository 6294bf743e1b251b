// The save code's calls into the message lists: the shown and queued counts of the
// messages travel in saved games as message data blocks.
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/saves/save_hooks.h"

void SF_Hook_MessageData(int direction, int kind, FILE* f) {
    MissionList* list = kind == 1 ? &g_SandboxList : &g_MissionList;
    if (direction)
        MissionList_WriteMessageData(list, f);
    else
        MissionList_ReadMessageData(list, f);
}

void SF_Hook_TextLists(int direction, int list, FILE* f) {
    TextList* lists[] = {&g_Advisors, &g_SpecialComments, &g_SpecialRequests};
    if (list < 0 || list > 2) return;
    if (direction)
        TextList_WriteMessageData(lists[list], f);
    else
        TextList_ReadMessageData(lists[list], f);
}
