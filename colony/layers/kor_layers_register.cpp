// Start-up registration of the tube layers' save blocks.
#include "colony/layers/layers.h"

// The settings start-up calls these in the blocks' places. The blocks themselves are
// the records of KorRaise_SaveExtRaised, KorRaise_SaveExtSloped,
// KorLayer_SaveExtLayers and KorLayer_SaveExtStacked; they join the saved games when
// the save code's registry is built.
void KorRaise_Register(void) {}

void KorLayer_Register(void) {}
