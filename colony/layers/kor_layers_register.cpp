// Start-up registration of the tube layers' save extensions.
#include "colony/layers/layers.h"

// The extensions are registered here once saved games can carry extensions; the
// settings start-up already calls these in their places.
void KorRaise_Register(void) {}

void KorLayer_Register(void) {}
