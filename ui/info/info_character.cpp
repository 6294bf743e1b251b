// The panel's rules of the character screen.
#include <cstdio>

#include "colony/profiles/profile.h"
#include "colony/tables/type_tables.h"
#include "ui/actions/actions.h"
#include "ui/info/info_rules.h"

namespace {

// Draws the fields of the character chosen in the player's profile. InfoRules_Character finds the
// type by its checked index, handles title, points and description itself, and leaves costs and
// bonuses to Skill. A recognised name returns true even if there is nothing to draw.
const uint32_t kGreen = 0xFF14FF19u;
// The order is the skill index into anCost, apModifiers and the profile's levels, so it must match
// them.
const char* const kSkills[KOR_SKILLS] = {"charm", "smarts", "compassion", "strength", "leadership"};

bool Skill(const InfoContext& c, const CharacterType& type) {
    char name[64];
    for (int s = 0; s < KOR_SKILLS; ++s) {
        snprintf(name, sizeof name, "character_%s_cost", kSkills[s]);
        if (Info_Is(c, name)) {
            Info_Printf(c, c.ppMain, kGreen, "%d", type.anCost[s]);
            return true;
        }
        for (int k = 0; k < 2; ++k) {
            snprintf(name, sizeof name, "character_%s_bonus_%d", kSkills[s], k + 1);
            if (!Info_Is(c, name)) continue;
            // A bonus the type lacks stays blank but still counts as handled.
            if (type.apModifiers[s] && k < type.anModifiers[s]) {
                const Modifier& m = type.apModifiers[s][k];
                // Level 0 already gives one full step: level 2 with a value of 1.5 shows 4.5.
                Info_Bonus(c, m, (float)(*Profile_SkillLevel(g_pPlayerProfile, s) + 1) * m.fValue);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

bool InfoRules_Character(InfoContext& c) {
    if (!g_pPlayerProfile || !g_pCharacters) return false;
    int i = g_pPlayerProfile->nCharacter;
    if (i < 0 || i >= g_nCharacters) return false;
    const CharacterType& type = g_pCharacters[i];
    if (Info_Is(c, "character_title")) {
        char spaced[sizeof type.szTitle];
        copy_spaced(spaced, sizeof spaced, type.szTitle);
        InfoPanel_Draw(c.ppMain, kGreen, spaced, c.x, c.y);
        return true;
    }
    if (Info_Is(c, "character_skill_points")) {
        Info_Printf(c, c.ppMain, kGreen, "%d", (int)g_pPlayerProfile->lSkillPoints);
        return true;
    }
    if (Info_Is(c, "character_desc")) {
        if (type.pszDescription) InfoPanel_Draw(c.ppMain, kGreen, type.pszDescription, c.x, c.y);
        return true;
    }
    return Skill(c, type);
}
