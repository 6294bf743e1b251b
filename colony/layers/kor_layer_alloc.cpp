// The one allocator of the tube layers, so that every grid and list of the module
// runs out of memory the same way.
#include <cstdlib>

#include "colony/layers/layers.h"

void* KorLayer_Realloc(void* p, size_t bytes) { return realloc(p, bytes); }
