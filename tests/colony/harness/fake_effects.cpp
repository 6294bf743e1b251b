// Recording stand-ins for the effects and the sound calls, and the tube layers'
// allocator that runs out of memory when a test says so.
#include <cstdint>
#include <cstdlib>

#include "app/sound/sound_manager.h"
#include "colony/harness/fake_services.h"
#include "colony/layers/layers.h"
#include "colony/services/game_services.h"
#include "seafloor/map/map_tile.h"

void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale) {
    KorFakes_Note("effect %d %d %08X %g %g %g %g", kind, count, colour, x, y, z, scale);
}

float Game_TileMinHeight(int row, int col) {
    (void)row, (void)col;
    return 0.0f;
}

void Game_LightEnable(int light, uint8_t on) { (void)light, (void)on; }

float PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId, int loop,
                        uint32_t flags, GUID algorithm, int count) {
    (void)x, (void)y, (void)z, (void)distanceClass, (void)loop, (void)flags, (void)algorithm, (void)count;
    KorFakes_Note("sound3d %s owner=%d", file ? file : "(null)", (int)ownerId);
    return -1.0f;
}

float PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count) {
    (void)flags, (void)algorithm, (void)count;
    KorFakes_Note("sound %s loop=%d owner=%d", file ? file : "(null)", loop, (int)ownerId);
    return -1.0f;
}

void Sound_Stop(int32_t ownerId) { KorFakes_Note("stop %d", (int)ownerId); }

void* KorLayer_Realloc(void* p, size_t bytes) {
    if (g_KorFakes.allocsLeft == 0)
        return nullptr;
    if (g_KorFakes.allocsLeft > 0)
        --g_KorFakes.allocsLeft;
    return realloc(p, bytes);
}
