// The disasters over time: the quake's shaking and trench, the strike on a building,
// the digging object, and the end of a disaster whose time is over.
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/disasters/disaster.h"
#include "colony/disasters/disaster_local.h"
#include "colony/messages/text_list.h"
#include "colony/services/game_services.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

float Shake(void) { return (float)(zr_rand() % 51) * 0.01f - 0.25f; }

int Tile(float coordinate) { return TerrainObjects_Trunc(coordinate / 3.0f); }

// The quake walks east in steps of one tile, wandering north or south, and now and
// then jumps to a new place.
int Quake(ActiveDisaster* d, TerrainVertex* vertices) {
    for (int i = 0; i < g_nKorTicks; ++i) {
        const float a = Shake(), b = Shake(), c = Shake();
        g_fCamera0 += a, g_fCamera1 += b, g_fCamera2 += c;
        g_fCamera3 += a, g_fCamera4 += b, g_fCamera5 += c;
    }
    if (Disaster_Since(d->tLastStep) <= 200)
        return 0;
    d->tLastStep = (int)g_tNow;
    float* p = d->vPos;
    p[0] += 3.0f;
    p[2] += 3.0f * (float)(zr_rand() % 3 - 1);
    Game_RaiseTerrain(vertices, Tile(p[2]), Tile(p[0]), 1, -4);
    if (Game_RaiseTerrain(vertices, Tile(p[2]) - 1, Tile(p[0]), 1, -5))
        Game_SpawnEffect(8, zr_rand() % 20 + 15, 0xFFFFFFFFu, p[0], p[1] - 15.0f, p[2], 1.0f);
    if (zr_rand() % 100 <= 14) {
        // Maps too small for the margins jump to the offset itself.
        const int spanX = g_nMapSize - 20 > 0 ? g_nMapSize - 20 : 1;
        const int spanZ = g_nMapSize - 6 > 0 ? g_nMapSize - 6 : 1;
        p[0] = (float)(zr_rand() % spanX + 3) * 3.0f;
        p[1] = 0.0f;
        p[2] = (float)(zr_rand() % spanZ + 3) * 3.0f;
        Disaster_QuakeCamera(p[0] + 6.0f, p[2]);
    }
    return 1;
}

// The strike lands between 5 and 8 s after the start; moving the start back ends the
// disaster at the next update.
void Strike(ActiveDisaster* d) {
    const int64_t since = Disaster_Since(d->tStart);
    if (since <= 5000 || since >= 8000)
        return;
    d->tStart = (int)(g_tNow - 30000u);
    Game_DestroyBuildingAt(TerrainObjects_Trunc(d->vPos[2] / 3.0f + 0.1f),
                           TerrainObjects_Trunc(d->vPos[0] / 3.0f + 0.1f));
}

int Dig(ActiveDisaster* d, TerrainVertex* vertices) {
    if (Disaster_Since(d->tLastStep) <= 900)
        return 0;
    d->tLastStep = (int)g_tNow;
    TerrainObjects_GetPosById(&g_TerrainObjects, d->vPos, d->lObjectId);
    Game_RaiseTerrain(vertices, Tile(d->vPos[2]), Tile(d->vPos[0]), 1, -1);
    return 1;
}

const char* CodeOf(const DisasterList* list, const ActiveDisaster* d) {
    if (!list->ppTypes || d->nType < 0 || d->nType >= list->nTypes || !list->ppTypes[d->nType])
        return "";
    return list->ppTypes[d->nType]->szCode;
}

// The first node of the chain that holds node.
ActiveDisaster* HeadOf(ActiveDisaster* node) {
    while (node && node->pPrev)
        node = node->pPrev;
    return node;
}

}  // namespace

int DisasterList_Update(DisasterList* list, TerrainVertex* vertices) {
    if (!list)
        return 0;
    int changed = 0;
    ActiveDisaster* d = list->pActive;
    while (d) {
        ActiveDisaster* next = d->pNext;
        const char* code = CodeOf(list, d);
        switch (Disaster_Kind(code)) {
        case 9: changed |= Quake(d, vertices); break;
        case 12: Strike(d); break;
        case 17: changed |= Dig(d, vertices); break;
        default: break;
        }
        if (d->bExpire && (float)Disaster_Since(d->tStart) > d->fDuration) {
            MessageList_Add(&g_MessageList, 7, code, "", "", 0);
            ActiveDisaster* neighbour = d->pNext ? d->pNext : d->pPrev;
            ActiveDisaster_Destruct(d);
            free(d);
            list->pActive = HeadOf(neighbour);
        }
        d = next;
    }
    return changed;
}
