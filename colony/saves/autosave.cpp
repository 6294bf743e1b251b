// The autosave timer and its ring of saved games.
#include <cstdio>
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/saves/autosave.h"
#include "colony/saves/save_file.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"

namespace {

int s_bArmed = 0;
// Start of the current interval. Autosave_Reset sets it together with the game date, so both the
// time and the date are measured from the same moment.
uint32_t s_tSince = 0;
float s_fToday = 0.0f;
int s_nWritten = 0;

}  // namespace

void Autosave_Reset(void) {
    s_bArmed = 1;
    s_tSince = g_tNow;
    s_fToday = g_fToday;
}

void Autosave_Tick(CMyD3DApplication* app) {
    const int minutes = KorSet_Int("game.autosave_minutes");
    if (g_bAtMainMenu) {
        s_bArmed = 0;
        return;
    }
    // The first frame away from the main menu only starts the interval, so time spent in the menu
    // does not count.
    if (!s_bArmed) Autosave_Reset();
    if (minutes <= 0) return;
    // The clock may wrap; the distance either way is what has passed.
    const uint32_t since = g_tNow - s_tSince, until = s_tSince - g_tNow;
    // The limit is in milliseconds: 5 minutes give 300000.
    if ((since < until ? since : until) < (uint32_t)minutes * 60000u) return;
    // These returns leave the timer running, so an overdue save is made on the first frame on
    // which nothing holds it back.
    if (g_fToday == s_fToday) return;
    if (g_nGameCommand || g_bTextInput || g_bInteriorView || g_nRenderMode != 0) return;
    if (MissionList_GetResult(&g_MissionList) != 0) return;
    Autosave_Now(app);
    // A failed save restarts the timer too, so the next try waits a full interval instead of
    // coming on the next frame.
    Autosave_Reset();
}

int Autosave_Now(CMyD3DApplication* app) {
    int slots = KorSet_Int("game.autosave_slots");
    if (!SaveFile_Write(app, "autosave_new.sav", KOR_SAVE_KIND_GAME)) return 0;
    char dir[KOR_PATH_SIZE];
    KorPath_User(dir, sizeof dir, "save_game", nullptr);
    if (dir[0]) KorDir_Set(dir);
    if (slots < 1) slots = 1;
    if (slots > 9) slots = 9;
    // Runs from the oldest slot down so that each file moves into a place already vacated: with 3
    // slots 2 goes to 3, then 1 to 2. A move that fails, as for a slot not yet filled, does not
    // stop the others.
    for (int k = slots - 1; k >= 1; --k) {
        char from[32], to[32];
        snprintf(from, sizeof from, "autosave_%d.sav", k);
        snprintf(to, sizeof to, "autosave_%d.sav", k + 1);
        kor_MoveFileReplace(from, to);
    }
    const int moved = kor_MoveFileReplace("autosave_new.sav", "autosave_1.sav");
    KorDir_Set(g_szGameDir);
    if (!moved) return 0;
    ++s_nWritten;
    return 1;
}

int Autosave_Count(void) { return s_nWritten; }
