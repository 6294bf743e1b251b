// The custom-missions module's state, shared by its files.
#pragma once

#include "colony/missions/mission.h"

struct CButton;
struct CD3DFont;
struct CMenu;

#define KOR_CM_MAX 256  // custom missions at most
#define KOR_CM_ROWS 8   // rows a page

// One row of the custom list, in merge order.
struct KorCustomMission {
    char szId[32];   // the mission's id
    char szMod[96];  // the display name and version of the mod that added it
};

extern KorCustomMission g_aKorCustom[KOR_CM_MAX];
extern int g_nKorCustom;       // rows used
extern int g_nKorCmSkipped;    // mods' missions not added
extern int g_nKorCmTop;        // the custom mission shown in the first row
extern char g_szKorCmNote[120];  // the locked-mission message, "" when none
extern char g_szKorCmPrev[32];   // the mission current when the screen was opened
extern int g_bKorCmStart;        // the go button asked to start the selected mission

// The custom row of the id, or -1.
int KorCm_RowOf(const char* id);
// The current mission of g_MissionList when it is a custom one, else null.
Mission* KorCm_CurrentCustom(void);
// A mission's title without leading blanks; its id when the title is blank.
const char* KorCm_Title(const Mission* m);

// --- kor_missions_text.cpp ---
// Draws text word-wrapped in at most lines lines, the last ending in "..." when text
// is left; the lines drawn.
int KorCm_Wrap(CD3DFont* font, int lines, unsigned colour, float x, float y, float width, const char* text);
// "$%ld" with thousands separated by commas, of the funds rounded half up.
void KorCm_Funds(float funds, char* buf, int size);

// --- kor_missions_install.cpp ---
extern CMenu** g_ppKorCmMenus;  // the game's menu list, kept by the install
// The row N of an item "kor_cm_row%d" (0..7), or -1.
int KorCm_RowIndex(const char* name);
// The game bitmap whose art an item reuses, or null.
const char* KorCm_Art(const char* name);
