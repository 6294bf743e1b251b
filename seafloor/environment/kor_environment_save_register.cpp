// The environment block's registration with the saved games, apart from the block
// itself so that the block's operations link without the saved-games registry.
#include "seafloor/environment/kor_environment.h"

int KorEnvironment_RegisterSaveExt(void) { return SaveFile_RegisterExt(KorEnvironment_SaveExt()); }
