// Starting a game from the main menu: a sandbox game on a new map, or a mission from
// its start file when it has one (else on a new map); the player's character then
// gives its start skills.
#include <cstdio>
#include <initializer_list>

#include "colony/missions/mission.h"
#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_state.h"
#include "colony/services/game_services.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "ui/actions/actions.h"

namespace {

#define KOR_MAX_SKILL_LEVEL 9  // the highest level a skill can be bought up to

// True when the mission's start file is in the user's or the game's "missions" folder.
bool HasStartFile(const char* id) {
    char name[160], path[KOR_PATH_SIZE];
    const int n = snprintf(name, sizeof name, "%s.msf", id ? id : "");
    if (!id || !*id || n < 0 || (size_t)n >= sizeof name) return false;
    if (!*KorPath_Find(path, sizeof path, "missions", name)) return false;
    FILE* f = kor_fopen(path, "r");
    if (!f) return false;
    fclose(f);
    return true;
}

}  // namespace

const Modifier* Character_StartSkill(int skill, int* count, int* passes) {
    *count = *passes = 0;
    if (skill < 0 || skill >= KOR_SKILLS || !g_pPlayerProfile || !g_pCharacters) return nullptr;
    const int c = g_pPlayerProfile->nCharacter;
    if (c < 0 || c >= g_nCharacters) return nullptr;
    const CharacterType& type = g_pCharacters[c];
    const int level = type.anLevel[skill];
    if (level < 0 || !type.apModifiers[skill] || type.anModifiers[skill] <= 0) return nullptr;
    *count = type.anModifiers[skill];
    *passes = (level > KOR_MAX_SKILL_LEVEL ? KOR_MAX_SKILL_LEVEL : level) + 1;
    return type.apModifiers[skill];
}

int MainMenu_StartGame(CMenu* menu, int sandbox) {
    if (sandbox) {
        g_nGameCommand = 16;
        ReloadTextLists();
        MissionList_Select(&g_MissionList, "###");
        MissionList_StartCurrent(&g_SandboxList);
        MissionList_SetResult(&g_SandboxList, 0);
    } else {
        g_nGameCommand = HasStartFile(MissionList_GetCurrentId(&g_MissionList)) ? 21 : 16;
        KorDir_Set(g_szGameDir);
        ReloadTextLists();
        MissionList_StartCurrent(&g_MissionList);
        MissionList_LoadCurrentText(&g_MissionList);
        MissionList_SetResult(&g_MissionList, 0);
    }
    KorSandbox_StartNewGame(sandbox);
    KorWildlife_StartNewGame(sandbox);
    KorEnvironment_StartNewGame(sandbox);
    if (menu) CMenu_Hide(menu, 0);
    g_bAtMainMenu = 0;
    g_nActiveMenuId = -1;
    g_nSelectedBuilding = 0;
    g_nCursorMode = 0;
    g_bTextInput = 0;
    if (menu) CMenu_ResetButtons(menu);
    for (int skill : {0, 2, 4, 1, 3}) {
        int count, passes;
        const Modifier* mods = Character_StartSkill(skill, &count, &passes);
        for (int pass = 0; pass < passes; ++pass)
            for (int m = 0; m < count; ++m) Game_ApplyModifier(&mods[m]);
    }
    return 2;
}
