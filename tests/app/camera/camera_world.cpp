// The camera tests' world.
#include "camera_world.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/camera/camera_frame.h"
#include "app/camera/kor_view.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "fixtures/seafloor_map.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_rows.h"
#include "seafloor/map/map_tile.h"

namespace {

// Builds the small world the camera tests run in and plays single frames of it. SetUp puts
// settings, application, globals, map and camera into a known state; a test may then swap the map
// or add a building, and TearDown releases what is left. The map rows and the building table are
// globals owned by the fixture, so replacing either one frees the old one first. Frame links the
// fake clock to the camera functions, and Hold feeds it key states.
void free_buildings() {
    for (int i = 0; i < g_nBuildings; ++i) free(g_ppBuildings[i]);
    free(g_ppBuildings);
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
}

}  // namespace

// The application must exist before the last two calls: FlatMap passes it on when freeing the old
// map, and Place writes its camera distance.
void CameraWorld::SetUp() {
    KorSettings_Reset();
    KorControls_RegisterSettings();
    KorView_RegisterSettings();
    KorView_NoteAspect(800.0f / 600.0f);
    app = std::make_unique<CMyD3DApplication>();
    KorTestApp_Init(app.get(), &device);
    app->vUp[1] = 1.0f;
    g_nGameCommand = 0;
    g_nRenderMode = 0;
    g_nCursorMode = 0;
    g_bInteriorView = 0;
    g_fKorSeaLevel = 50.0f;
    g_fEffectsViewDistance = 180.0f;
    g_tNow = g_tPrevNow = KorClock_Ms();
    FlatMap(21, 0);  // 63 units a side
    Place(31.5f, 20.0f, 30.0f);
}

void CameraWorld::TearDown() {
    KorTestMap_Free(app.get());
    free_buildings();
    g_nMapSize = 61;
    // Some tests call the camera functions without setting a tick count and rely on starting from
    // zero.
    g_nKorTicks = 0;
    KorSettings_Reset();
}

void CameraWorld::FlatMap(int n, int level) {
    // The old rows go while g_nMapSize still holds their size.
    KorTestMap_Free(app.get());
    g_nMapSize = n;
    g_ppMapRows = KorMap_NewRows(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g_ppMapRows[r][c].nHeight = level;
}

// The table holds one building at a time, and the tile must already exist, so call this after
// FlatMap.
void CameraWorld::PlaceBuilding(int row, int col, float height) {
    free_buildings();
    g_ppBuildings = (Building**)calloc(1, sizeof(Building*));
    g_ppBuildings[0] = (Building*)calloc(1, sizeof(Building));
    g_ppBuildings[0]->fHeight = height;
    g_nBuildings = 1;
    g_ppMapRows[row][col].nBuilding = 0;
    g_ppMapRows[row][col].lBuildingId = 0;
}

void CameraWorld::Place(float x, float y, float z) {
    g_fCamera0 = x;
    g_fCamera1 = y;
    g_fCamera2 = z;
    g_fCamera3 = x;
    // The offsets 0.5 and 0.866 make a view vector of about length 1, tilted 30 degrees down;
    // fCameraDistance is its horizontal part.
    g_fCamera4 = y - 0.5f;
    g_fCamera5 = z + 0.866f;
    g_fCamera6 = 0.0f;
    app->fCameraDistance = 0.866f;
}

void CameraWorld::Frame(uint32_t ms, int ticks) {
    clock.AdvanceMs(ms);
    g_tPrevNow = g_tNow;
    g_tNow = KorClock_Ms();
    g_nKorTicks = ticks;
    for (int t = 0; t < ticks; ++t) {
        // Decay comes before the keys are read, so a key still down ends the frame at full value.
        for (float& held : app->afCameraHeld) {
            if (held > 0.0f) held -= app->fCameraSpeedStep;
        }
        if (app->fCameraAnyHeld > 0.0f) app->fCameraAnyHeld -= app->fCameraSpeedStep;
    }
    if (g_nRenderMode)
        FrameMove_TopView(app.get());
    else
        FrameMove_CameraKeys(app.get());
    FrameMove_CameraInertia(app.get());
    FrameMove_ClearInput(app.get());
}

// DirectInput marks a pressed key with the high bit, 0x80. The key is looked up at the time of the
// call, so release it before changing its binding.
void CameraWorld::Hold(int keyIndex, bool down) { app->abKeyState[g_anKorKey[keyIndex]] = down ? 0x80 : 0; }

bool CameraWorld::Finite() const {
    for (float v : {g_fCamera0, g_fCamera1, g_fCamera2, g_fCamera3, g_fCamera4, g_fCamera5, g_fCamera6,
                    app->fCameraDistance}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}
