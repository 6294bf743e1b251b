// The controls settings: camera speeds, edge scrolling, turning and the key bindings.
#pragma once

#include "colony/services/app_state.h"
#include "platform/win32.h"

extern int g_bKorEdgeScroll;   // controls.edge_scroll
extern int g_nKorCameraSpeed;  // controls.camera_speed, percent 25..300
extern int g_nKorTurnStyle;    // controls.turn_style: 0 orbit, 1 look

#define KOR_KEY_BINDINGS 17

extern DWORD g_tPrevNow;       // g_tNow of the previous frame, ms
// The bound key codes, by binding: pan left, right, forward, back, zoom in, out,
// rise, sink, turn left, turn right, raise terrain, lower terrain, treasure hunt,
// road or turn, demolish, tube up, tube down. 0 binds nothing.
extern int g_anKorKey[KOR_KEY_BINDINGS];

struct KorSettingDef;
struct CMyD3DApplication;

// --- kor_controls_settings.cpp ---
// Keeps the compiled-in keys as the fallbacks (first call only), registers the 21
// controls settings and takes their key bindings.
void KorControls_RegisterSettings(void);
// "%d %%" of the setting's value (the two speeds).
int KorControls_FmtPct(const struct KorSettingDef* def, char* buf, int size);

// --- kor_keynames.cpp: key codes and their names ---
// Writes "none" for 0 and codes outside 1..255, the key's name, or "0x%02X" for a
// code without one, cut to size; nothing for a null buffer or a size below 1.
void KorControls_KeyName(int code, char* buffer, int size);
// The code of a key name or "none" (0), in any letter case, or of "0x"/"0X" and hex
// digits to the end with a value 1..255; -1 for anything else and for null or "".
int KorControls_KeyFromName(const char* text);

// --- kor_controls_bind.cpp: the bindings ---
// Binds a key (2..255, not a Windows key) to binding 0..16 by setting its text; a
// binding that had that key gets this binding's old key, so the two swap. 1 when a
// setting text changed, else 0 (also for a refused key or binding).
int KorControls_Assign(int index, int code);
// Once a frame, before the mouse is read: takes changed binding texts, lets the
// options page type or capture with the new presses of keys (256 bytes by key code)
// and clears them all when it took them. Nothing for null.
void KorControls_Poll(unsigned char* keys);

// --- app_input.cpp: the DirectInput devices ---
// Opens DirectInput with the system mouse (exclusive, foreground, 8 buttons) and
// keyboard (non-exclusive, foreground, no Windows key) on the window and acquires
// them. 0, also when the system refuses exclusive mouse access (a message box says
// so and nothing is acquired); else the failure (E_INVALIDARG for null), and the
// devices made so far stay for CMyD3DApplication_FreeDirectInput.
HRESULT CMyD3DApplication_InitDirectInput(CMyD3DApplication* app);
// Releases the devices and DirectInput; their pointers become null. Nothing for null.
void CMyD3DApplication_FreeDirectInput(CMyD3DApplication* app);

// --- app_input_read.cpp: the per-frame reading ---
// abKeyState from the keyboard (all up when the read fails; a lost keyboard is
// acquired again). 0. Nothing without a keyboard device.
HRESULT CMyD3DApplication_ReadKeyboard(CMyD3DApplication* app);
// The mouse fields from one read: click flags (a click is a release), held buttons,
// the cursor (twice the motion while the right button is up, kept inside the
// screen), deltas, zoom amount and directions. A failed read changes nothing (a lost
// mouse is acquired again). Nothing without a mouse device.
void CMyD3DApplication_ReadMouse(CMyD3DApplication* app);
// The start of every frame: g_tPrevNow, g_tNow from the clock, the keyboard, the
// bindings' poll and the mouse. Nothing for null.
void FrameMove_ReadInput(CMyD3DApplication* app);
// The key repeat test: the key (0..255) is held and more than delay ms lie between
// g_tNow and its time stamp, either way. 0 otherwise (also for null or another key).
// A caller that acts stamps adwKeyTime[key] with g_tNow and usually clears the key.
BOOL FrameMove_KeyReady(CMyD3DApplication* app, int key, DWORD delay);
// True when now and last lie more than period ms apart, whichever is later, counted
// the shorter way round the 32-bit clock (so a period holds across its wrap).
bool FrameMove_Elapsed(DWORD now, DWORD last, DWORD period);
// The end of every frame: the game command, the right button, the directions, the
// deltas and the zoom amount back to 0. Nothing for null.
void FrameMove_ClearInput(CMyD3DApplication* app);

// --- app_input_text.cpp: the two text fields ---
// While g_bTextInput is set: types the pressed character into the player's name (at
// the main menu, a space as "_") or the save name, Backspace removes one every
// 100 ms, and every key byte is cleared so that no game key acts. Nothing for null.
void FrameMove_TextInput(CMyD3DApplication* app);
// Appends ch to a field that holds at most 32 characters (nothing once it has 32);
// with a Shift key held, both Shift bytes are cleared and a character from 'a' up is
// typed 32 lower in the code table (its capital). Nothing for a null argument.
void fv_type_char(CMyD3DApplication* app, char* text, char ch);
