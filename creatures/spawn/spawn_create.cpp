// Creating objects on a tile, building remains and disaster objects, with their
// first behaviour state, sounds, particles and light.
#include <cstdio>
#include <cstring>

#include "colony/services/app_services.h"
#include "colony/services/game_services.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/spawn_local.h"
#include "seafloor/map/map_tile.h"

namespace {

// The creators here share one path: Spawn_NewObject appends an object of the matching type and
// counts it if it is an enemy, the creator sets its position and matrix, and Spawn_SetUp adds
// particles, light and supplies. Position has to come before any sound, because sounds are played
// at vPos. A failed look-up or append ends a creator before it changes anything else.
const GUID kNoAlgorithm = {};

// Path types whose new objects take their damage from the weapon table in
// TerrainObjects_AddObjectAt.
bool IsShot(const TerrainObjectType* type) {
    int p = type->nPathType;
    return p == 6 || p == 7 || p == 8 || p == 10;
}

// With a map size of 100, 120 becomes 99 and -4 becomes 0. With size 0 an input of 0 or more gives
// -1, which TileLevel turns into level 0.
int ClampToMap(int v) { return v < 0 ? 0 : (v >= g_nMapSize ? g_nMapSize - 1 : v); }

// The level of a tile already clamped to the map; 0 without a map.
int TileLevel(int row, int col) {
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) return 0;
    return g_ppMapRows[row][col].nHeight;
}

float ExtentVolume(const TerrainObjectType* type) {
    return type->vExtent[0] * type->vExtent[1] * type->vExtent[2];
}

}  // namespace

// The scan follows table order, so the lowest enabled index wins when types share a model. A
// failed append ends the search instead of trying a later match, and typeOut is written only on
// success.
TerrainObject* Spawn_NewObject(TerrainObjects* store, const char* model, TerrainObjectType** typeOut) {
    if (!store || !model) return nullptr;
    for (int i = 0; i < store->nTypes; ++i) {
        TerrainObjectType* type = store->ppTypes[i];
        if (type->bDisabled || !KorText_SameNoCase(type->szModel, model)) continue;
        TerrainObject* object = WP3_AppendObject(store, WP3_BucketOf(type));
        if (!object) return nullptr;
        object->nType = i;
        if (type->bEnemy) ++g_nEnemyObjects;
        *typeOut = type;
        return object;
    }
    return nullptr;
}

// TerrainObjects_ChangeType does not come through here, so an object that changes type keeps its
// light number, ammunition and remaining children.
void Spawn_SetUp(TerrainObjects* store, TerrainObject* object, const TerrainObjectType* type) {
    if (type->nUseParticles > 0) TerrainObject_CreateParticles(object, store->ppDevice, type);
    if (type->bActiveLight) object->nLight = g_nNextLightId++;
    object->lAmmunition = type->lAmmunition;
    object->lChildrenLeft = type->lChildObjects;
}

void Spawn_PlayOnce(const char* file, const float* at, int distanceClass, int32_t ownerId) {
    KorApp_PlaySoundEffect3D(file, at[0], at[1], at[2], distanceClass, ownerId, 0, 16, kNoAlgorithm, 1);
}

int Spawn_TileOf(float coordinate) { return TerrainObjects_Trunc(coordinate / 3.0f); }

// Later tests override earlier ones: an enemy with dock rows ends at 20, and path type 12 ends at
// 40 even for an enemy. Dock objects are not passed through here, because their nState holds the
// dock row.
void WP3_SetMoveCount(TerrainObject* object, const TerrainObjectType* type) {
    if (!object || !type) return;
    if (type->nMoveNearBy > 0 || type->nDockRows > 0) object->nState = 1;
    if (type->nPathType == 9) object->nState = 20;
    if (type->bEnemy) object->nState = 20;
    if (type->nPathType == 11) object->nState = 20;
    if (type->nPathType == 12) object->nState = 40;
}

void PlayTypeSoundV(TerrainObject* object, const TerrainObjectType* type, float volume) {
    if (!object || !type) return;
    char file[80];
    snprintf(file, sizeof(file), "%s.wav", type->szSound);
    float at[3] = {object->vPos[0], object->vPos[1], object->vPos[2]};
    // Extents of 4 x 4 x 4 give 64 and class 1. Extents of 2 x 2 x 3 give 12, so class 2 in the
    // open but class 3 inside a building, where the sound also moves to the type's centre.
    int distanceClass = volume > 60.0f ? 1 : 2;
    if (type->bInsideBuilding && volume <= 16.0f) {
        for (int i = 0; i < 3; ++i) at[i] += type->vCentre[i];
        distanceClass = 3;
    }
    KorApp_PlaySoundEffect3D(file, at[0], at[1], at[2], distanceClass, object->lId, 1, 16, kNoAlgorithm, 1);
}

void WP3_PlayLoopSound(TerrainObject* object, const TerrainObjectType* type) {
    if (type) PlayTypeSoundV(object, type, ExtentVolume(type));
}

TerrainObject* TerrainObjects_AddObjectAt(TerrainObjects* store, int row, int col, const char* model, int sound,
                                          int bProtected) {
    TerrainObjectType* type = nullptr;
    TerrainObject* object = Spawn_NewObject(store, model, &type);
    if (!object) return nullptr;
    object->bProtected = bProtected;
    object->fAltitude = type->fAltitude;
    object->fYaw = 0.0f;
    object->fPitch = 0.0f;
    col = ClampToMap(col);
    row = ClampToMap(row);
    // Tiles are 3 units wide, so column 4 gives 4 * 3 + 1.5 = 13.5, the middle of the tile.
    object->vPos[0] = (float)col * 3.0f + 1.5f;
    object->vPos[1] = type->fAltitude + (float)TileLevel(row, col) * KOR_LEVEL_HEIGHT;
    object->vPos[2] = (float)row * 3.0f + 1.5f;
    TerrainObject_UpdateMatrix(object, 1);
    WP3_SetMoveCount(object, type);
    if (IsShot(type)) {
        for (int i = 0; i < g_nWeapons && g_pWeapons; ++i) {
            // Letter case must match here, and the first weapon of that name supplies the damage.
            // Without a match fDamage stays as it was.
            if (strcmp(g_pWeapons[i].szName, model) != 0) continue;
            object->fDamage = g_pWeapons[i].fDamage;
            break;
        }
    }
    Spawn_SetUp(store, object, type);
    if (type->bLoopSound) {
        WP3_PlayLoopSound(object, type);
    } else if (sound) {
        char file[80];
        snprintf(file, sizeof(file), "%s.wav", type->szSound);
        Spawn_PlayOnce(file, object->vPos, 1, object->lId);
    }
    return object;
}

void TerrainObjects_AddDemolished(TerrainObjects* store, float x, float z) {
    TerrainObjectType* type = nullptr;
    TerrainObject* object = Spawn_NewObject(store, "demolished", &type);
    if (!object) return;
    object->fAltitude = 0.05f;
    // The half tile rounds to the nearest tile corner: x = 11.9 gives 3.97 + 0.5 and so column 4,
    // where plain truncation would take the level of column 3.
    int col = ClampToMap(TerrainObjects_Trunc(x / 3.0f + 0.5f));
    int row = ClampToMap(TerrainObjects_Trunc(z / 3.0f + 0.5f));
    object->vPos[0] = x + 1.5f;
    object->vPos[1] = (float)TileLevel(row, col) * KOR_LEVEL_HEIGHT + 0.05f;
    object->vPos[2] = z + 1.5f;
    TerrainObject_UpdateMatrix(object, 0);
    Spawn_SetUp(store, object, type);
    if (type->bLoopSound) WP3_PlayLoopSound(object, type);
}

int32_t TerrainObjects_AddDisaster(TerrainObjects* store, float x, float y, float z, int n) {
    if (n <= 0) return -1;
    char model[32];
    snprintf(model, sizeof(model), "disaster_%d", n);
    TerrainObjectType* type = nullptr;
    TerrainObject* object = Spawn_NewObject(store, model, &type);
    if (!object) return -1;
    // A tag that is not empty also passes InCone at any angle, so the view cone never hides a
    // disaster.
    snprintf(object->szTag, sizeof(object->szTag), "d%d", n);
    object->fAltitude = type->fAltitude;
    object->fYaw = 0.0f;
    object->fPitch = 0.0f;
    object->vPos[0] = x;
    object->vPos[1] = y;
    object->vPos[2] = z;
    TerrainObject_UpdateMatrix(object, 1);
    Spawn_SetUp(store, object, type);
    // The distance class follows the type's own fVolume here, not the product of its extents.
    if (type->bLoopSound) PlayTypeSoundV(object, type, type->fVolume);
    WP3_SetMoveCount(object, type);
    return object->lId;
}

// Reads the object's position, so it has to run before the object is deleted or parked. The second
// effect scales with the third extent: 6 gives 2.
void DestroyEffects(TerrainObjects* store, const TerrainObject* object, int typeIndex) {
    if (!store || !object || typeIndex < 0 || typeIndex >= store->nTypes) return;
    const TerrainObjectType* type = store->ppTypes[typeIndex];
    const float* p = object->vPos;
    Game_SpawnEffect(2, TerrainObjects_Trunc(type->fVolume), 0xFFFFFFFFu, p[0], p[1], p[2], 1.0f);
    Game_SpawnEffect(10, 1, 0xFFFFFFFFu, p[0], p[1], p[2], type->vExtent[2] / 3.0f);
}
