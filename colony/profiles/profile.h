// The player's profile ("%s.apf" in the user's "save_game" folder).
#pragma once

#include <cstdint>

struct PlayerProfile {
    char szName[128];      // "Player" for a new profile; typed spaces stored as "_"
    int nCharacter;        // index into g_pCharacters, -1 none
    int32_t lSkillPoints;
    int nCharm, nSmarts, nCompassion, nStrength, nLeadership;
};

extern PlayerProfile* g_pPlayerProfile;
