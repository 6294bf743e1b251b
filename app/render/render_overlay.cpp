// The debug overlay ("debug.txt"): frame statistics and counters, and what the debug
// keys chose.
#include <cstdio>

#include "app/fonts/d3d_font.h"
#include "app/frame/frame_move.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "app/sound/sound_manager.h"
#include "colony/economy/colony.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "ui/menu/menu.h"

// Draws the frame statistics, the texture and sound counters and the debug selections as text,
// through one helper that fixes font and colour. Positions are based on half and a quarter of the
// screen height. The dock part comes last because it leaves the function as soon as an index,
// object, type or row is missing.
#define KOR_OVERLAY_COLOUR 0xFF14FA00u

void Render_DebugOverlay(CMyD3DApplication* app) {
    if (!app || !app->pFont) return;
    CD3DFont* font = app->pFont;
    const float h2 = (float)(app->nScreenHeight / 2), h4 = (float)(app->nScreenHeight / 4);
    auto text = [font](float x, float y, const char* s) { CD3DFont_DrawText(font, x, y, KOR_OVERLAY_COLOUR, s, 0); };
    text(50.0f, h2, app->szFrameStats);

    char line[256];
    const CSoundManager* sm = g_pSoundManager;
    // The sound counters are those of the last CSoundManager_Update pass; without a manager they
    // read 0.
    snprintf(line, sizeof line, "poligon count = %ld\ntx= %d\nsnd=%d\nlp=%d\nnl=%d", (long)g_nPolyCount,
             Menu_CountLoadedTextures(), sm ? (int)sm->nTotal : 0, sm ? (int)sm->nLooping : 0,
             sm ? (int)sm->nOneShot : 0);
    text(60.0f, h4, line);

    // The treasure index is checked against the current count before it is used, so an outdated
    // choice draws nothing.
    if ((g_nCursorMode == 2 || g_nCursorMode == -2) && g_Colony.pTreasures && g_nDebugTreasure >= 0 &&
        g_nDebugTreasure < g_Colony.nTreasures) {
        text(2.0f, h2 + 14.0f, g_Colony.pTreasures[g_nDebugTreasure].szName);
    }

    if (g_nDebugDockObject < 0 || g_nDebugDockObject >= 50 || !g_apDockObjects[g_nDebugDockObject]) return;
    const TerrainObject* object = g_apDockObjects[g_nDebugDockObject];
    const TerrainObjectType* type = TerrainObjects_TypeOf(&g_TerrainObjects, object);
    if (!type) return;
    text(200.0f, h2 + 40.0f, type->szName);
    // The object's state picks the row: with nDockRows 3, state 2 shows the third row, while state
    // 3 leaves just the type name.
    if (!type->pDockRows || object->nState < 0 || object->nState >= type->nDockRows) return;
    const TerrainObjectDockRow& row = type->pDockRows[object->nState];
    snprintf(line, sizeof line, "start = %.2f %.2f %.2f \nend = %.2f %.2f %.2f", row.vA[0], row.vA[1], row.vA[2],
             row.vB[0], row.vB[1], row.vB[2]);
    text(200.0f, h2 + 70.0f, line);
}
