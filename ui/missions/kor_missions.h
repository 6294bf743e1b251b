// Custom missions: the missions the mods add in a "missions.add.txt", merged into the
// game's mission list at start-up, and the screen of the options screen that lists
// them and starts the chosen one.
#pragma once

struct CButton;
struct CD3DFont;
struct CMenu;
struct IDirect3DDevice8;
struct MissionList;

// --- kor_missions_merge.cpp ---
// Merges every enabled mod's "missions.add.txt" (highest priority first) into
// g_MissionList and notes them in "launch.log"; called right after "missions.txt" is
// loaded.
void KorMissions_LoadFragments(void);
// Loads one mission file into a list of its own and moves its missions to the tail
// of list, skipping an empty id, an id the list has and, for g_MissionList, missions
// past 256 custom ones; how many were added.
int KorMissions_AddFrom(MissionList* list, const char* path, const char* mod);
// The custom missions and the id of row i (null outside 0..count - 1).
int KorMissions_Count(void);
const char* KorMissions_Id(int i);

// --- kor_missions_register.cpp ---
// Adds the custom-missions screen to the options screen; registers no setting.
void KorMissions_Register(void);

// --- kor_missions_start.cpp ---
// Whether the screen's go button asked to start the current mission (and one is
// current); clears the request.
int KorMissions_TakeStart(void);

// --- kor_missions_install.cpp: the screen's menus ---
// Clones the tutorial menu as "kor_custom" with the screen's items and adds the open
// button to "_player"; 0 when either game menu is missing.
int KorMissions_Install(CMenu** menus);

// --- kor_missions_draw.cpp ---
// Draws an item of the screen or hides it (1), or leaves it to the game (0).
int KorMissions_Draw(CButton* button, IDirect3DDevice8* device, float x0, float y0, float x1, float y1);

// --- kor_missions_text.cpp ---
// Draws the texts of the list rows and of the description box with the font.
void KorMissions_Text(CButton* button, CD3DFont* font, float x0, float y0, float x1, float y1);

// --- kor_missions_click.cpp ---
// A click on an item of the screen: 1 done, -1 to let the game's handling go on.
int KorMissions_Click(CMenu* menu, CButton* button);
