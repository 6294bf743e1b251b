// The debug keys of a game started with "debug.txt": clickable buttons, menu editing,
// writing the mission start file, burying treasure, moving dock points, painting tiles.
#include <cstdio>
#include <cstring>

#include "app/frame/frame_move.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/window/sdlw_dinput.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

namespace {

// Turns single key presses into edits of the running game, with a repeat delay for each key so
// that a held key acts in steps. FrameMove_DebugKeys runs from the least to the most restricted
// keys: two work even at the main menu, the next need a game, and the treasure and painting keys
// also need cursor mode 2 or -2. Tile edits go through CursorTile, which refuses positions off the
// map. The selections stepped through here, such as the treasure or dock object number, are
// globals or app fields that later key presses use.
#define KOR_DEBUG_REPEAT_MS 300
#define KOR_DOCK_REPEAT_MS 100
#define KOR_CORNER_REPEAT_MS 250
#define KOR_DOCK_SLOTS 50  // entries of g_apDockObjects
const float kDockStep = 0.05f;

// The key acts: true once per repeat period, the key stamped and swallowed.
bool Take(CMyD3DApplication* app, int key, DWORD delay) {
    if (!FrameMove_KeyReady(app, key, delay)) return false;
    // The time stamp starts the next repeat delay, and clearing the state makes code that looks at
    // the key later see it as up.
    app->adwKeyTime[key] = g_tNow;
    app->abKeyState[key] = 0;
    return true;
}

bool TerrainTool(void) { return g_nCursorMode == 2 || g_nCursorMode == -2; }

// Fractions are cut off, so a cursor at row 12.7 is on row 12. The row and column are written even
// when null is returned; use them only with a tile.
MapTile* CursorTile(int* row, int* col) {
    *row = (int)g_fCursorTileRow;
    *col = (int)g_fCursorTileCol;
    if (!g_ppMapRows || *row < 0 || *col < 0 || *row >= g_nMapSize || *col >= g_nMapSize) return nullptr;
    return &g_ppMapRows[*row][*col];
}

// The mission start file of the current mission; an id that could name another
// folder writes nothing.
void WriteStartFile(CMyD3DApplication* app) {
    if (!g_MissionList.pCurrent) return;
    const char* id = MissionList_GetCurrentId(&g_MissionList);
    char name[160];
    if (!id || !KorSave_NameOk(id)) return;
    const int n = snprintf(name, sizeof name, "%s.msf", id);
    // snprintf returns the length it needed, so a name that was cut short is refused: an id of 155
    // characters plus the extension just fits, 156 does not.
    if (n < 0 || (size_t)n >= sizeof name) return;
    SaveFile_Write(app, name, 1);
}

void BuryTreasure(CMyD3DApplication* app) {
    int row, col;
    MapTile* tile = CursorTile(&row, &col);
    if (!tile || !g_Colony.pTreasures || g_nDebugTreasure < 0 || g_nDebugTreasure >= g_Colony.nTreasures) return;
    // "-1" marks a tile without treasure. This test has to come before the key is overwritten: a
    // tile that already has one gets a new key but no second object.
    if (strcmp(tile->szTreasure, "-1") == 0) TerrainObjects_AddObjectAt(&g_TerrainObjects, row, col, "treasure", 1, 0);
    snprintf(tile->szTreasure, sizeof tile->szTreasure, "%.*s", (int)sizeof tile->szTreasure - 1,
             g_Colony.pTreasures[g_nDebugTreasure].szKey);
    // Mode 2 buries the treasure visible, mode -2 hidden.
    tile->bTreasureVisible = g_nCursorMode == 2;
    App_HeightsFromVertices(app);
}

// In C++ the remainder of a negative number is negative, hence the added count: -1 of 5 gives -1 +
// 5 = 4, and 5 of 5 gives 0. An empty list gives 0 and avoids dividing by zero.
int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

void DockKeys(CMyD3DApplication* app) {
    // Each row pairs a key that adds with one that subtracts, then names the dock point (0 or 1)
    // and the axis. W moves point 0 by (0, 0.05, 0) and S by (0, -0.05, 0).
    const struct {
        int plus, minus, which, axis;
    } keys[] = {{DIK_Q, DIK_A, 0, 0}, {DIK_W, DIK_S, 0, 1}, {DIK_E, DIK_D, 0, 2},
                {DIK_R, DIK_F, 1, 0}, {DIK_T, DIK_G, 1, 1}, {DIK_Z, DIK_H, 1, 2}};
    for (const auto& k : keys) {
        float step[3] = {0.0f, 0.0f, 0.0f};
        step[k.axis] = kDockStep;
        fg_dock_key(app, k.plus, k.which, step[0], step[1], step[2]);
        step[k.axis] = -kDockStep;
        fg_dock_key(app, k.minus, k.which, step[0], step[1], step[2]);
    }
}

}  // namespace

void fg_dock_key(CMyD3DApplication* app, int key, int which, float dx, float dy, float dz) {
    if (!FrameMove_KeyReady(app, key, KOR_DOCK_REPEAT_MS)) return;
    app->adwKeyTime[key] = g_tNow;
    // The slot number is checked before it is used as an index. With no object there nothing
    // moves, but the key is still stamped and swallowed.
    if (g_nDebugDockObject >= 0 && g_nDebugDockObject < KOR_DOCK_SLOTS && g_apDockObjects[g_nDebugDockObject])
        TerrainObjects_MoveDockPoint(&g_TerrainObjects, g_apDockObjects[g_nDebugDockObject], dx, dy, dz, which);
    app->abKeyState[key] = 0;
}

void FrameMove_DebugKeys(CMyD3DApplication* app, int menusTookMouse) {
    if (Take(app, DIK_C, KOR_DEBUG_REPEAT_MS)) g_bAllButtonsClickable = !g_bAllButtonsClickable;
    if (Take(app, DIK_X, KOR_DEBUG_REPEAT_MS)) {
        g_bMenuEditMode = !g_bMenuEditMode;
        // Runs on each press, so the menus are saved on entering edit mode as well as on leaving
        // it.
        CMyD3DApplication_SaveMenus(app);
    }
    if (g_bAtMainMenu) return;
    if (Take(app, DIK_F1, KOR_DEBUG_REPEAT_MS)) WriteStartFile(app);
    if (TerrainTool()) {
        if (Take(app, DIK_RETURN, KOR_DEBUG_REPEAT_MS)) BuryTreasure(app);
        if (Take(app, DIK_SUBTRACT, KOR_DEBUG_REPEAT_MS)) g_nDebugTreasure = Wrap(g_nDebugTreasure - 1, g_Colony.nTreasures);
        if (Take(app, DIK_ADD, KOR_DEBUG_REPEAT_MS)) g_nDebugTreasure = Wrap(g_nDebugTreasure + 1, g_Colony.nTreasures);
    }
    if (Take(app, DIK_1, KOR_DEBUG_REPEAT_MS)) {
        g_nDebugDockObject = g_nDebugDockObject + 1;
        // The list ends at its first empty slot, so the step after the last object, or past slot
        // 49, returns to 0. Slot 0 may itself be empty, which fg_dock_key checks.
        if (g_nDebugDockObject >= KOR_DOCK_SLOTS || !g_apDockObjects[g_nDebugDockObject]) g_nDebugDockObject = 0;
    }
    DockKeys(app);
    if (Take(app, DIK_F11, KOR_DEBUG_REPEAT_MS)) app->nPaintTexture = Wrap(app->nPaintTexture - 1, app->nLandTextures);
    if (Take(app, DIK_F12, KOR_DEBUG_REPEAT_MS)) app->nPaintTexture = Wrap(app->nPaintTexture + 1, app->nLandTextures);
    // The keys below act on the tile under the cursor, so they wait while a menu has the mouse.
    if (!TerrainTool() || menusTookMouse) return;
    if (Take(app, DIK_F2, KOR_DEBUG_REPEAT_MS)) {
        int row, col;
        if (CursorTile(&row, &col)) App_PaintTile(app, row, col);
    }
    // Cycles through 0 to 4.
    if (Take(app, DIK_F8, KOR_CORNER_REPEAT_MS)) app->nTileCorner = (app->nTileCorner + 1) % 5;
}
