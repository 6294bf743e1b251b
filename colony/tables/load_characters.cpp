// "characters.inf": the player characters, their skill points, skill levels, level
// costs and skill modifiers.
#include "colony/tables/tables_local.h"

#include <algorithm>
#include <cstring>

namespace {

// The skill keys in the order of CharacterType's arrays.
const char* const kLevelKeys[KOR_SKILLS] = {"[CHARM_LEVEL]", "[SMARTS_LEVEL]", "[COMPASSION_LEVEL]",
                                            "[STRENGTH_LEVEL]", "[LEADERSHIP_LEVEL]"};
// These keys must keep the same skill order as the level keys, since a key's place here is its
// index in the character's arrays.
const char* const kCostKeys[KOR_SKILLS] = {"[CHARM_COST]", "[SMARTS_COST]", "[COMPASSION_COST]",
                                           "[STRENGTH_COST]", "[LEADERSHIP_COST]"};
const char* const kModifierKeys[KOR_SKILLS] = {"[CHARM_MODIFIER]", "[SMARTS_MODIFIER]",
                                               "[COMPASSION_MODIFIER]", "[STRENGTH_MODIFIER]",
                                               "[LEADERSHIP_MODIFIER]"};

// Returns the skill's index, or -1 when the word is not in that key list: "[SMARTS_COST]" gives 1
// with the cost keys and -1 with the level keys.
int SkillOf(const char* word, const char* const* keys) {
    for (int s = 0; s < KOR_SKILLS; ++s)
        if (strcmp(word, keys[s]) == 0)
            return s;
    return -1;
}

void InitCharacter(CharacterType* c) {
    // An id of -1 marks a record that named none, and a skill without a cost key keeps a cost of
    // 1.
    c->nId = -1;
    for (int& cost : c->anCost)
        cost = 1;
}

void ReadTitle(CharacterType* c, KorTok* t) { ld_tok(t, c->szTitle, sizeof c->szTitle, ""); }

void ReadKey(CharacterType* c, const char* w, KorTok* t) {
    // Each lookup below runs only when the ones before it failed, so s always belongs to the key
    // list just searched. A word that matches nothing reads no value.
    int s;
    if (strcmp(w, "[CHARACTER_ID]") == 0)
        KorTok_Int(t, &c->nId);
    else if (strcmp(w, "[SKILL_POINTS]") == 0)
        KorTok_Int(t, &c->lSkillPoints);
    else if ((s = SkillOf(w, kLevelKeys)) >= 0)
        KorTok_Int(t, &c->anLevel[s]);
    else if ((s = SkillOf(w, kCostKeys)) >= 0)
        KorTok_Int(t, &c->anCost[s]);
    else if ((s = SkillOf(w, kModifierKeys)) >= 0)
        Modifier_Append(&c->apModifiers[s], &c->anModifiers[s], t);
}

}  // namespace

int TypeTables_LoadCharacters(void) {
    // A negative result from the loader becomes a count of 0.
    g_nCharacters = std::max(0, Table_Load(&g_pCharacters, "characters.inf", "[CHARACTER_TITLE]", InitCharacter,
                                           ReadTitle, ReadKey));
    return g_nCharacters;
}
