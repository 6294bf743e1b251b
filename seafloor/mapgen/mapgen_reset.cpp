// Returning single tiles to empty ground.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/mapgen/mapgen.h"

float g_fTileResetAngle1 = 0.0f;
float g_fTileResetAngle2 = 0.0f;

namespace {

// The common body of both resets; full also clears treasure and deposits.
void KorMapgen_ResetTile(int row, int col, float* angle, bool full) {
    // A refused call returns before the angle is advanced or a random number is drawn, so it
    // leaves no trace.
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize || !g_ppMapRows[row]) return;
    MapTile& t = g_ppMapRows[row][col];
    if (full) g_nNextLightId = g_nLightIdBase;
    *angle += 0.0825f;
    t.nHeight = 3;
    t.bSloped = 0;
    memset(t.mWorld, 0, sizeof t.mWorld);
    // Ones on the diagonal of the zeroed 4 by 4 matrix make it the identity.
    t.mWorld[0] = t.mWorld[5] = t.mWorld[10] = t.mWorld[15] = 1.0f;
    t.nBuilding = -1;
    KorRaise_Clear(row, col);
    // The tile owns its light. Clearing the pointer keeps a later reset from freeing it twice;
    // freeing null does nothing.
    free(t.pLight);
    t.pLight = nullptr;
    t.fPlacedDay = 0.0f;
    t.nBuildPhase = 0;
    t.bWorking = 0;
    t.bWorkingEnabled = 1;
    t.lGroupPower = t.lGroupWater = t.lGroupOxygen = t.lGroupPeople = 0;
    t.lGroupId = -1;
    // Taken after the step, so successive resets get 0.0825, 0.165 and so on, and neighbouring
    // antennas do not turn in unison.
    t.fAntennaAngle = *angle;
    t.nRotation = 0;
    t.fCameraDistance = 0.0f;
    t.bVisible = 0;
    t.bOrigin = 0;
    t.lLightIndex = 0;
    // Starts up to 399 ticks after the current time, which spreads the tiles' night frames.
    t.tNightFrame = (int)(g_tNow + (DWORD)(zr_rand() % 400));
    t.nNightFrame = 0;
    t.nInfoText = 0;
    t.bDockTaken = 0;
    t.lPlacementId = 0;
    t.lBuildingId = -1;
    t.tLastMake = 0;
    if (full) {
        t.bTreasureVisible = 0;
        snprintf(t.szTreasure, sizeof t.szTreasure, "-1");
        if (t.pfDeposits) {
            // The array is kept and zeroed in place. It must hold nGoods floats, the length
            // App_GenerateDeposits allocates.
            for (int i = 0; i < g_Colony.nGoods; ++i) t.pfDeposits[i] = 0.0f;
        }
    }
}

}  // namespace

void Map_ResetTile(int row, int col) { KorMapgen_ResetTile(row, col, &g_fTileResetAngle1, false); }

// Has its own angle counter, so clearing tiles does not shift the angles that Map_ResetTile hands
// out.
void Map_ClearTile(int row, int col) { KorMapgen_ResetTile(row, col, &g_fTileResetAngle2, true); }
