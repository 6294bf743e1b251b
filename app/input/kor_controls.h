// The controls settings: camera speeds, edge scrolling, turning and the key bindings.
#pragma once

#include "platform/win32.h"

extern int g_bKorEdgeScroll;   // controls.edge_scroll
extern int g_nKorCameraSpeed;  // controls.camera_speed, percent 25..300
extern int g_nKorZoomSpeed;    // controls.zoom_speed, percent 25..200
extern int g_nKorTurnStyle;    // controls.turn_style: 0 orbit, 1 look

#define KOR_KEY_BINDINGS 17

extern DWORD g_tPrevNow;       // g_tNow of the previous frame, ms
// The bound key codes, by binding: pan left, right, forward, back, zoom in, out,
// rise, sink, turn left, turn right, raise terrain, lower terrain, treasure hunt,
// road or turn, demolish, tube up, tube down. 0 binds nothing.
extern int g_anKorKey[KOR_KEY_BINDINGS];

// --- kor_controls_settings.cpp ---
// Registers the 21 controls settings.
void KorControls_RegisterSettings(void);
// "%d %%" of the setting's value (the two speeds).
int KorControls_FmtPct(const struct KorSettingDef* def, char* buf, int size);

struct CMyD3DApplication;

// --- app_input.cpp: DirectInput devices and the mouse ---
// Opens DirectInput with the system mouse and keyboard. 0, or the failure (the game
// then goes on without input devices). (Until the input module is built: E_NOTIMPL.)
HRESULT CMyD3DApplication_InitDirectInput(CMyD3DApplication* app);
// Releases the devices and DirectInput; their pointers become null.
void CMyD3DApplication_FreeDirectInput(CMyD3DApplication* app);
// Reads the mouse into the application object's mouse fields. (Until the input
// module is built, nothing is read: the fields keep their values.)
void CMyD3DApplication_ReadMouse(CMyD3DApplication* app);
