// Building types from "buildings.inf" and the mods, with their placed instances.
#pragma once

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
