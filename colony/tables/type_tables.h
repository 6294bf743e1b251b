// The game's type tables: personnel, disasters, research, goods and treasures,
// weapons and player characters. Each table is an array and a count.
#pragma once

#include <cstdint>

#include "colony/text/modifier.h"

struct IDirect3DTexture8;
struct DisasterList;

struct PersonnelType {
    int32_t lCount;              // people of this kind in the colony
    char szName[128];
    char* pszDescription;        // null when none
    IDirect3DTexture8* pPicture; // "%s.bmp" with the name
};

struct DisasterType {
    float fDuration;             // 16000 at load
    char szName[128];            // named by buildings' [DISASTERS_MODIFIER]
    char szCode[32];             // "d2", "d9" ...
};

struct ResearchType {
    char szName[64];
    int nId;                     // names "x_r%d_p.bmp" and the description
    IDirect3DTexture8* pPicture;
    float fCost;
    int32_t* plReqBuildings;     // type ids that must be working first (at most 100)
    int nReqBuildings;
    Modifier* pModifiers;        // applied when bought
    int nModifiers;
    char* pszDescription;
    int nState;                  // -1 locked, 0 available, 1 bought
};

// Goods and treasures alike.
struct ColonyGoods {
    char szName[64];
    float fStock;
    float fBasePrice;            // buyer 0's base price
    float fBasePrice1, fBasePrice2;
    float afPrice[3];            // current price at each buyer
    float fPricePercent, fPriceModifier;
    float afSold[3];             // amount sold to each buyer
    float fExtraction, fExtractionPercent;
    int bFromDeposits;           // 1 mined from the tiles' deposits, 0 made
    uint8_t bListed;             // shown in the production list
    char szKey[67];              // treasures: the key written into MapTile.szTreasure
};

struct WeaponType {
    char szName[128];            // "-1" until read
    float fRate;                 // shots per second (10)
    float fDamage;               // per shot (12)
    float fShotCost;
    int32_t lStock;
    float fGrowth, fGrowthPercent;
};

#define KOR_SKILLS 5  // charm, smarts, compassion, strength, leadership

struct CharacterType {
    IDirect3DTexture8* pPicture; // "character_pic_%d.bmp"
    int nId;                     // -1 until read
    char szTitle[128];
    char* pszDescription;
    int32_t lSkillPoints;
    int anLevel[KOR_SKILLS];     // start levels
    int anCost[KOR_SKILLS];      // cost of the next level
    Modifier* apModifiers[KOR_SKILLS];
    int anModifiers[KOR_SKILLS];
};

extern Modifier* g_pEffects;
extern int g_nEffects;
extern PersonnelType* g_pPersonnel;
extern int g_nPersonnelTypes;
extern ResearchType* g_pResearch;
extern int g_nResearch;
extern WeaponType* g_pWeapons;
extern int g_nWeapons;
extern CharacterType* g_pCharacters;
extern int g_nCharacters;

// --- type_tables.cpp: the tables and their loading ---
// Loads the tables of the game folder in order: effects, personnel, disasters,
// research (with descriptions), goods, treasures, weapons, personnel descriptions,
// characters (with descriptions). Mods may replace every file. A missing file leaves
// its table empty. Tables loaded earlier are freed first. The emulated current
// directory is the game folder afterwards.
void LoadTypeTables(void);
// Frees every table (and its records' lists and descriptions) and empties it; the
// pictures are the device objects' and must be released before.
void TypeTables_Free(void);

// --- load_disasters.cpp ---
// Loads "disasters.inf" into the list's types (its earlier types are freed first;
// the running disasters are left alone). 0 when the file is missing (no types), else 1.
int DisasterList_Load(DisasterList* list);
// Frees the list's types and empties them.
void DisasterList_FreeTypes(DisasterList* list);
