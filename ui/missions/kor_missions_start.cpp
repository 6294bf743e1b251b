// The start request of the custom-missions screen, taken by the main menu's clicks.
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"

int g_bKorCmStart = 0;

int KorMissions_TakeStart(void) {
    const int start = g_bKorCmStart && g_MissionList.pCurrent ? 1 : 0;
    g_bKorCmStart = 0;
    return start;
}
