// Start-up registration of the tube layers' save blocks, in their places among the
// other modules' blocks.
#include "colony/layers/layers.h"
#include "colony/saves/save_ext.h"

void KorRaise_Register(void) {
    SaveFile_RegisterExt(KorRaise_SaveExtRaised());
    SaveFile_RegisterExt(KorRaise_SaveExtSloped());
}

void KorLayer_Register(void) {
    SaveFile_RegisterExt(KorLayer_SaveExtLayers());
    SaveFile_RegisterExt(KorLayer_SaveExtStacked());
}
