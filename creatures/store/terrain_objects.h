// The object store: the object types read from "terrain_objects.inf", the objects on
// the map in their four update lists, and the placement grid.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "app/models/model_set.h"

struct D3DXVECTOR3;
struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct ParticleSystem;

// Update lists, walked in this order every object tick.
#define KOR_BUCKET_STATIC 0
#define KOR_BUCKET_INSIDE 1
#define KOR_BUCKET_MOVING 2
#define KOR_BUCKET_ENEMY 3
#define KOR_BUCKETS 4

// The placement grid covers the map and this many world units beyond each edge.
#define KOR_GRID_MARGIN 60.0f
#define KOR_GRID_CELLS 100

// One row of a type's docking list; turned with the building's rotation when placed.
struct TerrainObjectDockRow {
    int32_t lBuildingId;  // building type id to dock with; -1 ends the list in the file
    int nMode;            // movement mode
    float vA[3];          // dock point A relative to the building
    float vB[3];          // dock point B relative to the building
};

// One object type; the comment names the file keyword that sets a field.
struct TerrainObjectType {
    ModelSet models;
    IDirect3DTexture8** ppTextures;       // one per frame, nTextures entries
    IDirect3DTexture8** ppNightTextures;
    float vExtent[3];                     // model box width, height, depth (6, 6, 6)
    float vCentre[3];                     // box centre relative to the object
    float fVolume;                        // product of the extents (100)
    int nObjectType;                      // [OBJECT_TYPE]: 1 moving
    char szName[128];                     // [OBJECT_NAME_START]
    char szModel[64];                     // [MODEL_NAME]: "model"
    char szTexture[64];                   // [OBJECT_TEXTURE]: "texture"
    char szSound[64];                     // [SOUND_NAME]: "sound"
    int bLoopSound;                       // [LOOP_SOUND]
    int lPrereqBuilding;                  // [PREREQUISIT_BUILDING]: -1
    int anMorale[2];                      // [PREREQUISIT_MORALE]: -10000, 10000
    int anAttraction[2];                  // [PREREQUISIT_ATTRACTION]
    int anEnvironment[2];                 // [PREREQUISIT_ENVIRONMENT]
    int nOccurrence;                      // [OBJECT_OCCURANCE]: 1
    int nPathType;                        // [PATH_TYPE]: 6-8, 10 shots; 9, 11 attackers;
                                          // 12 hunters; else roaming
    int nEnterExitColony;                 // [ENTER_EXIT_COLONY]
    float fMovingSpeed;                   // [MOVING_SPEED]: 20
    TerrainObjectDockRow* pDockRows;      // [DOCK_WITH], nDockRows entries
    int nDockRows;
    int* plMoveNearBy;                    // [MOVE_NEAR_BY] building type ids
    int nMoveNearBy;
    int bAutogenerate;                    // [ENABLE_FOR_AUTOGENERATE_MAP]: 1
    int nAppearAt;                        // [APPEAR_AT]: 0
    int nAppearAtMax;                     // [APPEAR_AT_MAX]: 50
    int nTextures;                        // [NO_TEXTURES]: 1
    float fAnimationSpeed;                // [ANIMATION_SPEED]: 20
    float fTextureAnimationSpeed;         // [TEXTURE_ANIMATION_SPEED]: 10
    int nUseParticles;                    // [USE_PARTICLES]
    int nParticlesEffect;                 // [PATICLES_EFFECT]
    int nParticles;                       // [NO_PARTICLES]: 1
    int bAutoNumParticles;                // [AUTO_NUM_PARTICLES]
    float vParticlesXYZ[3];               // [PARTICLES_XYZ]
    int bRandomParticlesPosition;         // [RANDOM_PARTICLES_POSITION]
    char szParticlesTexture[64];          // [PARTICLES_TEXTURE]: "particles_texture"
    int nDefaultParticlesTexture;         // [DEFAULT_PARTICLES_TEXTURE]
    int nParticlesTextures;               // [NUM_PARTICLES_TEXTURE]: 1
    float fAltitude;                      // [ALTITUDE]
    int nObjectsOnMap;                    // [OBJECTS_ON_MAP]: 1
    int bInsideBuilding;                  // [INSIDE_BUILDING]: list 1, never saved
    int bModelsLoaded;
    int nVariant1;                        // -1 none
    int nVariant2;                        // -1 none
    int bDisabled;                        // [DISABLE]
    float fServiceLife;                   // [SERVICE_LIFE]: 10
    int bEnemy;                           // [ENEMY]: list 3
    int bIsAlive;                         // [IS_ALIVE]: 1
    int nWeapon;                          // [WEAPON]: index into g_pWeapons
    int32_t lAmmunition;                  // [AMUNITION]
    int nChildType;                       // type named by [CHILD_OBJECT], -1 none
    int32_t lChildObjects;                // [NO_CHILD_OBJECTS]
    char szChildObject[64];               // [CHILD_OBJECT]: "NONE"
    float vWeaponPosition[3];             // [WEAPON_POSITION]
    float vChildPosition[3];              // [CHILD_POSITION]
    int nPreReqResearch;                  // [PRE_REQ_RESEARCH]: -1
    int bActiveLight;                     // [ACTIVE_LIGHT]
    float fCost;                          // [COST]
    int bRandomMae;                       // [RANDOM_MAE]
    TerrainObjectType* pNextLoaded;       // list link while the file is read; null after
};

// One object on the map, owned by the list that holds it.
struct TerrainObject {
    TerrainObject* pNext;       // next object of the same list
    int nType;                  // index into the store's types, -1 none
    float vPos[3];              // x along the columns, y up, z along the rows
    float vStep[3];             // step per update, scaled by fStepLength
    int32_t lId;                // unique id from g_lIdGenerator
    int32_t lOwnerId;           // own id; a child or shot its maker's owner; -2 building
                                // shots; -1 outer decor. Objects of one owner are not
                                // each other's targets
    float fCameraDistance;
    float* pmWorld;             // 16 floats, allocated with the object
    ParticleSystem* pParticles; // null none
    int nTexFrame;
    int tTweenStep;             // ms
    float fTweenPhase;
    int tTexFrame;              // ms
    int tSignFrame;             // ms
    int tSign2Frame;            // ms
    int nSignFrame;
    int nSign2Frame;
    int tLastUpdate;            // ms
    float fAltitude;            // height above the ground
    int bVisible;
    float fPitch;               // radians about the sideways axis; positive: nose down
    float fYaw;                 // radians about y
    int nTurnSide;              // 0 or 1
    int nRandom;                // 0..32767
    int nState;                 // behaviour state; inside a building its dock row
    float fAnimPhase;
    char szTag[64];             // "" ordinary; "d%d" a disaster's object
    float vHome[3];             // home or target point
    float vDockA[3];
    float vDockB[3];
    int nGridRow;
    int nGridCol;
    int bProtected;             // kept by area clearing unless forced
    int32_t lDockBuildingId;    // building type id it docks with, -1 none
    float fStepLength;
    int nDockPoint;             // docking row of its type
    float fDamage;              // damage a shot deals
    float fHitPoints;
    TerrainObject* pTarget;
    int32_t lTargetId;          // -1 none
    int bTargeted;
    int bLocked;                // attack lock
    int tCreated;               // g_tNow at construction
    int32_t lLastHitPlacement;  // placement serial of the building instance last hit
    int nLight;                 // device light index, -1 none
    int32_t lChildrenLeft;
    int32_t lAmmunition;
    int tLastShot;              // ms
    int tLastChild;             // ms
    int bMarked;                // marked for deletion by area clearing
};

// The store: the type table, four update lists and the placement grid (nGridCells
// rows of nGridCells cells, each null or one object; null when there is no grid).
struct TerrainObjects {
    TerrainObjectType** ppTypes;
    int nTypes;
    TerrainObject** apLists;    // KOR_BUCKETS list heads
    IDirect3DDevice8** ppDevice;
    TerrainObject*** pppGrid;
    int nGridCells;             // 100
    float fCellSize;            // 3.0
};

// Truncation toward zero as a cast would do it, with values outside int (and NaN)
// held at INT_MIN or INT_MAX so that a wild position never converts out of range.
inline int TerrainObjects_Trunc(double v) {
    if (std::isnan(v)) return INT_MIN;
    if (v <= (double)INT_MIN) return INT_MIN;
    if (v >= (double)INT_MAX) return INT_MAX;
    return (int)v;
}

// The home tile of an object inside a building: trunc((coordinate + 0.1) x 1/3).
inline int TerrainObjects_HomeTile(float coordinate) {
    return TerrainObjects_Trunc((coordinate + 0.1f) * 0.33333334f);
}

// The head of a list, null for a store without heads or a bucket out of range.
inline TerrainObject* TerrainObjects_Head(const TerrainObjects* store, int bucket) {
    if (!store || !store->apLists || bucket < 0 || bucket >= KOR_BUCKETS) return nullptr;
    return store->apLists[bucket];
}

extern TerrainObjects g_TerrainObjects;
extern int32_t g_lIdGenerator;              // the last id given to an object, sound or disaster
extern int g_nEnemyObjects;                 // enemy objects alive
extern TerrainObject* g_apDockObjects[50];  // objects placed by the last dock placement
extern int g_nNextLightId;                  // next light index for objects

// --- terrain_object.cpp: construction, lists and the world matrix ---
// The empty store: no types, four empty lists, no device, no grid, 100 cells of 3.0.
// Returns store (null stays null). The list heads are allocated here; when that fails
// apLists stays null and nothing can be appended.
TerrainObjects* TerrainObjects_Construct(TerrainObjects* store);
// Fills a freshly allocated record with the construction defaults: a new id, an
// identity matrix and four zr_rand draws (tween phase, turn side, random number,
// animation phase, in that order). Null (nothing drawn, no id used) when the matrix
// cannot be allocated or object is null.
TerrainObject* TerrainObject_Construct(TerrainObject* object);
// The list of a type: 1 inside a building, else 3 enemy, else 2 moving, else 0.
// 0 for a null type.
int WP3_BucketOf(const TerrainObjectType* type);
// Allocates, constructs and links a new object at the tail of the bucket's list.
// Null (the list unchanged) when out of memory or bucket is not 0..3.
TerrainObject* WP3_AppendObject(TerrainObjects* store, int bucket);
// Rebuilds pmWorld from vPos, fPitch and fYaw; with keepYaw 0 first draws a new yaw
// (zr_rand() mod 629 x 0.01). Nothing for a null object or matrix.
void TerrainObject_UpdateMatrix(TerrainObject* object, int keepYaw);
// The object's type, or null when object is null or its nType is not a valid index.
TerrainObjectType* TerrainObjects_TypeOf(const TerrainObjects* store, const TerrainObject* object);

// --- terrain_objects_grid.cpp: the placement grid ---
// Makes an empty grid of nGridCells x nGridCells cells sized for the current map
// ((g_nMapSize + 40) x 3 / nGridCells); nothing when one exists. 0 when out of memory
// (no grid).
int TerrainObjects_CreateGrid(TerrainObjects* store);
// Frees the grid (cells, rows, row array); nothing without one.
void TerrainObjects_FreeGrid(TerrainObjects* store);
// The grid cell of a world coordinate (x for a column, z for a row), clamped to the
// grid.
int TerrainObjects_CellOf(const TerrainObjects* store, float coordinate);
// Files an untagged object in the cell of its position, or in the first free cell of
// the 3 x 3 block around it; nothing for a null or tagged object or without a grid.
void TerrainObjects_PlaceInGrid(TerrainObjects* store, TerrainObject* object);
// Clears every cell holding the object.
void TerrainObjects_RemoveFromGrid(TerrainObjects* store, const TerrainObject* object);

// --- terrain_objects_find.cpp: look-ups (lists 0..3, head to tail) ---
TerrainObject* TerrainObjects_FindById(const TerrainObjects* store, int32_t id);
// Copies the position of the object with that id into out; (0, 0, 0) when none.
void TerrainObjects_GetPosById(const TerrainObjects* store, float* out, int32_t id);
// Objects whose type's model is exactly model; 0 when no type has that model.
int TerrainObjects_CountByModel(const TerrainObjects* store, const char* model);
// 1 when an enabled type has exactly that model, else 0.
int TerrainObjects_HasModel(const TerrainObjects* store, const char* model);
// Enemies of list 3 not yet targeted within 60 units of the point.
int TerrainObjects_CountEnemiesNear(const TerrainObjects* store, float x, float y, float z);
// The enemy objects of every list (objects whose type is ENEMY).
int TerrainObjects_CountEnemies(const TerrainObjects* store);

// --- terrain_objects_delete.cpp: every way of removing objects ---
// Removes one object: target links to it cleared, its grid cells cleared, the enemy
// count lowered for an enemy, then released and freed. Nothing when it is in no list.
void TerrainObjects_Delete(TerrainObjects* store, TerrainObject* object);
void TerrainObjects_DeleteById(TerrainObjects* store, int32_t id);
// Removes the inside-building objects of list 1 whose home tile is (row, col).
void TerrainObjects_DeleteInsideBuildingAt(TerrainObjects* store, int row, int col);
// The same, only for those whose home layer is layer.
void TerrainObjects_DeleteInsideBuildingAtOn(TerrainObjects* store, int layer, int row, int col);
// Removes the small static objects within 6.3 units (horizontally) of a tile centre of
// the rectangle; protected ones only when force is set. Nothing for rows or cols < 1.
void TerrainObjects_DeleteInArea(TerrainObjects* store, int row, int col, int rows, int cols, int force);
// Removes every object whose bMarked is set.
void TerrainObjects_DeleteMarked(TerrainObjects* store);
// Frees the grid, sets the enemy count to 0 and frees every object (at most 30000 a
// list; the heads end null).
void TerrainObjects_DeleteAll(TerrainObjects* store);
// Clears every link to the object as a target (pTarget, bLocked, lTargetId).
void TerrainObjects_ClearTarget(TerrainObjects* store, const TerrainObject* object);

// --- terrain_objects_walk.cpp: the walks the frame drives ---
// Updates the lists 0, 1, 2, 3 in order.
void TerrainObjects_ForEachBucket(TerrainObjects* store, IDirect3DDevice8** ppDevice);
// Draws the particles of every object whose type uses particles.
void TerrainObjects_ForEachParticles(TerrainObjects* store);
// Advances the particles of every object whose type uses particles.
void TerrainObjects_ForEachTypeParticles(TerrainObjects* store);

// --- terrain_objects_release.cpp: device objects and the end of the store ---
// Releases every type's buffers and textures, logs "TO.del. :%d" and forgets the device.
void TerrainObjects_DeleteDeviceObjects(TerrainObjects* store);
// Releases every type's models and textures and marks them not loaded.
void TerrainObjects_ReleaseAllTypes(TerrainObjects* store);
// Releases the vertex and index buffers of the type's model set and zeroes its counts.
void ReleaseTypeObjects(TerrainObjectType* type);
// Releases and frees the type's day, night and sign frame textures.
void ReleaseTypeArrays(TerrainObjectType* type);
// Frees the store at exit: grid, device objects, the types' arrays, the type table
// and every object (at most 10000 a list), with its lines in "exit.log".
void TerrainObjects_Destroy(TerrainObjects* store);
// Appends text as it stands to "exit.log" (after making the game folder current).
void ExitLog(const char* text);

// --- terrain_object_fields.cpp: field accessors and vector helpers ---
// Vectors are copied component by component; a null object reads as zero and ignores
// writes.
void TerrainObject_SetPos(TerrainObject* o, const float* v);
float* TerrainObject_GetPos(TerrainObject* o, float* out);
void TerrainObject_SetP3(TerrainObject* o, const float* v);
float* TerrainObject_GetP3(TerrainObject* o, float* out);
int TerrainObject_GetType(const TerrainObject* o);
void TerrainObject_SetTimer54(TerrainObject* o, int t);
int TerrainObject_GetTimer54(const TerrainObject* o);
void TerrainObject_SetP2b(TerrainObject* o, float v);
float TerrainObject_GetP2b(const TerrainObject* o);
int TerrainObject_GetUnk5C(const TerrainObject* o);
void TerrainObject_SetP6b(TerrainObject* o, float v);
float TerrainObject_GetP6b(const TerrainObject* o);
void TerrainObject_SetRotY(TerrainObject* o, float v);
float TerrainObject_GetRotY(const TerrainObject* o);
void TerrainObject_SetUnk68(TerrainObject* o, int v);
int TerrainObject_GetUnk68(const TerrainObject* o);
int TerrainObject_GetUnk6C(const TerrainObject* o);
void TerrainObject_SetP2a(TerrainObject* o, int v);
int TerrainObject_GetP2a(const TerrainObject* o);
void TerrainObject_SetP9(TerrainObject* o, const float* v);
float* TerrainObject_GetP9(TerrainObject* o, float* out);
void TerrainObject_SetP5(TerrainObject* o, const float* v);
float* TerrainObject_GetP5(TerrainObject* o, float* out);
void TerrainObject_SetP4(TerrainObject* o, const float* v);
float* TerrainObject_GetP4(TerrainObject* o, float* out);
int32_t TerrainObject_GetId(const TerrainObject* o);
void TerrainObject_SetP6a(TerrainObject* o, float v);
float TerrainObject_GetP6a(const TerrainObject* o);
char* TerrainObject_GetP8(TerrainObject* o);
int TerrainObject_GetGridRow(const TerrainObject* o);
int TerrainObject_GetGridCol(const TerrainObject* o);
float TerrainObject_GetP10a(const TerrainObject* o);
void TerrainObject_SetP11a(TerrainObject* o, int32_t v);
int32_t TerrainObject_GetP11a(const TerrainObject* o);
void TerrainObject_SetP13(TerrainObject* o, int v);
int TerrainObject_GetP13(const TerrainObject* o);
float TerrainObject_GetP14a(const TerrainObject* o);
void TerrainObject_SetUnkEC(TerrainObject* o, float v);
float TerrainObject_GetUnkEC(const TerrainObject* o);
void TerrainObject_SetUnkFC(TerrainObject* o, TerrainObject* target);
TerrainObject* TerrainObject_GetUnkFC(const TerrainObject* o);
void TerrainObject_SetP14d(TerrainObject* o, int v);
int TerrainObject_GetP14d(const TerrainObject* o);
int TerrainObject_GetP14e(const TerrainObject* o);
int32_t TerrainObject_GetP14f(const TerrainObject* o);
int TerrainObject_GetP14g(const TerrainObject* o);
void TerrainObject_SetP15a(TerrainObject* o, int32_t v);
int32_t TerrainObject_GetP15a(const TerrainObject* o);
// Each writes its result into out and returns out.
D3DXVECTOR3* D3DXVECTOR3_Construct(D3DXVECTOR3* out, float x, float y, float z);
D3DXVECTOR3* D3DXVECTOR3_Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVECTOR3_Sub(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVECTOR3_Mul(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s);
// Each component times 1 / s.
D3DXVECTOR3* D3DXVECTOR3_Div(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s);
D3DXVECTOR3* D3DXVECTOR3_ScalarMul(D3DXVECTOR3* out, float s, const D3DXVECTOR3* v);
D3DXVECTOR3* D3DXVECTOR3_Self(D3DXVECTOR3* v);
float D3DXVec3Length(const D3DXVECTOR3* v);

// --- terrain_objects_treasure.cpp ---
// Puts the treasure objects on the floor of their tiles (found) or under it (buried)
// after the terrain heights changed. Nothing for a null store.
void TerrainObjects_UpdateTreasureHeights(TerrainObjects* store);

// --- terrain_objects_variants.cpp ---
// Changes objects to the variants of their types that the colony's prerequisites
// allow (random 1: also at random); returns the number of objects changed, 0 for a
// null store.
int TerrainObjects_UpdateVariants(TerrainObjects* store, int random);
// Lets a test program answer TerrainObjects_UpdateVariants in its place; null: the
// built behaviour.
void TerrainObjects_SetVariantsHook(int (*hook)(TerrainObjects* store, int random));
