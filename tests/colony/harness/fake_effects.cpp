// Recording stand-ins for the effects, the sound calls and a tile's saved values, and
// the tube layers' allocator that runs out of memory when a test says so.
#include <cstdint>
#include <cstdlib>

#include "app/sound/sound_manager.h"
#include "colony/harness/fake_services.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_file.h"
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

// A tile's values as the upper layer's block carries them: the instance fields the
// tests look at, in a line of their own.
int SaveFile_WriteTileFields(FILE* f, const MapTile* t) {
    if (!f || !t)
        return 0;
    return fprintf(f, "%d %d %d %d %f %d %d %d %d", t->bOrigin, (int)t->lBuildingId, (int)t->lPlacementId,
                   t->nHeight, (double)t->fPlacedDay, t->nBuildPhase, (int)t->lGroupId, t->nRotation, t->bWorking);
}

int SaveFile_ReadTileFields(FILE* f, MapTile* t) {
    int origin, id, placement, height, phase, group, rotation, working;
    float day;
    if (!f || !t ||
        fscanf(f, "%d %d %d %d %f %d %d %d %d", &origin, &id, &placement, &height, &day, &phase, &group, &rotation,
               &working) != 9)
        return 0;
    t->bOrigin = origin;
    t->lBuildingId = id;
    t->lPlacementId = placement;
    t->nHeight = height;
    t->fPlacedDay = day;
    t->nBuildPhase = phase;
    t->lGroupId = group;
    t->nRotation = rotation;
    t->bWorking = working;
    return 1;
}

void* KorLayer_Realloc(void* p, size_t bytes) {
    if (g_KorFakes.allocsLeft == 0)
        return nullptr;
    if (g_KorFakes.allocsLeft > 0)
        --g_KorFakes.allocsLeft;
    return realloc(p, bytes);
}
