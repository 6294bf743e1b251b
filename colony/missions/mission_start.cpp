// Starting the current mission: its map, date, money, textures, fog, sun and depth.
#include <cstdio>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/missions/mission.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Copies the current mission's settings into the game's globals. Replace and the tests in
// MissionList_StartCurrent let a blank texture name, a zero fog colour, a negative light position
// or an incomplete date leave the earlier global in place. Funds, depth and map size are taken
// each time, with the size held within 21 to 254.
void Replace(char* field, size_t size, const char* value) {
    if (value[0])
        snprintf(field, size, "%s", value);
}

}  // namespace

void MissionList_StartCurrent(MissionList* list) {
    Mission* m = list ? list->pCurrent : nullptr;
    if (!m)
        return;
    m->nResult = 0;
    g_fCursorTileCol = g_fCursorTileRow = 0.0f;
    g_nMapSize = m->nMapSize < 21 ? 21 : (m->nMapSize > 254 ? 254 : m->nMapSize);
    // Years count 360 days and months 30, with month 1 adding none: year 2100, month 3 gives
    // 756000 + 90 - 30 = 756060.
    if (m->lStartYear > 0 && m->nStartMonth > 0)
        Colony_StoreFloat(&g_fToday, (double)m->lStartYear * 360.0 + (double)m->nStartMonth * 30.0 - 30.0);
    g_fMoney = m->fFunds;
    Replace(g_szLandTextures, sizeof g_szLandTextures, m->szLand);
    Replace(g_szCausticTextures, sizeof g_szCausticTextures, m->szCaustic);
    Replace(g_szSurfaceTextures, sizeof g_szSurfaceTextures, m->szSurface);
    if (m->dwFogColor)
        g_dwFogColor = m->dwFogColor;
    if (m->fLightPos >= 0.0f)
        g_fGeneralData1 = m->fLightPos;
    g_nMapDepth = m->nMapDepth;
}
