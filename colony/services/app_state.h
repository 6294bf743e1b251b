// The state that the application and the interface set and the game model reads (or
// the model sets and the frame update reads). It lives here, below both, so the
// model links without them; app_globals.h, the menus and the controls settings
// include this header for it.
#pragma once

#include "platform/win32.h"

struct IDirect3DTexture8;

// Set by the frame update and the click handlers.
extern int g_nGameCommand;        // request of the click handlers for the frame loop, 0 none
extern BOOL g_bMainLight;         // 1 by day (sun on), 0 at night
extern float g_fGeneralData1;     // the sun angle the frame update moves
extern int g_nCausticFrame;       // caustic frame in use
extern int g_nRenderMode;         // 0 normal 3-D view, 1 top view
extern int g_nLightIdBase;        // first light index of building and object lights (10)
extern int g_nMissionWarnings;    // typed-word counters of the frame update; a won
extern int g_nCheatCodeMoney;     // mission sets all three back to 0
extern int g_nCheatCodeDisasters;
extern int g_nKorZoomSpeed;       // controls.zoom_speed, percent 25..200
extern int g_nPolyCount;          // polygons drawn this frame: the renderer zeroes it,
                                  // the building and object passes add to it

// Set by the application at start-up and by the device; the menus read them.
extern int g_nScreenWidth;        // display size for all menu geometry (640 by 480 until
extern int g_nScreenHeight;       // the device exists)
extern BOOL g_bQuit;              // the application closes its window
extern HWND g_hMCIWnd;            // the music window, null until start-up made it
extern IDirect3DTexture8* g_apSkillLevelTex[10];  // "level_%d.bmp": entry i is level i + 1

// Set by the menus.
extern int g_bAtMainMenu;         // the main menu is shown
extern int g_bTextInput;          // a text field has the keyboard
extern char g_szSaveName[256];    // save name typed in the load/save menu
