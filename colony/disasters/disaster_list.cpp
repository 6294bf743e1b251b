// The list of running disasters, its nodes, and the helpers its start and update
// share.
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/disasters/disaster.h"
#include "colony/disasters/disaster_local.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

// Keeps the chain of running disasters and works out kinds, spots and camera positions for the
// code that starts and updates them. Nodes are filled by the constructor, linked through pPrev and
// pNext, and freed by whoever takes them off. The destructor stops the sound, deletes the object
// and joins the neighbours, but moving pActive and freeing the memory stay with the caller.
// Positions are in world units, three to a tile, x along columns and z along rows.
void DisasterList_Construct(DisasterList* list) {
    if (list)
        *list = DisasterList{};
}

void DisasterList_Free(DisasterList* list) {
    if (!list)
        return;
    DisasterList_FreeTypes(list);
    DisasterList_StopAll(list);
}

void DisasterList_StopAll(DisasterList* list) {
    if (!list)
        return;
    while (ActiveDisaster* d = list->pActive) {
        // The head moves on first, because d's link is cleared by the destructor and its memory is
        // then freed.
        list->pActive = d->pNext;
        ActiveDisaster_Destruct(d);
        free(d);
    }
}

// Zero keeps the object's disaster running past its time; any other value lets the update end it
// once fDuration has passed.
void DisasterList_SetStateForObject(DisasterList* list, int value, int32_t objectId) {
    if (!list)
        return;
    for (ActiveDisaster* d = list->pActive; d; d = d->pNext)
        if (d->lObjectId == objectId)
            d->bExpire = value;
}

void ActiveDisaster_Construct(ActiveDisaster* node) {
    if (!node)
        return;
    const float middle = 1.5f * (float)g_nMapSize;
    *node = ActiveDisaster{};
    node->fDuration = 15000.0f;
    node->vPos[0] = middle;
    node->vPos[1] = 4.8f;
    node->vPos[2] = middle;
    node->lSoundId = ++g_lIdGenerator;
    node->lObjectId = -1;
    node->bExpire = 1;
}

void ActiveDisaster_Destruct(ActiveDisaster* node) {
    if (!node)
        return;
    if (KorApp_HasSoundManager())
        KorApp_StopSound(node->lSoundId);
    TerrainObjects_DeleteById(&g_TerrainObjects, node->lObjectId);
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    node->pPrev = node->pNext = nullptr;
}

int Disaster_Kind(const char* code) {
    if (!code || !code[0])
        return 0;
    char digits[5] = {};
    // The first character is skipped and at most four are read, so "D12" gives 12 and "D12345"
    // gives 1234. The fifth, zeroed byte ends the text where strncpy would not.
    strncpy(digits, code + 1, 4);
    return atoi(digits);
}

void RandomSpot(int margin, int offset, float* out) {
    if (!out)
        return;
    // A map too small for the margin leaves one choice rather than a division by zero.
    const int span = g_nMapSize - margin > 0 ? g_nMapSize - margin : 1;
    const int r1 = zr_rand();
    const int r2 = zr_rand();
    // With 100 tiles, margin 8 and offset 3, the span is 92 and a non-negative draw gives tiles 3
    // to 94, or 9 to 282 in world units.
    out[0] = (float)(offset + r2 % span) * 3.0f;
    out[2] = (float)(offset + r1 % span) * 3.0f;
    const int row = TerrainObjects_Trunc(out[2] / 3.0f + 0.1f);
    const int col = TerrainObjects_Trunc(out[0] / 3.0f + 0.1f);
    const bool onMap = g_ppMapRows && row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize;
    out[1] = onMap ? (float)g_ppMapRows[row][col].nHeight * 1.6f : 0.0f;
}

// Widening to 64 bits before subtracting keeps the difference of two 32-bit times from
// overflowing.
int64_t Disaster_Since(int t) { return std::llabs((int64_t)(int32_t)g_tNow - (int64_t)t); }

void Disaster_Camera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float heading) {
    if (!g_bCameraLock || g_bInteriorView)
        return;
    g_fCamera0 = eyeX;
    g_fCamera1 = eyeY;
    g_fCamera2 = eyeZ;
    g_fCamera3 = atX;
    g_fCamera4 = atY;
    g_fCamera5 = atZ;
    g_fCamera6 = heading;
    App_SetLookAt(&g_App, 0);
}

void Disaster_QuakeCamera(float x, float z) {
    const float top = 3.0f * (float)g_nMapSize - 3.0f;
    const float X = x < 1.0f ? 1.0f : (x > top ? top : x);
    const float Z = z < 1.0f ? 1.0f : (z > top ? top : z);
    Disaster_Camera(X, 29.8f, Z - 20.0f, X, 4.8f, Z, 0.0f);
}
