// Start-up registration of the "Mod buildings" pages.
#include "colony/buildings/kor_mod_buildings.h"

// The pages are registered here once the options screen can host pages; the
// settings start-up already calls this in its place.
void KorBuildings_Register(void) {}
