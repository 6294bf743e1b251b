// The controls settings' table.
#include <cstdio>

#include "app/input/kor_controls.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_dinput.h"

int g_bKorEdgeScroll = 1;
int g_nKorCameraSpeed = 100;
int g_nKorZoomSpeed = 100;
int g_nKorTurnStyle = 0;
DWORD g_tPrevNow = 0;
int g_anKorKey[KOR_KEY_BINDINGS] = {DIK_LEFT,   DIK_RIGHT,  DIK_UP, DIK_DOWN,  DIK_END, DIK_HOME,
                                    DIK_INSERT, DIK_DELETE, DIK_M,  DIK_N,     DIK_F5,  DIK_F6,
                                    DIK_F7,     DIK_RETURN, DIK_D,  DIK_PRIOR, DIK_NEXT};

namespace {

const char* const kTurnStyles[] = {"orbit", "look", nullptr};

int fmt_turn(const KorSettingDef*, char* buf, int size) {
    return snprintf(buf, (size_t)size, "%s", g_nKorTurnStyle ? "Turn view" : "Orbit camera");
}

const KorSettingDef s_controls[] = {
    KorDef_Bool("controls.edge_scroll", true, &g_bKorEdgeScroll, 0, "Camera", "Edge scroll",
                "The view pans when the mouse touches the edge of the screen (on: as the original)"),
    KorDef_WithFormat(KorDef_Int("controls.camera_speed", 100, 25, 300, 25, nullptr, &g_nKorCameraSpeed, 0,
                                 "Camera", "Camera speed",
                                 "Speed of panning, turning, rising and sinking, in percent (100: as the "
                                 "original)"),
                      KorControls_FmtPct),
    KorDef_WithFormat(KorDef_Int("controls.zoom_speed", 100, 25, 200, 25, nullptr, &g_nKorZoomSpeed, 0,
                                 "Camera", "Zoom speed",
                                 "Speed of zooming with the keys and the mouse wheel, in percent (100: as "
                                 "the original)"),
                      KorControls_FmtPct),
    KorDef_WithFormat(
        KorDef_Choice("controls.turn_style", 0, kTurnStyles, &g_nKorTurnStyle, 0, "Camera", "Turning",
                      "What the turn keys and the two arrow buttons by the map do. Orbit camera (the "
                      "original): the camera circles the point it looks at, the way the key or arrow "
                      "says. Turn view: the view itself turns that way, as when you turn your head"),
        fmt_turn),
    KorDef_String("controls.key_pan_left", "Left", nullptr, KOR_SETF_KEY, "Keys", "Pan left",
                  "Key: pan the view left. Click its box, then press the new key. Default: Left."),
    KorDef_String("controls.key_pan_right", "Right", nullptr, KOR_SETF_KEY, "Keys", "Pan right",
                  "Key: pan the view right. Click its box, then press the new key. Default: Right."),
    KorDef_String("controls.key_pan_forward", "Up", nullptr, KOR_SETF_KEY, "Keys", "Pan forward",
                  "Key: pan the view forward. Click its box, then press the new key. Default: Up."),
    KorDef_String("controls.key_pan_back", "Down", nullptr, KOR_SETF_KEY, "Keys", "Pan back",
                  "Key: pan the view back. Click its box, then press the new key. Default: Down."),
    KorDef_String("controls.key_zoom_in", "End", nullptr, KOR_SETF_KEY, "Keys", "Zoom in",
                  "Key: zoom in. Click its box, then press the new key. Default: End."),
    KorDef_String("controls.key_zoom_out", "Home", nullptr, KOR_SETF_KEY, "Keys", "Zoom out",
                  "Key: zoom out. Click its box, then press the new key. Default: Home."),
    KorDef_String("controls.key_rise", "Insert", nullptr, KOR_SETF_KEY, "Keys", "Rise",
                  "Key: move the camera up. Click its box, then press the new key. Default: Insert."),
    KorDef_String("controls.key_sink", "Delete", nullptr, KOR_SETF_KEY, "Keys", "Sink",
                  "Key: move the camera down. Click its box, then press the new key. Default: Delete."),
    KorDef_String("controls.key_turn_left", "N", nullptr, KOR_SETF_KEY, "Keys", "Turn left",
                  "Key: turn the view left. Click its box, then press the new key. Default: N."),
    KorDef_String("controls.key_turn_right", "M", nullptr, KOR_SETF_KEY, "Keys", "Turn right",
                  "Key: turn the view right. Click its box, then press the new key. Default: M."),
    KorDef_String("controls.key_raise_terrain", "F5", nullptr, KOR_SETF_KEY, "Keys", "Raise terrain",
                  "Key: the raise terrain tool. Click its box, then press the new key. Default: F5."),
    KorDef_String("controls.key_lower_terrain", "F6", nullptr, KOR_SETF_KEY, "Keys", "Lower terrain",
                  "Key: the lower terrain tool. Click its box, then press the new key. Default: F6."),
    KorDef_String("controls.key_treasure_hunt", "F7", nullptr, KOR_SETF_KEY, "Keys", "Treasure hunt",
                  "Key: the treasure hunting tool. Click its box, then press the new key. Default: F7."),
    KorDef_String("controls.key_road", "Return", nullptr, KOR_SETF_KEY, "Keys", "Road or turn",
                  "Key: pick a road piece, then turn the piece. Click its box, then press the new key. Default: Return."),
    KorDef_String("controls.key_demolish", "D", nullptr, KOR_SETF_KEY, "Keys", "Demolish",
                  "Key: the demolish tool. Click its box, then press the new key. Default: D."),
    KorDef_String("controls.key_tube_up", "Page Up", nullptr, KOR_SETF_KEY, "Keys", "Raise tube",
                  "Key: while placing an air tube, place it one level higher. Click its box, then press the new key. Default: Page Up."),
    KorDef_String("controls.key_tube_down", "Page Down", nullptr, KOR_SETF_KEY, "Keys", "Lower tube",
                  "Key: while placing an air tube, place it one level lower. Click its box, then press the new key. Default: Page Down."),
};

}  // namespace

int KorControls_FmtPct(const KorSettingDef* def, char* buf, int size) { return KorDisplay_FmtPct(def, buf, size); }

void KorControls_RegisterSettings(void) {
    KorSettings_Register(s_controls, (int)(sizeof s_controls / sizeof s_controls[0]));
}
