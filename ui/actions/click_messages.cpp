// The chain's rules of the comments box, the special requests, the mission and
// scenario choice, and the sound switches.
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "ui/actions/click_rules.h"

namespace {

// Passes clicks on to the message, request and mission lists and flips the camera and sound
// switches. Answering a request also clears the building selection and cursor tool and resets the
// menus. Mission names are checked for being unlocked before selection, while sandbox names are
// selected directly.
const UINT kMciResume = 0x855;
const UINT kMciPause = 0x809;

// Both views share one list, so the scroll goes back to the top on each change.
void ShowComments(int history) {
    g_SpecialComments.bHistory = history;
    g_SpecialComments.nScroll = 0;
}

void AnswerRequest(ClickContext& c, int answer) {
    TextList_Answer(&g_SpecialRequests, &g_MessageList, answer);
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    g_nActiveMenuId = -1;
    g_pFocusMenu = nullptr;
    CMenu_Hide(c.menu, FALSE);
    Menus_ResetAll(*c.head);
}

}  // namespace

void ClickRules_Messages(ClickContext& c) {
    if (Click_Is(c, "comments_latest")) ShowComments(0);
    if (Click_Is(c, "comments_summary")) ShowComments(1);
    if (Click_Is(c, "special_yes")) AnswerRequest(c, 1);
    if (Click_Is(c, "special_no")) AnswerRequest(c, -1);
    if (Click_Begins(c.name, "ID_mis") && MissionList_IsUnlocked(&g_MissionList, c.name)) {
        MissionList_Select(&g_MissionList, c.name);
    }
    if (Click_Begins(c.name, "ID_san")) MissionList_Select(&g_SandboxList, c.name);
    if (Click_Is(c, "camera_lock")) g_bCameraLock = !g_bCameraLock;
    if (Click_Is(c, "options_music_enable") && !g_bDisableMusic) {
        g_bMusicEnabled = !g_bMusicEnabled;
        // The flag has already been flipped, so it tells the new state: switching on resumes the
        // music window and switching off pauses it.
        MciAl_SendMessageA(g_hMCIWnd, g_bMusicEnabled ? kMciResume : kMciPause, 0, 0);
    }
    if (Click_Is(c, "options_effects_enable")) g_bSfxEnabled = !g_bSfxEnabled;
}
