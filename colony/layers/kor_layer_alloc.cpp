// The one allocator of the tube layers, so that every grid and list of the module
// runs out of memory the same way.
#include <cstdlib>

#include "colony/layers/layers.h"

namespace {
void* (*s_reallocHook)(void*, size_t) = nullptr;
}  // namespace

void KorLayer_SetReallocHook(void* (*hook)(void* p, size_t bytes)) { s_reallocHook = hook; }

void* KorLayer_Realloc(void* p, size_t bytes) { return s_reallocHook ? s_reallocHook(p, bytes) : realloc(p, bytes); }
