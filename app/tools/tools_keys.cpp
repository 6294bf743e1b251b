// The tool keys and the order in which the tools run each frame.
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "app/tools/tools.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"

namespace {

// Slots of g_anKorKey the tools read.
enum {
    kKeyRaise = 10,
    kKeyLower = 11,
    kKeyTreasure = 12,
    kKeyRoadOrTurn = 13,
    kKeyDemolish = 14,
    kKeyTubeUp = 15,
    kKeyTubeDown = 16,
};

// The bound key of the slot is ready after delay ms; an unbound slot never is. The
// caller acts, so the press is used up here.
bool KeyActs(CMyD3DApplication* app, int slot, DWORD delay) {
    const int key = g_anKorKey[slot];
    if (key <= 0 || key > 255 || !FrameMove_KeyReady(app, key, delay)) return false;
    app->adwKeyTime[key] = g_tNow;
    app->abKeyState[key] = 0;
    return true;
}

void PlayRotate(void) { PlaySoundEffect("rotate.wav", 0, -1, 0, g_ZeroSoundArgs, 1); }

bool SelectedIsType(void) {
    return g_ppBuildings && g_nSelectedBuilding >= 0 && g_nSelectedBuilding < g_nBuildings &&
           g_ppBuildings[g_nSelectedBuilding];
}

void RoadOrTurn(void) {
    if (g_nCursorMode == 0) {
        // Without a straight tube in the table there is nothing to lay: the key does
        // nothing rather than select past the table.
        const int straight = Tools_FirstOfFunction("Connection_2");
        if (straight < 0) return;
        g_nSelectedBuilding = straight;
        g_nCursorMode = 1;
    } else if (g_nCursorMode != 1) {
        return;
    }
    g_nPlaceRotation = (g_nPlaceRotation + 1) % 4;
    PlayRotate();
}

void StepTubeLevel(CMyD3DApplication* app, int slot, int delta) {
    if (!KeyActs(app, slot, 300)) return;
    const int before = g_nKorRaisePlace;
    KorRaise_Step(delta);
    if (g_nKorRaisePlace != before) PlayRotate();
}

}  // namespace

void Tools_Cancel(void) {
    g_nCursorMode = 0;
    g_nSelectedBuilding = -1;
    g_nPlaceRotation = 0;
}

void Tools_FrameMove(CMyD3DApplication* app, int menusTookMouse) {
    if (!app) return;
    if (KeyActs(app, kKeyRaise, 300)) g_nCursorMode = 2;
    if (KeyActs(app, kKeyLower, 300)) g_nCursorMode = -2;
    if (KeyActs(app, kKeyTreasure, 300)) g_nCursorMode = -3;
    if (!menusTookMouse) Tools_HuntTreasure(app);
    if (KeyActs(app, kKeyRoadOrTurn, 400)) RoadOrTurn();
    if (g_nCursorMode == 1 && SelectedIsType() && KorRaise_IsTube(g_nSelectedBuilding)) {
        StepTubeLevel(app, kKeyTubeUp, 1);
        StepTubeLevel(app, kKeyTubeDown, -1);
    }
    if (KeyActs(app, kKeyDemolish, 300)) g_nCursorMode = -1;
    if (!menusTookMouse) Tools_ActOnMap(app);
    if (g_nCursorMode == 1) Tools_ShapeTube();
}
