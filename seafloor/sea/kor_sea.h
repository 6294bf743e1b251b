// The height of the sea surface, and its setting for new sandbox games.
#pragma once

// --- kor_sea_settings.cpp ---
// Registers sandbox.sea_height.
void KorSea_Register(void);
