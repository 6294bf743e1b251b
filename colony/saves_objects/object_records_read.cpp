// Reading one object record of a saved game into a new object of the store.
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/saves/save_hooks.h"
#include "colony/saves_objects/object_records.h"
#include "creatures/store/terrain_objects.h"

namespace {

// The values of one record; the defaults stand for the lines it lacks.
struct ObjectRecord {
    int32_t lId = 0;
    int32_t nType = 0;
    float vPos[3] = {};
    int32_t nState = 0;
    float fAltitude = 0.0f;
    float fVolume = 0.0f;  // written for information only
    float vStep[3] = {};
    float vDockB[3] = {};
    float vDockA[3] = {};
    float afAngles[3] = {};  // animation phase, pitch, yaw
    int32_t nGridRow = 0;
    int32_t nGridCol = 0;
    char szTag[64] = "";
    float vHome[3] = {};
    float afCamera[2] = {};  // camera distance, tween phase
    int32_t lDockBuildingId = 0;
    int32_t bProtected = 0;
    char szModel[128] = "";
    int32_t nDockPoint = 0;
    float fDamage = 12.0f;
    float fHitPoints = 10.0f;
    int32_t bTargeted = 0;
    int32_t bLocked = 0;
    float fCreated = 0.0f;
    int32_t lLastHitPlacement = -1;
    int32_t nLight = g_nLightIdBase;
    int32_t lTargetId = -1;
    int32_t lAmmunition = 0;
    int32_t lChildrenLeft = 0;
};

// Reads the integers of a line in turn; a value that cannot be read ends the line.
bool Ints(FILE* f, int32_t* a, int32_t* b = nullptr) { return Sf_Int(f, a) && (!b || Sf_Int(f, b)); }

void ReadP14(FILE* f, ObjectRecord& r) {
    Sf_Float(f, &r.fDamage) && Sf_Float(f, &r.fHitPoints) && Sf_Int(f, &r.bTargeted) && Sf_Int(f, &r.bLocked) &&
        Sf_Float(f, &r.fCreated) && Sf_Int(f, &r.lLastHitPlacement) && Sf_Int(f, &r.nLight) &&
        Sf_Int(f, &r.lTargetId);
}

// Reads the record's lines; false when the file ends first.
bool ReadRecord(FILE* f, ObjectRecord& r) {
    char token[512];
    for (;;) {
        if (!Sf_Word(f, token, sizeof(token))) return false;
        if (strcmp(token, "[TERRAIN_OBJECT_END]") == 0) return true;
        if (strncmp(token, "[T_O_P", 6) != 0) continue;
        const char* key = token + 6;
        if (strcmp(key, "0]") == 0) {
            Ints(f, &r.lId, &r.nType);
        } else if (strcmp(key, "1]") == 0) {
            sf_floats(f, r.vPos, 3);
        } else if (strcmp(key, "2]") == 0) {
            Sf_Int(f, &r.nState) && Sf_Float(f, &r.fAltitude) && Sf_Float(f, &r.fVolume);
        } else if (strcmp(key, "3]") == 0) {
            sf_floats(f, r.vStep, 3);
        } else if (strcmp(key, "4]") == 0) {
            sf_floats(f, r.vDockB, 3);
        } else if (strcmp(key, "5]") == 0) {
            sf_floats(f, r.vDockA, 3);
        } else if (strcmp(key, "6]") == 0) {
            sf_floats(f, r.afAngles, 3);
        } else if (strcmp(key, "7]") == 0) {
            Ints(f, &r.nGridRow, &r.nGridCol);
        } else if (strcmp(key, "8]") == 0) {
            Sf_Word(f, r.szTag, sizeof(r.szTag));
        } else if (strcmp(key, "9]") == 0) {
            sf_floats(f, r.vHome, 3);
        } else if (strcmp(key, "10]") == 0) {
            sf_floats(f, r.afCamera, 2);
        } else if (strcmp(key, "11]") == 0) {
            Ints(f, &r.lDockBuildingId, &r.bProtected);
        } else if (strcmp(key, "12]") == 0) {
            Sf_Word(f, r.szModel, sizeof(r.szModel));
        } else if (strcmp(key, "13]") == 0) {
            Ints(f, &r.nDockPoint);
        } else if (strcmp(key, "14]") == 0) {
            ReadP14(f, r);
        } else if (strcmp(key, "15]") == 0) {
            Ints(f, &r.lAmmunition, &r.lChildrenLeft);
        }
    }
}

// The type of the record: its model's first enabled type, else its index; -1 to drop.
int ChooseType(const TerrainObjects* store, const ObjectRecord& r) {
    if (r.nType < 0 || r.nType >= store->nTypes || store->ppTypes[r.nType]->bDisabled) return -1;
    for (int i = 0; i < store->nTypes; ++i) {
        const TerrainObjectType* type = store->ppTypes[i];
        if (!type->bDisabled && strcmp(type->szModel, r.szModel) == 0) return i;
    }
    return r.nType;
}

void Copy3(float* to, const float* from) { memcpy(to, from, 3 * sizeof(float)); }

// Only an index the objects' lights may use moves the counter on, so that a damaged
// index never runs the counter past what new lights can be given.
bool CountedLight(int32_t light) { return light >= g_nLightIdBase && light <= KOR_MAX_OBJECT_LIGHT; }

}  // namespace

void TerrainObjects_ReadOne(TerrainObjects* store, FILE* f) {
    if (!store || !f) return;
    ObjectRecord r;
    if (!ReadRecord(f, r)) return;
    int typeIndex = ChooseType(store, r);
    if (typeIndex < 0) return;
    const TerrainObjectType* type = store->ppTypes[typeIndex];
    if (!store->pppGrid) TerrainObjects_CreateGrid(store);
    TerrainObject* o = WP3_AppendObject(store, WP3_BucketOf(type));
    if (!o) return;
    int moving = type->nObjectType == 1;
    o->nType = typeIndex;
    o->nGridCol = r.nGridCol;
    o->fAltitude = r.fAltitude;
    o->nGridRow = r.nGridRow;
    Copy3(o->vPos, r.vPos);
    TerrainObjects_PlaceInGrid(store, o);
    o->nState = r.nState;
    o->fYaw = r.afAngles[2];
    Copy3(o->vStep, r.vStep);
    TerrainObject_UpdateMatrix(o, moving);
    if (type->nUseParticles > 0) SF_Hook_ObjectParticles(o, store, type);
    if (type->bActiveLight) o->nLight = g_nNextLightId++;
    Copy3(o->vDockA, r.vDockA);
    o->fPitch = r.afAngles[1];
    o->fYaw = r.afAngles[2];
    Copy3(o->vDockB, r.vDockB);
    Copy3(o->vHome, r.vHome);
    TerrainObject_UpdateMatrix(o, 1);
    o->lId = r.lId;
    o->fAnimPhase = r.afAngles[0];
    memcpy(o->szTag, r.szTag, sizeof(o->szTag));
    o->lDockBuildingId = r.lDockBuildingId;
    o->fCameraDistance = r.afCamera[0];
    // A docking row the type does not have would index past its list.
    o->nDockPoint = (r.nDockPoint >= 0 && r.nDockPoint < type->nDockRows) ? r.nDockPoint : 0;
    o->fTweenPhase = r.afCamera[1];
    o->bProtected = r.bProtected;
    o->fDamage = r.fDamage;
    o->bTargeted = r.bTargeted;
    o->fHitPoints = r.fHitPoints;
    o->bLocked = r.bLocked;
    o->tCreated = Sf_FloatToInt(r.fCreated);
    o->lLastHitPlacement = r.lLastHitPlacement;
    if (type->bActiveLight && o->nLight == g_nNextLightId - 1) --g_nNextLightId;
    o->nLight = r.nLight;
    if (CountedLight(r.nLight) && r.nLight >= g_nNextLightId) g_nNextLightId = r.nLight + 1;
    o->lTargetId = r.lTargetId;
    o->lAmmunition = r.lAmmunition;
    o->lChildrenLeft = r.lChildrenLeft;
    // The enemy count covers what was loaded, so that it never falls below zero when
    // these enemies die and a kill-all objective waits for them.
    if (type->bEnemy) ++g_nEnemyObjects;
}
