// The framework: start-up (window, Direct3D, sound, game data, device), the four
// loading lines, the intro and title, the main loop, one frame with its device checks
// and timing, the window procedure, pauses and the shutdown order. Everything
// game-specific is reached through the application object's table of operations.
#pragma once

#include <cstdint>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"

#define KOR_INTRO_PLAYING 1  // no frame is rendered; clicks stop the intro
#define KOR_INTRO_TITLE 2    // the title menu alone
#define KOR_INTRO_GAME 3     // normal frames; the music repeats

extern CMyD3DApplication* g_pD3DApp;  // the object WndProc forwards to (g_App)
extern int g_bDebugInfo;              // the number in "debug.txt", 0 without it
extern int g_nIntroState;             // KOR_INTRO_*
extern uint32_t g_dwAppPausedCount;   // nesting of CD3DApplication_Pause
extern uint32_t g_dwFpsFrames;        // frames since the last frames-per-second update
extern float g_fFpsLastTime;          // sdlw_timeGetTime of that update, ms

// The times of one frame, ms of kor_time_ms, in the order they are taken.
struct KorFrameTimes {
    double t[5];  // start, after the update, after the drawing, after the cap, after Present
};

// --- framework_create.cpp ---
// Forwards every message to slot 12 of g_pD3DApp (DefWindowProc without it).
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Slot 10: the window (800 by 600 client area), Direct3D, the device list, the
// display settings, the sound manager, the game data, the device, full screen when
// asked, DirectInput and the music window. 0; KOR_APPERR_NODIRECT3D when Direct3D
// cannot be loaded; another failure after its error box.
HRESULT CD3DApplication_Create(CMyD3DApplication* app, HINSTANCE instance);
// Draws loading line 0..3 (any higher draws as 3) at a tenth of the rectangle's
// size, 30 pixels a line, on the window's device context.
void DrawLoadingText(CMyD3DApplication* app, const RECT* rect, const char* text, int length, int line);
// Slot 0: gives the window its kept style and draws "Loading..." on it. 0.
HRESULT CD3DApplication_AdjustWindowForChange(CMyD3DApplication* app);

// --- framework_intro.cpp ---
// Starts the intro's sound (KOR_INTRO_PLAYING), or the title when it cannot start;
// with the intro switched off the game and its music start at once.
void PlayIntroVideo(CMyD3DApplication* app);
// Starts the music track (paused while the music setting is off). 0, or the music
// window's error, after which the music stays off for the run.
LRESULT PlayMusicTrack(CMyD3DApplication* app);
// A stream stopped: in the game the track starts again; during the intro the title
// follows.
void Framework_MusicStopped(CMyD3DApplication* app);

// --- framework_loop.cpp ---
// Slot 11: the main loop until WM_QUIT; returns its wParam.
INT CD3DApplication_Run(CMyD3DApplication* app);
// One frame: device test (lost: skipped; needs a reset: reset), display settings
// from the options page, logic ticks, slots 5 and 6, frame rate, cap, Present and
// timing. 0, or the failure that ends the program.
HRESULT CD3DApplication_Render3DEnvironment(CMyD3DApplication* app);
// Slot 13: pause (nonzero) or resume; frames run only when every pause is resumed.
void CD3DApplication_Pause(CMyD3DApplication* app, BOOL pause);

// --- framework_msgproc.cpp ---
// Slot 12: the game window's messages (size, activation, cursor, close, destroy, the
// music window's mode); the rest goes to sdlw_DefWindowProcA.
LRESULT CD3DApplication_MsgProc(CMyD3DApplication* app, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Releases the device objects, the device and Direct3D, then runs slot 9, whose
// result it returns.
HRESULT CD3DApplication_Cleanup3DEnvironment(CMyD3DApplication* app);
// Acquires the mouse, then the keyboard, each when it exists.
void AcquireInput(CMyD3DApplication* app);
