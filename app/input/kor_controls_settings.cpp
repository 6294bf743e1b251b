// The controls settings' table.
#include <cstdio>

#include "app/input/kor_controls_local.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"

// Builds the table that ties the camera and key settings to their variables, defaults, page texts
// and formatters, and hands it to the settings system. The four camera rows point at plain int
// variables, while the seventeen key rows pass nullptr and keep each key as text, in spellings
// that KorControls_KeyFromName can turn into codes. KorControls_RegisterSettings is the way in: it
// keeps the fallbacks, registers the table and then refreshes, in that order. The starting values
// of the variables here repeat the defaults in their rows, so change both together.
int g_bKorEdgeScroll = 1;
// In percent: 150 means one and a half times the normal speed. The 100 here is also the default in
// its row.
int g_nKorCameraSpeed = 100;
// Index into kTurnStyles: 0 is "orbit" and 1 is "look".
int g_nKorTurnStyle = 0;

namespace {

// The position of a word is the value kept in g_nKorTurnStyle, so reordering the words would swap
// what a stored number means and put fmt_turn out of step. The null entry ends the list, because
// KorDef_Choice is given no count.
const char* const kTurnStyles[] = {"orbit", "look", nullptr};

// Gives the options page a readable label in place of the short words of kTurnStyles. It reads the
// variable directly and ignores the definition it is passed, so it suits the turning row alone.
int fmt_turn(const KorSettingDef*, char* buf, int size) {
    // snprintf cuts the label to fit but returns its full length: with size 8 the buffer gets
    // "Orbit c" and the result is 12.
    return snprintf(buf, (size_t)size, "%s", g_nKorTurnStyle ? "Turn view" : "Orbit camera");
}

// Key rows take their names from g_apszKorKeySettings by index, 0 to 16, so the order of that
// array decides which action a row belongs to. A default such as "Page Up" must match a name in
// the key name table, apart from case, or it will not resolve to a code.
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
    KorDef_String(g_apszKorKeySettings[0], "Left", nullptr, KOR_SETF_KEY, "Keys", "Pan left",
                  "Key: pan the view left. Click its box, then press the new key. Default: Left."),
    KorDef_String(g_apszKorKeySettings[1], "Right", nullptr, KOR_SETF_KEY, "Keys", "Pan right",
                  "Key: pan the view right. Click its box, then press the new key. Default: Right."),
    KorDef_String(g_apszKorKeySettings[2], "Up", nullptr, KOR_SETF_KEY, "Keys", "Pan forward",
                  "Key: pan the view forward. Click its box, then press the new key. Default: Up."),
    KorDef_String(g_apszKorKeySettings[3], "Down", nullptr, KOR_SETF_KEY, "Keys", "Pan back",
                  "Key: pan the view back. Click its box, then press the new key. Default: Down."),
    KorDef_String(g_apszKorKeySettings[4], "End", nullptr, KOR_SETF_KEY, "Keys", "Zoom in",
                  "Key: zoom in. Click its box, then press the new key. Default: End."),
    KorDef_String(g_apszKorKeySettings[5], "Home", nullptr, KOR_SETF_KEY, "Keys", "Zoom out",
                  "Key: zoom out. Click its box, then press the new key. Default: Home."),
    KorDef_String(g_apszKorKeySettings[6], "Insert", nullptr, KOR_SETF_KEY, "Keys", "Rise",
                  "Key: move the camera up. Click its box, then press the new key. Default: Insert."),
    KorDef_String(g_apszKorKeySettings[7], "Delete", nullptr, KOR_SETF_KEY, "Keys", "Sink",
                  "Key: move the camera down. Click its box, then press the new key. Default: Delete."),
    KorDef_String(g_apszKorKeySettings[8], "N", nullptr, KOR_SETF_KEY, "Keys", "Turn left",
                  "Key: turn the view left. Click its box, then press the new key. Default: N."),
    KorDef_String(g_apszKorKeySettings[9], "M", nullptr, KOR_SETF_KEY, "Keys", "Turn right",
                  "Key: turn the view right. Click its box, then press the new key. Default: M."),
    KorDef_String(g_apszKorKeySettings[10], "F5", nullptr, KOR_SETF_KEY, "Keys", "Raise terrain",
                  "Key: the raise terrain tool. Click its box, then press the new key. Default: F5."),
    KorDef_String(g_apszKorKeySettings[11], "F6", nullptr, KOR_SETF_KEY, "Keys", "Lower terrain",
                  "Key: the lower terrain tool. Click its box, then press the new key. Default: F6."),
    KorDef_String(g_apszKorKeySettings[12], "F7", nullptr, KOR_SETF_KEY, "Keys", "Treasure hunt",
                  "Key: the treasure hunting tool. Click its box, then press the new key. Default: F7."),
    KorDef_String(g_apszKorKeySettings[13], "Return", nullptr, KOR_SETF_KEY, "Keys", "Road or turn",
                  "Key: pick a road piece, then turn the piece. Click its box, then press the new key. Default: Return."),
    KorDef_String(g_apszKorKeySettings[14], "D", nullptr, KOR_SETF_KEY, "Keys", "Demolish",
                  "Key: the demolish tool. Click its box, then press the new key. Default: D."),
    KorDef_String(g_apszKorKeySettings[15], "Page Up", nullptr, KOR_SETF_KEY, "Keys", "Raise tube",
                  "Key: while placing an air tube, place it one level higher. Click its box, then press the new key. Default: Page Up."),
    KorDef_String(g_apszKorKeySettings[16], "Page Down", nullptr, KOR_SETF_KEY, "Keys", "Lower tube",
                  "Key: while placing an air tube, place it one level lower. Click its box, then press the new key. Default: Page Down."),
};

}  // namespace

// Passes the call on unchanged, which lets the two speed rows share the percent format of the
// display settings.
int KorControls_FmtPct(const KorSettingDef* def, char* buf, int size) { return KorDisplay_FmtPct(def, buf, size); }

void KorControls_RegisterSettings(void) {
    KorControls_KeepFallbacks();
    // The count comes from the array itself, here 4 camera rows plus 17 key rows, so a new row
    // needs no change here. The table has static storage and stays valid after this call returns.
    KorSettings_Register(s_controls, (int)(sizeof s_controls / sizeof s_controls[0]));
    // Comes last so that it runs with the table already registered.
    KorControls_Refresh();
}
