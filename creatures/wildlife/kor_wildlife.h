// The wildlife rules of a new sandbox game: how many animals and decor of each group.
#pragma once

// --- kor_wildlife_settings.cpp ---
// Registers the nine wildlife settings.
void KorWildlife_RegisterSettings(void);
