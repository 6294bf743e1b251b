// The application's globals that the other subsystems read, and the log writer.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32.h"

extern DWORD g_tNow;              // ms of the current frame; every timer compares with it
extern int g_tBucketTick;         // time of the last object update tick
extern int g_nGameCommand;        // request of the click handlers for the frame loop, 0 none
extern int g_nScreenWidth;        // display size for all menu geometry (640 by 480 until
extern int g_nScreenHeight;       // the device exists)
extern BOOL g_bLogEnabled;        // guards every log line; always 1
extern BOOL g_bMainLight;         // 1 by day (sun on), 0 at night
extern float g_fGeneralData1;     // the sun angle the frame update moves
extern int g_nCausticFrame;       // caustic frame in use
extern int g_nRenderMode;         // 0 normal 3-D view, 1 top view
extern int g_nPolyCount;          // polygons drawn this frame
extern int g_nLightIdBase;        // first light index of building and object lights (10)
extern int g_nSelectedTreasure;   // treasure type just found, -1 none
extern BOOL g_bQuit;              // the application closes its window
extern int g_nMissionWarnings;    // typed-word counters of the frame update; a won
extern int g_nCheatCodeMoney;     // mission sets all three back to 0
extern int g_nCheatCodeDisasters;
extern D3DMATERIAL8 g_mtrlDefault;  // the material set with the sun; passes put it back
extern HWND g_hMCIWnd;            // the music window, null until start-up made it
extern IDirect3DTexture8* g_apSkillLevelTex[10];  // "level_%d.bmp": entry i is level i + 1

// --- write_log.cpp ---
// Makes the game folder current, then appends text and "\n" to "launch.log" (flag
// nonzero) or "exit.log" (flag 0) in the logs folder. 0 when the log cannot be
// opened (or text is null), else the result of closing it. Callers test
// g_bLogEnabled first.
int WriteLog(const char* text, int flag);
