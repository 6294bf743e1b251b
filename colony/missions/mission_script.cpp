// The text-list operations of the frame update, the renderer and the saves, on the
// current mission's script (or on every mission's).
#include "colony/missions/mission.h"

// Passes text-list work on to missions, in two groups. Event handling, speaker drawing and message
// data go to pCurrent alone, and nothing happens when the list is null or no mission is chosen.
// Screen size and textures go to every mission from pHead along pNext, whether or not one is
// current. A mission chosen later therefore already has them.
void MissionList_ProcessEvents(MissionList* list, TriggerQueue* queue, int consume) {
    if (list && list->pCurrent)
        TextList_ProcessEvents(list->pCurrent, queue, consume);
}

void MissionList_DrawSpeaker(MissionList* list, CD3DFont** ppFont, TriggerQueue* queue,
                             IDirect3DDevice8** ppDevice) {
    if (list && list->pCurrent)
        TextList_DrawSpeaker(list->pCurrent, ppFont, queue, ppDevice);
}

void MissionList_WriteMessageData(MissionList* list, FILE* file) {
    if (list && list->pCurrent)
        TextList_WriteMessageData(list->pCurrent, file);
}

void MissionList_ReadMessageData(MissionList* list, FILE* file) {
    if (list && list->pCurrent)
        TextList_ReadMessageData(list->pCurrent, file);
}

void MissionList_SetScreenSize(MissionList* list, int width, int height) {
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext) {
        m->nScreenW = width;
        m->nScreenH = height;
    }
}

void MissionList_ReleaseTextures(MissionList* list) {
    // Walks the whole list because MissionList_LoadTextures loads for every mission, not just the
    // current one.
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext)
        TextList_ReleaseTextures(m);
}

void MissionList_LoadTextures(MissionList* list, IDirect3DDevice8* device) {
    for (Mission* m = list ? list->pHead : nullptr; m; m = m->pNext)
        TextList_LoadTextures(m, device);
}
