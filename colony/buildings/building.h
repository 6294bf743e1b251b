// Building types from "buildings.inf" and the mods, with their placed instances.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/models/model_set.h"
#include "colony/text/modifier.h"

struct IDirect3DTexture8;

// One placed instance: the origin tile of the building on its layer.
struct BuildingPosition {
    int nCol;
    int nRow;
    int nLayer;  // 0 ground, 1 upper tube layer
};

// One building type; the comment names the file keyword that sets a field. The
// record owns its arrays, strings and modifiers; each count is 0 when its array is null.
struct Building {
    ModelSet models;
    IDirect3DTexture8* pTexture;        // main texture
    IDirect3DTexture8** ppNightFrames;  // night-light frames
    uint16_t nNightFrames;
    BuildingPosition* pPositions;       // placed instances
    int nPlaced;
    int nPosCapacity;                   // entries allocated in pPositions; meaningless when it is null
    int nActive;                        // working instances
    float fSizeX;                       // footprint width in world units (3.0)
    float fHeight;                      // 1.6
    float fSizeZ;                       // footprint depth (3.0)
    char szName[128];                   // [OBJECT_NAME]
    char szModel[128];                  // [MODEL_NAME]
    float fCost;                        // current cost
    float fBaseCost;                    // [COST] as read
    float fCostPercent;
    float fCostModifier;
    int32_t lBuildDays;                 // current build time in days
    int32_t lBaseBuildDays;             // [BUILD_TIME]
    float fBuildDaysPercent;
    int32_t lBuildDaysModifier;
    int32_t lServiceLife;               // current service life in years
    int32_t lBaseServiceLife;           // [SERVICE_LIFE]
    float fServiceLifePercent;
    int32_t lServiceLifeModifier;
    float fDemolishBefore;              // [COST_DEMOLISH_BEFORE]
    float fDemolishAfter;               // [COST_DEMOLISH_AFTER]
    float fDemolishPenaltyCost;         // [DEMOLISH_PENALTY_COST]
    int32_t lDemolishPenaltyMorale;     // [DEMOLISH_PENALTY_MORALE]
    int32_t lDemolishPenaltyAttraction; // [DEMOLISH_PENALTY_ATTRACTION]
    int32_t lDemolishPenaltyEnvironment;// [DEMOLISH_PENALTY_ENVIRONMENT]
    uint8_t bAutomap;                   // [ENABLE_FOR_AUTOMAP]
    uint8_t bPlayerBuildable;           // [PLAYER_BUILDABLE]: 1
    uint8_t bBuildOver;                 // [ABILITY_TO_BUILD_OVER]
    uint8_t bTerraform;                 // [ABILITY_TO_TERRAFORM]
    int32_t lReqMonths;                 // [PRE_REQ_ELASPED_MONTHS]
    int32_t lReqPopulation;             // [PRE_REQ_POPULATION]
    char szReqResearch[64];             // [PRE_REQ_RESEARCH_TYPE]: "NONE"
    int32_t* plReqBuildings;            // [PRE_REQ_BUILDINGS] type ids
    int nReqBuildings;
    int32_t lNeedPeople;                // [RESOURCE_REQ_PEOPLE]
    int32_t lNeedPower;                 // [RESOURCE_REQ_ELECTRICITY]
    int32_t lNeedWater;                 // [RESOURCE_REQ_WATER]
    int32_t lNeedOxygen;                // [RESOURCE_REQ_OXYGEN]
    int32_t* plPersonnel;               // [PERSONEL_PRODUCED], per personnel type
    int nPersonnel;
    int* pnDisasterMods;                // [DISASTERS_MODIFIER], per disaster type
    int nDisasterMods;
    int32_t lEffectMorale;              // [EFFECT_MORALE]
    int32_t lEffectAttraction;          // [EFFECT_ATTRACTION]
    int32_t lEffectEnvironment;         // [EFFECT_ENVIRONMENT]
    Modifier* pModifiers;               // [MODIFIERS]
    int nModifiers;
    int32_t lId;                        // [ID]: -1
    int bModelsLoaded;
    int nGroup;                         // [GROUP]: category
    int nPriority;                      // [RESOURCE_REQ_PRIORITY]: 1
    char szFunction[64];                // [FUNCTION_CODE]: "NONE"
    char* pszDescription;
    char** ppszInfoTexts;
    int nInfoTexts;
    int bAvailable;                     // known to be buildable
    IDirect3DTexture8* pPicture;        // panel picture
    int nWeapon;                        // [WEAPON]: index into g_pWeapons
    int bArmed;                         // the type fires
    int bEnemy;                         // [ENEMY]
    int bEnemyTarget;                   // [TARGET_FOR_ENEMIES]
    char szChildObject[64];             // [CHILD_OBJECT]: "NONE"
    float vChildStart[3];               // [CHILD_START]
    float vChildEnd[3];                 // [CHILD_END]
    int bWalkThrough;                   // [WALK_THROUGH]
};

extern Building** g_ppBuildings;  // the types, file order then the mods' additions
extern int g_nBuildings;

struct KorTok;

#define KOR_MAX_MOD_BUILDINGS 64  // types the mods may add, all mods together

// --- building_record.cpp ---
// The defaults of a new type: sizes 3.0 x 1.6 x 3.0, buildable by the player, id -1,
// priority 1, research, function and child object "NONE", everything else 0 or null.
void Building_Init(Building* b);
// Frees a record made by the loader with what it owns of the loader's (prerequisites,
// personnel, disaster values, modifiers, description, info texts); null is ignored.
// The models and textures are the renderer's and must be released first.
void Building_Free(Building* b);
// Frees every type and the table (as Building_Free) and empties it.
void BuildingTypes_Free(void);
// The type at that table index; null for an index outside the table or an empty slot.
Building* Building_Type(int index);

// --- building_load.cpp ---
// Loads "buildings.inf" and every enabled mod's "buildings.add.txt", then each type's
// description and info texts from "building_desc". A missing "buildings.inf" is told
// in a message box and leaves no types. Types loaded earlier are freed first.
void CMyD3DApplication_LoadBuildingTypes(void);

// --- building_parse.cpp ---
// Reads one building file to its "[END]" (or its end), appending a record at each
// "[OBJECT_START]"; keys before the file's first record are passed over. modMode is
// kept for the callers' sake: every file changes only the records it starts, those
// from firstNew on. Always 0.
int LoadBuildingTypes_Parse(KorTok* file, int modMode, int firstNew);

// --- kor_buildings.cpp: the types the mods add ---
// Clears the list of added types, the skipped count and the skip log.
void KorBuildings_Begin(void);
// Checks the records from firstNew to the end of the table, read from the mod file at
// path: records without an id or a plain model name, past the 64th added type, or whose
// id or model name (ASCII case ignored) a type before them holds, are freed and logged
// as skipped; the rest close up behind the types before them and join the added list.
void KorBuildings_Added(int firstNew, const char* path);
// Writes the added and skipped types into "launch.log" when nFiles is at least 1.
void KorBuildings_End(int nFiles);
// Name of the mod that added the type at that table index; null for a type of
// "buildings.inf" or an index out of range.
const char* KorBuildings_Mod(int index);
// The panel picture's file name: "desc_p_<model>.bmp" for a type a mod added, else
// "desc_p_<index>.bmp", cut to size. Returns buf (nothing for null or size 0).
char* KorBuildings_PictureName(int index, char* buf, size_t size);
// Number of added types, and the table index of the i-th (-1 out of range).
int KorBuildings_Count(void);
int KorBuildings_Index(int i);

// --- building_text.cpp ---
// Breaks text into lines of about 55 columns in place: a blank at column 55 or more,
// or the last blank before a word that reaches it, becomes a line break; a word longer
// than a line stays whole. Null is ignored.
void KorBuildings_WrapDesc(char* text);
// The money format: amount + 0.5 truncated, "-" for a negative amount, "$", commas
// between groups of three digits ("$1,234,567"); at most 39 characters, cut to size.
// Returns buf.
char* money(float amount, char* buf, size_t size);

// --- building_footprint.cpp ---
// The tiles a type covers from its origin tile when turned by rotation quarter turns:
// trunc(size x 0.33333334 + 0.1) rows and columns, fSizeZ along the rows and fSizeX
// along the columns for an even rotation, the other way round for an odd one. Both
// are 0 for a null type and never below 0.
void Building_Footprint(const Building* b, int rotation, int* rows, int* cols);
