// Clicks on the custom-missions screen: opening it picks a custom mission, a row
// selects one (a locked one says which mission comes first), go asks for the start
// and back returns to the mission that was current before.
#include <cstdio>
#include <cstring>

#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"
#include "ui/options/kor_options.h"

// Every click ends up in state the screen's drawing and text read: the mission list's current
// mission, the top row and the note. Opening saves the current mission's id before it selects a
// custom one, and going back selects that id again. The answer -1 also lets the menus handle the
// click, which opens the screen; 1 ends the click here.
int g_nKorCmTop = 0;
char g_szKorCmNote[120] = "";
char g_szKorCmPrev[32] = "";

namespace {

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

void Open(void) {
    const Mission* cur = g_MissionList.pCurrent;
    snprintf(g_szKorCmPrev, sizeof g_szKorCmPrev, "%s", cur ? cur->szId : "");
    g_nKorCmTop = 0;
    g_szKorCmNote[0] = '\0';
    // A custom mission that is already current stays selected; otherwise the first unlocked one in
    // merge order is taken, or row 0 when all are locked.
    if (KorCm_CurrentCustom() || g_nKorCustom == 0) return;
    for (int i = 0; i < g_nKorCustom; ++i) {
        if (MissionList_IsUnlocked(&g_MissionList, g_aKorCustom[i].szId)) {
            MissionList_Select(&g_MissionList, g_aKorCustom[i].szId);
            return;
        }
    }
    MissionList_Select(&g_MissionList, g_aKorCustom[0].szId);
}

// Expects an index into g_aKorCustom that the caller has checked. The mission is selected before
// the lock test, so a locked one can still be read about.
void PickRow(int r) {
    const char* id = g_aKorCustom[r].szId;
    MissionList_Select(&g_MissionList, id);
    g_szKorCmNote[0] = '\0';
    if (MissionList_IsUnlocked(&g_MissionList, id)) return;
    const Mission* m = MissionList_Find(&g_MissionList, id);
    const Mission* before = m ? MissionList_Find(&g_MissionList, m->szCompleteBefore) : nullptr;
    snprintf(g_szKorCmNote, sizeof g_szKorCmNote, "Locked: finish %s first.",
             before ? KorCm_Title(before) : m ? m->szCompleteBefore : "");
}

void Back(CMenu* menu) {
    // A nonzero answer from the select counts as failure and is treated like having no saved id.
    if (!g_szKorCmPrev[0] || MissionList_Select(&g_MissionList, g_szKorCmPrev) != 0) {
        MissionList_Select(&g_MissionList, "###");
    }
    CMenu** menus = g_ppKorCmMenus;
    CMenu* custom = menus ? KorOptions_FindMenu(menus, "kor_custom") : menu;
    if (custom) {
        // The click is answered with 1, so the two menus are switched here by hand.
        custom->nState = 0;
        custom->nOpenOrder = 0;
    }
    if (CMenu* player = menus ? KorOptions_FindMenu(menus, "_player") : nullptr) {
        player->nState = 1;
        player->nOpenOrder = 0;
    }
}

}  // namespace

int KorMissions_Click(CMenu* menu, CButton* button) {
    if (!button) return 1;
    const char* name = button->szName;
    if (Is(name, "kor_cm_open")) {
        if (g_bKorHideModMenus) return 1;
        Open();
        return -1;
    }
    const int n = KorCm_RowIndex(name);
    if (n >= 0) {
        if (n + g_nKorCmTop < g_nKorCustom) PickRow(n + g_nKorCmTop);
    } else if (Is(name, "kor_cm_up")) {
        g_nKorCmTop = g_nKorCmTop < KOR_CM_ROWS ? 0 : g_nKorCmTop - KOR_CM_ROWS;
    } else if (Is(name, "kor_cm_down")) {
        // Pages by whole screens: with 20 missions the top goes 0, 8, 16 and stays there, since 24
        // is past the end.
        if (g_nKorCmTop + KOR_CM_ROWS < g_nKorCustom) g_nKorCmTop += KOR_CM_ROWS;
    } else if (Is(name, "kor_cm_go")) {
        const Mission* m = KorCm_CurrentCustom();
        // Only raises a request; KorMissions_TakeStart hands it over once and clears it.
        if (m && MissionList_IsUnlocked(&g_MissionList, m->szId)) g_bKorCmStart = 1;
    } else if (Is(name, "kor_cm_back")) {
        Back(menu);
    }
    return 1;
}
