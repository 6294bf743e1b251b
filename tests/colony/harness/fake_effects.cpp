// Recording stand-ins for the sound calls, and the tube layers' allocator that runs
// out of memory when a test says so.
#include <cstdint>
#include <cstdlib>

#include "colony/harness/fake_services.h"

float KorFakes_PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                                 int loop, uint32_t flags, GUID algorithm, int count) {
    (void)x, (void)y, (void)z, (void)distanceClass, (void)loop, (void)flags, (void)algorithm, (void)count;
    KorFakes_Note("sound3d %s owner=%d", file ? file : "(null)", (int)ownerId);
    return -1.0f;
}

float KorFakes_PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm,
                               int count) {
    (void)flags, (void)algorithm, (void)count;
    KorFakes_Note("sound %s loop=%d owner=%d", file ? file : "(null)", loop, (int)ownerId);
    return g_KorFakes.fSoundLength;
}

void KorFakes_StopSound(int32_t ownerId) { KorFakes_Note("stop %d", (int)ownerId); }

int KorFakes_HasSoundManager(void) { return g_KorFakes.bSoundManager; }

void* KorFakes_Realloc(void* p, size_t bytes) {
    // With allocsLeft at 2, two calls succeed and later ones return null, leaving the old block
    // untouched. A negative count is not decremented, so it never runs out.
    if (g_KorFakes.allocsLeft == 0)
        return nullptr;
    if (g_KorFakes.allocsLeft > 0)
        --g_KorFakes.allocsLeft;
    return realloc(p, bytes);
}
