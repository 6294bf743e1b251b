// The colony's time in a running game: the calendar, the objects and the sound
// listener every 30 ms, the triggers and messages every 250 ms, the disasters, and
// the small per-frame chores that go with them.
#include "app/frame/frame_move.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "app/tools/tools.h"
#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"

namespace {

#define KOR_BUCKET_PERIOD_MS 30
#define KOR_MESSAGE_PERIOD_MS 250

void ObjectStep(CMyD3DApplication* app) {
    if (!FrameMove_Elapsed(g_tNow, (DWORD)g_tBucketTick, KOR_BUCKET_PERIOD_MS)) return;
    g_tBucketTick = (int)g_tNow;
    TerrainObjects_ForEachBucket(&g_TerrainObjects, &app->pd3dDevice);
    g_bRefreshEffects = 1;
    CSoundManager_Update(g_pSoundManager);
    app->fCausticPhase += 0.1f;
}

void MessageStep(void) {
    if (!FrameMove_Elapsed(g_tNow, g_tMessageTick, KOR_MESSAGE_PERIOD_MS)) return;
    g_tMessageTick = g_tNow;
    TriggerQueue_ProcessActions(&g_MessageList);
    if (MissionList_SpecialRequestsEnabled(&g_MissionList))
        TextList_ProcessEvents(&g_SpecialRequests, &g_MessageList, 0);
    TextList_ProcessEvents(&g_SpecialComments, &g_MessageList, 0);
    // The last list processed takes the queued events away.
    if (g_MissionList.pCurrent)
        MissionList_ProcessEvents(&g_MissionList, &g_MessageList, 1);
    else
        TextList_ProcessEvents(&g_Advisors, &g_MessageList, 1);
}

// Held camera movements slow down once a logic tick.
void DecayCameraRamps(CMyD3DApplication* app) {
    for (int tick = 0; tick < g_nKorTicks; ++tick) {
        for (float& held : app->afCameraHeld)
            if (held > 0.0f) held -= app->fCameraSpeedStep;
        if (app->fCameraAnyHeld > 0.0f) app->fCameraAnyHeld -= app->fCameraSpeedStep;
    }
}

}  // namespace

void FrameMove_ColonyTime(CMyD3DApplication* app) {
    Calendar_Tick(app);
    ObjectStep(app);
    MessageStep();
    if (DisasterList_Update(&g_DisasterTypes, app->pTerrainVertices) == 1) {
        App_UpdateTerrainNormals(app);
        App_FillTerrainBuffers(app);
    }
    if (app->bMiddleClick) Tools_Cancel();
    DecayCameraRamps(app);
}
