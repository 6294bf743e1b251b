// The save code's calls for the object code: particles, the generator, the clock and
// a file copy.
#include "colony/saves/save_hooks.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/window/sdlw_window.h"

void SF_Hook_ObjectParticles(TerrainObject* object, TerrainObjects* store, const TerrainObjectType* type) {
    if (!store) return;
    TerrainObject_CreateParticles(object, store->ppDevice, type);
}

int SF_Hook_Rand(void) { return zr_rand(); }

uint32_t SF_Hook_TimeGetTime(void) { return sdlw_timeGetTime(); }

int SF_Hook_CopyFile(const char* source, const char* target) {
    char from[KOR_PATH_SIZE], to[KOR_PATH_SIZE];
    KorPath_ResolveRead(from, sizeof from, source);
    KorPath_Resolve(to, sizeof to, target);
    return from[0] && to[0] ? KorPath_CopyFile(from, to) : 0;
}
