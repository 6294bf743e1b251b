// Start-up registration of the "mods" save extension.
#include "colony/saves/kor_modsave.h"

// The extension and its note are registered here once saved games can carry
// extensions; the settings start-up already calls this in its place.
void KorModSave_Register(void) {}
