// Clicks at the main menu: quitting, the player's profile, starting a mission or a
// sandbox game, the load list, and opening the menus a button names.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"
#include "ui/missions/kor_missions.h"
#include "ui/options/kor_options.h"

namespace {

const UINT kMciStop = 0x808;

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }
bool IsAnyCase(const char* a, const char* b) { return KorText_SameNoCase(a, b) != 0; }

// Runs for whichever menu is closed with its close button, so the production list is refreshed and
// back at its first row when it is next opened.
void ProductionClosed(CMenu* head) {
    if (CMenu* production = Menu_Find(head, "production")) {
        Production_RefreshListed();
        production->nListScroll = 0;
    }
}

// "ls_item_R": R, else -1.
int ListRow(const char* name) {
    int row = -1, used = 0;
    // %n stores the number of characters read and does not count towards the result of 1.
    // "ls_item_12" gives row 12 and used 10, where the name ends; "ls_item_12b" still has a 'b' at
    // 10 and gives -1, so the whole name has to match.
    if (sscanf(name, "ls_item_%d%n", &row, &used) != 1 || name[used] != '\0' || row < 0) return -1;
    return row;
}

void NewPlayer(void) {
    // Completed missions are cleared even when there is no profile to fill in.
    MissionList_ClearCompleted(&g_MissionList);
    PlayerProfile* p = g_pPlayerProfile;
    if (!p) return;
    p->nCharacter = 0;
    // Without a character table the skill points and the five levels keep the values they had, and
    // only the character number and the name change.
    if (g_pCharacters && g_nCharacters > 0) {
        const CharacterType& c = g_pCharacters[0];
        p->lSkillPoints = c.lSkillPoints;
        p->nCharm = c.anLevel[0];
        p->nSmarts = c.anLevel[1];
        p->nCompassion = c.anLevel[2];
        p->nStrength = c.anLevel[3];
        p->nLeadership = c.anLevel[4];
    }
    strcpy(p->szName, "Player");
}

}  // namespace

// A result of 0 or more ends CMenu_HandleMouse for this menu, while -1 lets it go on with dragging
// and the rest. 1 means the click is used up, 2 that another menu was brought up. Several branches
// do their work without returning, because the same button may also name a menu that the loop at
// the end has to open.
int MainMenu_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    if (!menu || !button) return -1;
    CMenu* list = head ? *head : nullptr;
    const char* n = button->szName;

    if (KorOptions_IsOurs(n) && KorOptions_Click(menu, button) >= 0) {
        // Taking the request also clears it, so one click on the go button starts the mission
        // once.
        return KorMissions_TakeStart() ? MainMenu_StartGame(menu, 0) : 1;
    }
    if (IsAnyCase(n, "mainmenu_exit")) {
        g_bQuit = 1;
        if (g_bMusicEnabled) MciAl_SendMessageA(g_hMCIWnd, kMciStop, 0, 0);
        return 1;
    }
    if (IsAnyCase(n, "options_audio") || IsAnyCase(n, "options_video") || Is(n, "colony_help") || Is(n, "loadsave")) {
        return 1;
    }
    if (IsAnyCase(n, "standard_player")) {
        g_bTextInput = !g_bTextInput;
        return 1;
    }
    // With no current mission, or a locked one, the click is not used up here and goes on to the
    // checks below.
    if (IsAnyCase(n, "start_mission") && g_MissionList.pCurrent && MissionList_CurrentIsUnlocked(&g_MissionList)) {
        return MainMenu_StartGame(menu, 0);
    }
    if (IsAnyCase(n, "start_sandbox") && g_SandboxList.pCurrent) return MainMenu_StartGame(menu, 1);
    if (Is(n, "back_main")) {
        if (!g_bAtMainMenu) Profile_Save(1);
        g_nGameCommand = 14;
        CMenu_Hide(menu, FALSE);
        for (CMenu* m = list; m; m = (CMenu*)m->pNext) m->nListScroll = 0;
    }
    if (Is(n, "button_x")) {
        CMenu_Hide(menu, FALSE);
        g_bTextInput = 0;
        ProductionClosed(list);
        // A screen of the options names the menu to go back to. If it names none, or the menu is
        // not one of these screens, the way back is "_mainmenu".
        const char* back = KorOptions_IsOurs(menu->szName) ? KorOptions_CloseTo() : nullptr;
        if (CMenu* to = Menu_Find(list, back ? back : "_mainmenu")) {
            to->nState = 1;
            return 2;
        }
    }
    if (Is(n, "new_player")) NewPlayer();
    if (Is(n, "player_ok")) {
        // The name is made unique before the save, and the list is filled after it, so that the
        // list is read with the new file in place.
        Profile_MakeNameUnique();
        Profile_Save(0);
        if (CMenu* player = Menu_Find(list, "_player")) LoadSave_FillList(player, "*.apf");
        g_szSaveName[0] = '\0';
    }
    if (Is(n, "mainmenu_start")) {
        free(g_pPlayerProfile);
        g_pPlayerProfile = Profile_New();
        if (CMenu* player = Menu_Find(list, "_player")) {
            LoadSave_FillList(player, "*.apf");
            const char* first = CMenu_GetListItemTitle(player, 0);
            // An empty title means that no profile is listed, and the fresh one stays in use.
            if (*first) {
                char file[300];
                snprintf(file, sizeof file, "%s.apf", first);
                Profile_Load(file);
            }
        }
        g_szSaveName[0] = '\0';
    }
    if (Is(n, "loadgame")) {
        if (CMenu* ls = Menu_Find(list, "load_save")) LoadSave_FillList(ls, "*.sav");
        g_szSaveName[0] = '\0';
    }
    if (Is(n, "load")) {
        int r = LoadSave_OnLoad(menu, 1);
        if (r != 0) return r;
    }
    if (Is(menu->szName, "_player")) {
        int row = ListRow(n);
        // The sum is made in 64 bits so that a large scroll position cannot overflow. Row 3 with
        // the list scrolled by 5 is item 8. The row is also tested on its own, or -1 with a scroll
        // of 1 would pick item 0.
        int64_t index = (int64_t)row + menu->nListScroll;
        if (row >= 0 && index >= 0 && index < menu->nListItems && menu->ppszListItems && menu->ppszListItems[index]) {
            char file[132];
            snprintf(file, sizeof file, "%s", menu->ppszListItems[index]);
            for (char* p = file; *p; ++p) {
                if (*p == ' ') *p = '_';
            }
            Profile_Load(file);
        }
    }
    // Opens the first menu in the list that this button enables. The loop must end there, since
    // bringing a menu to the front is given the list head and may relink what is being walked.
    for (CMenu* m = list; m; m = (CMenu*)m->pNext) {
        if (!CMenuItem_HasEnableTarget(m, n)) continue;
        BringMenuToFront(m, head);
        if (m != menu) CMenu_Hide(menu, FALSE);
        if (!g_bAtMainMenu && leftClick) *leftClick = 0;
        KorApp_PlaySoundEffect("open.wav", 0, -1, 0, GUID{}, 1);
        return 2;
    }
    return -1;
}
