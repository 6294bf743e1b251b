// The sea block's registration with the saved games, apart from the block itself so
// that the block's operations link without the saved-games registry.
#include "seafloor/sea/kor_sea.h"

int KorSea_RegisterSaveExt(void) { return SaveFile_RegisterExt(KorSea_SaveExt()); }
