// The three typed words: each letter typed while its modifier key is held moves its
// counter on, a wrong letter starts the word again.
#include <cstdio>

#include "app/frame/frame_move.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "platform/window/sdlw_dinput.h"
#include "ui/textfit/kor_textfit.h"

namespace {

const char kMoneyWord[] = "goldenshoal";        // Right Shift, 11 letters
const char kMissionWord[] = "thetidesturned";   // Left Shift, 14 letters
const char kDisasterWord[] = "abyssrises";      // Right Ctrl with Right Alt, 10 letters
static_assert(sizeof kMoneyWord - 1 == 11 && sizeof kMissionWord - 1 == 14 && sizeof kDisasterWord - 1 == 10,
              "the words' lengths are fixed");

bool Held(const CMyD3DApplication* app, int key) { return app->abKeyState[key] & 0x80; }

// True when the letter completed the word.
bool Advance(int& counter, const char* word, int length, char ch) {
    if (counter < 0 || counter >= length) counter = 0;
    if (ch == word[counter]) return ++counter == length;
    counter = ch == word[0] ? 1 : 0;
    return false;
}

void ZeroCounters(void) { g_nCheatCodeMoney = g_nMissionWarnings = g_nCheatCodeDisasters = 0; }

void StartEveryDisaster(void) {
    char code[8];
    for (int i = 0; i <= 49; ++i)
        for (int twice = 0; twice < 2; ++twice) {
            snprintf(code, sizeof code, "d%d", i);
            DisasterList_Start(&g_DisasterTypes, code);
        }
    for (int i = 50; i >= 0; --i)
        for (int twice = 0; twice < 2; ++twice) {
            snprintf(code, sizeof code, "d%d", i);
            DisasterList_Start(&g_DisasterTypes, code);
        }
}

}  // namespace

void FrameMove_Cheats(CMyD3DApplication* app) {
    const bool money = Held(app, DIK_RSHIFT), mission = Held(app, DIK_LSHIFT),
               disasters = Held(app, DIK_RCONTROL) && Held(app, DIK_RMENU);
    const char ch = money || mission || disasters ? App_ReadTypedChar(app) : KOR_TYPED_NONE;
    if (ch != KOR_TYPED_NONE) {
        if (money && Advance(g_nCheatCodeMoney, kMoneyWord, 11, ch)) {
            g_fMoney += 100000.0f;
            ZeroCounters();
        }
        if (mission) Advance(g_nMissionWarnings, kMissionWord, 14, ch);
        if (disasters && Advance(g_nCheatCodeDisasters, kDisasterWord, 10, ch)) {
            ZeroCounters();
            g_fMoney = 0.0f;
            g_ColonyStats.fBaseMorale = g_ColonyStats.fBaseAttraction = g_ColonyStats.fBaseEnvironment = -100.0f;
            StartEveryDisaster();
        }
    }
    // The objectives see the finished word and count the mission as won.
    if (g_nMissionWarnings == 14) {
        if (g_MissionList.pCurrent)
            Mission_CheckObjectives(g_MissionList.pCurrent);
        else
            g_nMissionWarnings = 0;
    }
}
