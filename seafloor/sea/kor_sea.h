// The height of the sea surface (g_fKorSeaLevel, declared with the map): 50 world
// units unless a new sandbox game raises it with its setting; a saved game keeps its
// own in its "sea" block.
#pragma once

#include "colony/saves/save_ext.h"

// --- kor_sea_settings.cpp ---
// Registers sandbox.sea_height.
void KorSea_Register(void);

// --- kor_sea.cpp ---
// Every new game, before the map is built: the sea level becomes 50; for a sandbox
// game (bSandbox 1) then sandbox.sea_height, held within 50..200.
void KorSea_StartNewGame(int bSandbox);
// The "sea" block's record: version 1, among the head blocks; written only while
// the level is not 50, reset to 50 before every load.
const SaveExtension* KorSea_SaveExt(void);

// --- kor_sea_save_register.cpp ---
// Registers the "sea" block with the saved games (SaveFile_RegisterExt); its result.
// Called in the saved games' order of blocks: after "sandbox" and "mods".
int KorSea_RegisterSaveExt(void);
