// The mods a saved game was made with: its "mods" save extension and the load warning.
#pragma once

// --- kor_modsave_register.cpp ---
// Registers the "mods" save extension and the warning note of the load menu.
void KorModSave_Register(void);
