// The per-frame update of the game: input, the menus, the game commands, the colony's
// clocks, the typed words, the text fields, the debug keys, the tools, the camera,
// clicks on the map, the sun, firing from inside a building, loading and leaving.
#pragma once

#include <cstdint>

#include "platform/win32.h"

struct CMyD3DApplication;
struct IDirect3DDevice8;

// The frame's own clocks (ms of g_tNow at their last firing; each fires at the first
// frame more than its period away from it, by FrameMove_Elapsed).
extern DWORD g_tMessageTick;  // triggers and messages, 250 ms
extern DWORD g_tSunTick;      // the sun, 200 ms
extern DWORD g_tLastShot;     // the last shot fired from inside a building
extern BOOL g_bRefreshEffects;  // set at every 30 ms step; the renderer reads and clears it
extern int g_nDebugDockObject;  // debug: index into g_apDockObjects
extern int g_nDebugTreasure;    // debug: index into the colony's treasure types

// --- frame_move.cpp ---
// Slot 5: one frame's update, in its fixed order. Always 0.
HRESULT CMyD3DApplication_FrameMove(CMyD3DApplication* app);

// --- frame_menus.cpp ---
// Offers the mouse to the menus (only in the normal view once the title is over;
// at the main menu only the menus it shows). 1 when a menu took the mouse. The
// left-click flag is back to its value from before whatever the handlers did.
int FrameMove_MenuPass(CMyD3DApplication* app);

// --- frame_world.cpp: the commands that build or leave a world ---
// Command 14: a fresh game while the main menu stays.
void FrameMove_ResetAtMainMenu(CMyD3DApplication* app);
// Command 16: a new game on a generated map.
void FrameMove_NewMap(CMyD3DApplication* app);
// Command 21: the current mission from its start file.
void fg_start_mission(CMyD3DApplication* app);
// Command 19: the saved game named by g_szSaveName.
void FrameMove_LoadGame(CMyD3DApplication* app);
// Command 15: the running game is left for the main menu.
void FrameMove_QuitToMainMenu(CMyD3DApplication* app);
// The inside-building objects of every finished placed building, made again.
void fg_add_docks(void);
// Skill 0 charm, 1 smarts, 2 compassion, 3 strength, 4 leadership of the player's
// character: its modifiers applied level + 1 times (nothing below level 0, for a
// character outside the table or without a profile; at most the highest level).
void fg_apply_start_skill(CMyD3DApplication* app, int skill);

// --- frame_colony.cpp ---
// In a game: the calendar, the 30 ms object and listener step, the 250 ms triggers
// and messages, the disasters, a middle click's cancel and the camera ramps' decay.
void FrameMove_ColonyTime(CMyD3DApplication* app);

// --- frame_commands.cpp ---
// In a game: commands 18, 10, 17, 13, 12, 11, then one of 8, 9 and 20.
void FrameMove_GameCommands(CMyD3DApplication* app);
// Magnification and minification filter of texture stages 0 and 1.
void fg_tss4(IDirect3DDevice8* device, DWORD filter);

// --- frame_cheats.cpp ---
// The three typed words, in a game while no text field has the keyboard.
void FrameMove_Cheats(CMyD3DApplication* app);

// --- frame_debug.cpp ---
// The debug keys (with "debug.txt"); at the main menu only the first two.
void FrameMove_DebugKeys(CMyD3DApplication* app, int menusTookMouse);
// Debug: moves a dock point of the selected dock object's type by the step.
void fg_dock_key(CMyD3DApplication* app, int key, int which, float dx, float dy, float dz);

// --- frame_map_click.cpp ---
// A left click on the map in the normal view: trigger events, the building's type
// chosen, an info text drawn at random, the building's sound.
void FrameMove_MapClick(CMyD3DApplication* app, int menusTookMouse);

// --- frame_sun.cpp ---
// Every 200 ms in a game: the sun moves and lights the map by day or night.
void FrameMove_Sun(CMyD3DApplication* app);

// --- frame_interior_fire.cpp ---
// Holding the left button inside a working armed building fires its weapon.
void FrameMove_InteriorFire(CMyD3DApplication* app, int menusTookMouse);
