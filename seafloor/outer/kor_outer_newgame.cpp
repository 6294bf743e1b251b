// A new game's outer land. Until the land beyond the map edge is built there is
// nothing to make again for a new key.
#include "seafloor/outer/kor_outer.h"

void KorOuter_NewGame(const char* key) { (void)key; }
