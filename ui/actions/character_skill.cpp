// The player's character: choosing one and buying its skill levels.
#include "colony/profiles/profile.h"
#include "colony/services/game_services.h"
#include "colony/tables/type_tables.h"
#include "ui/actions/actions.h"

namespace {

// Keeps the profile's character index, skill levels and skill points in step. Stepping to another
// character copies that character's starting levels and points into the profile. Buying then
// spends those points through a pointer from Profile_SkillLevel and applies the skill's modifiers
// at once.
CharacterType* ProfileCharacter(void) {
    if (!g_pPlayerProfile || !g_pCharacters) return nullptr;
    int i = g_pPlayerProfile->nCharacter;
    return i >= 0 && i < g_nCharacters ? &g_pCharacters[i] : nullptr;
}

}  // namespace

int* Profile_SkillLevel(PlayerProfile* profile, int skill) {
    if (!profile) return nullptr;
    switch (skill) {
        case 0: return &profile->nCharm;
        case 1: return &profile->nSmarts;
        case 2: return &profile->nCompassion;
        case 3: return &profile->nStrength;
        case 4: return &profile->nLeadership;
        default: return nullptr;
    }
}

void Character_BuySkill(int skill, int* level) {
    CharacterType* c = ProfileCharacter();
    if (!c || !level || skill < 0 || skill >= KOR_SKILLS) return;
    int cost = c->anCost[skill];
    // Level 8 can still be raised to 9, but 9 is the cap. A refused purchase changes neither
    // points nor level.
    if (cost > g_pPlayerProfile->lSkillPoints || *level >= 9) return;
    ++*level;
    g_pPlayerProfile->lSkillPoints -= cost;
    for (int i = 0; c->apModifiers[skill] && i < c->anModifiers[skill]; ++i) Game_ApplyModifier(&c->apModifiers[skill][i]);
}

void Character_Step(int step) {
    if (!g_pPlayerProfile || !g_pCharacters || g_nCharacters <= 0) return;
    // The second modulo wraps negative steps: with 5 characters, stepping -1 from 0 gives (-1 + 5)
    // % 5 = 4.
    int i = ((g_pPlayerProfile->nCharacter + step) % g_nCharacters + g_nCharacters) % g_nCharacters;
    g_pPlayerProfile->nCharacter = i;
    for (int s = 0; s < KOR_SKILLS; ++s) *Profile_SkillLevel(g_pPlayerProfile, s) = g_pCharacters[i].anLevel[s];
    g_pPlayerProfile->lSkillPoints = g_pCharacters[i].lSkillPoints;
}
