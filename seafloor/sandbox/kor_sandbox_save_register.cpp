// The sandbox block's registration with the saved games, apart from the block itself
// so that the block's operations link without the saved-games registry.
#include "seafloor/sandbox/kor_sandbox.h"

int KorSandbox_RegisterSaveExt(void) { return SaveFile_RegisterExt(KorSandbox_SaveExt()); }
