// The player's profile in use; null until one is made or loaded.
#include "colony/profiles/profile.h"

PlayerProfile* g_pPlayerProfile = nullptr;
