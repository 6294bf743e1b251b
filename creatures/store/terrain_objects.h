// The object store: the object types read from "terrain_objects.inf", the objects on
// the map in their four update lists, and the placement grid.
#pragma once

#include <cstdint>

#include "app/models/model_set.h"

struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct ParticleSystem;

// Update lists, walked in this order every object tick.
#define KOR_BUCKET_STATIC 0
#define KOR_BUCKET_INSIDE 1
#define KOR_BUCKET_MOVING 2
#define KOR_BUCKET_ENEMY 3
#define KOR_BUCKETS 4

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

extern TerrainObjects g_TerrainObjects;
extern int32_t g_lIdGenerator;              // the last id given to an object, sound or disaster
extern int g_nEnemyObjects;                 // enemy objects alive
extern TerrainObject* g_apDockObjects[50];  // objects placed by the last dock placement
extern int g_nNextLightId;                  // next light index for objects
