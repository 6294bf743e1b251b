// Playing and stopping the sounds of owners. No manager is created yet, so every
// request is answered as it is without one.
#include "app/sound/sound_manager.h"

float PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                        int loop, uint32_t flags, GUID algorithm, int count) {
    (void)file, (void)x, (void)y, (void)z, (void)distanceClass, (void)ownerId;
    (void)loop, (void)flags, (void)algorithm, (void)count;
    return -1.0f;
}

float PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count) {
    (void)file, (void)loop, (void)ownerId, (void)flags, (void)algorithm, (void)count;
    return -1.0f;
}

void Sound_Stop(int32_t ownerId) { (void)ownerId; }
