// A new game's raised tubes. Until tubes can be raised there is no raise grid and no
// place level, so a new game has nothing to clear.
#include "colony/layers/layers.h"

void KorRaise_StartNewGame(void) {}
