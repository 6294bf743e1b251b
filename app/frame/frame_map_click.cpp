// A left click on the map in the normal view tells the scripts which tile and which
// building were clicked, may turn the building's info text on, and plays its sound.
#include <cstdio>
#include <cstdlib>

#include "app/frame/frame_move.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/messages/text_list.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Turns one left click on the map into trigger messages, a selected building type, now and then a
// new info text, and a sound. The click must reach the normal view without a menu having taken it,
// and must land inside the map. The tile message goes out first, and the remaining steps run only
// when the tile holds a building of a known type.
int Footprint(float size) { return (int)(size * 0.33333334f + 0.1f); }

// Every tile of the same instance near the clicked one shows info text r.
void SetInfoText(const Building& type, const MapTile& clicked, int row, int col) {
    // Drawn once, outside the loops, so the whole placement shows the same text.
    const int r = zr_rand();
    const int fx = Footprint(type.fSizeX), fz = Footprint(type.fSizeZ);
    const int h = fx > fz ? fx : fz;
    // The span is 2h tiles a side: with h = 2 and row 10 it covers rows 8 to 11. Neighbouring
    // placements in it are left alone by the id test.
    for (int y = row - h; y <= row + h - 1; ++y)
        for (int x = col - h; x <= col + h - 1; ++x) {
            if (y < 0 || x < 0 || y >= g_nMapSize || x >= g_nMapSize) continue;
            MapTile& t = g_ppMapRows[y][x];
            if (t.lPlacementId == clicked.lPlacementId) t.nInfoText = r % type.nInfoTexts;
        }
}

}  // namespace

void FrameMove_MapClick(CMyD3DApplication* app, int menusTookMouse) {
    if (g_nRenderMode != 0 || !app->bLeftClick || menusTookMouse || g_bInteriorView) return;
    App_PickTile(app);
    const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) return;
    char colText[16], rowText[16];
    snprintf(colText, sizeof colText, "%d", col);
    snprintf(rowText, sizeof rowText, "%d", row);
    // Sent before the building test, so a click on bare ground is reported too; the column goes
    // first.
    MessageList_Add(&g_MessageList, 21, colText, rowText, "", 0);
    MapTile& tile = g_ppMapRows[row][col];
    if (tile.nBuilding < 0 || tile.nBuilding >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[tile.nBuilding])
        return;
    const Building& type = *g_ppBuildings[tile.nBuilding];
    if (g_nCursorMode == 0) g_nSelectedBuilding = tile.nBuilding;
    char id[16];
    snprintf(id, sizeof id, "%ld", (long)type.lId);
    MessageList_Add(&g_MessageList, 22, id, "", "", 0);
    // Values 0 to 19 pass, twenty in a hundred. The count test also protects the modulo in
    // SetInfoText from zero.
    if (zr_rand() % 100 < 20 && type.nInfoTexts > 0) SetInfoText(type, tile, row, col);
    char sound[160];
    if (tile.nBuildPhase < 3)
        snprintf(sound, sizeof sound, "construction.wav");
    else
        snprintf(sound, sizeof sound, "%s.wav", type.szModel);
    // A tile is 3 units wide: column 4, row 2, height 5 puts the sound at (12, 11, 6).
    PlaySoundEffect3D(sound, (float)col * 3.0f, (float)tile.nHeight * 1.6f + 3.0f, (float)row * 3.0f, 1, -1, 0, 16,
                      g_ZeroSoundArgs, 1);
}
