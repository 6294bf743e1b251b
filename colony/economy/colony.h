// The colony's economy record, its figures, loans and the money.
#pragma once

#include <cstdint>

#include "colony/tables/type_tables.h"

// Totals of one building category.
struct CategoryEffect {
    float fMorale;
    float fAttraction;
    float fEnvironment;
};

// The economy record; amounts are money per month, levels 0..1 (0.7 by default).
struct Colony {
    float fPrisonExpense;
    float fMilitaryExpense;
    float fPrisonLevel;
    float fMilitaryLevel;
    float fPrisonIncome;
    float fMilitaryIncome;
    int32_t lPrisoners;
    int32_t lPrisonersBase;
    float fPrisonersPercent;      // as a fraction
    int32_t lMaxPrisoners;
    int32_t lMaxPrisonersBase;
    float fMaxPrisonersPercent;
    float fMaintenanceExpense;
    float fMaintenanceLevel;
    float fFireExpense;
    float fFireLevel;
    float fUnemploymentExpense;
    float fUnemploymentLevel;
    float fResearchExpense;
    float fResearchLevel;
    float fTaxExpense;
    float fAdsExpense;
    float fAdsLevel;
    float fResidentIncome;
    float fEcologyExpense;
    float fEcologyLevel;
    float fTotalExpenses;
    float fManufacturing;         // market income from made goods this month
    float fMining;                // market income from mined goods this month
    float fNuclearExpense;
    float fNuclearLevel;
    int32_t lTourists;
    int32_t lTouristsBase;
    float fTouristsPercent;
    float fPublicTransExpense;
    float fPublicTransRate;
    float fResearchIncome;
    float fSeaTransExpense;
    float fSeaTransRate;
    int nTourismBuildings;        // working buildings of groups 16 to 19
    float fTourismIncome;
    int nGoods;
    ColonyGoods* pGoods;          // "resource_type.txt"
    int nTreasures;
    ColonyGoods* pTreasures;      // "treasure_type.inf"
    float fStorageCapacity;
    float fStorageUsed;
    int bAutoSell;
    CategoryEffect aCategory1to4[4];  // operations, utilities, production, environment
    int nEnvironmentBuildings;
    CategoryEffect aCategory5to9[5];  // tourism, security, landfill, landmark, colony
    float fSummarySkill;          // the mission summary
    int32_t lSummaryBuildings;
    int32_t lSummaryPopulation;
    float fSummaryMorale;
    float fSummaryAttraction;
    float fSummaryEnvironment;
    float fSummaryIncome;
    float fSummaryRemaining;
    int32_t lSummaryElapsed;      // months
    int nSummaryRating;           // 1 gold, 2 silver, 3 bronze
    float fSummaryScore;
    float fKillScore;             // score from destroyed enemies
};

// The colony's figures; supplies left at 0 or less are a shortage.
struct ColonyStats {
    float fMorale, fAttraction, fEnvironment;
    int32_t lPopulation, lPower, lWater, lOxygen;
    int32_t lTotalPopulation;
    float fDataBasic0;            // 1,000,000 at a new game; saved, never read
    float fBaseMorale, fBaseAttraction, fBaseEnvironment;
    int32_t lPeopleBalance, lPowerBalance, lWaterBalance, lOxygenBalance;
    int32_t lPeopleLeft, lPowerLeft, lWaterLeft, lOxygenLeft;
    int32_t lPeopleNeed, lPowerNeed, lWaterNeed, lOxygenNeed;
};

// One loan slot; slots 0..2 are the player's loans, 3 the offer being edited.
struct Loan {
    float fAmount;
    float fRate;        // yearly
    float fMaxAmount;
    float fPayoffDay;   // game day
    float fDue;
    float fMonthly;
    float fMonths;
    int bActive;
};

#define KOR_LOAN_SLOTS 4

extern Colony g_Colony;
extern ColonyStats g_ColonyStats;
extern Loan* g_pLoans;                  // KOR_LOAN_SLOTS records
extern float g_fColonyDataPercent[8];   // 1 morale, 2 attraction, 3 environment
extern float g_fMoney;                  // the colony's money
extern float g_fToday;                  // game day; 30-day months, 360-day years
extern float g_fDayLength;              // milliseconds a game day

#define KOR_CATEGORIES 9  // operations, utilities, production, environment, tourism,
                          // security, landfill, landmark, colony
#define KOR_LEVEL_DEFAULT 0.7f
#define KOR_WEAPON_STOCK_MAX 10000000

struct CMyD3DApplication;

// --- colony_record.cpp: construction, reset, loans and categories ---
// Clears the whole record and sets the nine spending levels to 0.7. Null: nothing.
void Colony_Construct(Colony* c);
// The new game's reset: every figure, expense, income, count, category and summary
// field is 0 and the levels 0.7; the transport rates are 0 ("original") or 0.7
// ("fixed"). bAutoSell and the goods and treasure tables stay; each of their records
// gets its base prices as prices, and stock, sold amounts, modifiers and its listed
// flag cleared. Null: nothing.
void Colony_Reset(Colony* c);
// A fresh loan slot: 50000 offered at 0.12 a year, at most 200000, over 60 months,
// nothing due, not active. Null: nothing.
void Loan_Reset(Loan* loan);
// The name of category 0..8 ("operations" ... "colony"); null out of range.
const char* Colony_CategoryName(int category);
// The totals of category 0..8 of the record; null out of range or for a null record.
CategoryEffect* Colony_Category(Colony* c, int category);
// The category of a building group: 0..8, or -1 for the groups that have none.
int Colony_GroupCategory(int group);

// --- colony_budget.cpp ---
// Recomputes g_Colony's expense lines, the transport rates and nTourismBuildings
// from the building types' placed and working instances, the population and the
// spending levels.
void Colony_UpdateBudget(void);

// --- colony_monthly.cpp ---
// The month's end: production, morale, attraction and environment, tourists and
// prisoners, weapon stocks, budget, incomes, expenses, the automatic sale, new
// prices, loan payments, the category totals and the creatures' variants. The money
// never becomes NaN. app (may be null) gives the device for the particle textures.
void Colony_MonthlyUpdate(CMyD3DApplication* app);
// Tourists, prisoners and prison places from their bases and percentages, scaled by
// v = 1 + (r mod 10) x 0.01 for the random number r.
void Colony_UpdatePeople(int r);
// Lets the creatures take the variants the colony now allows (random 1: also at
// random) and reloads the particle textures when any changed (app may be null:
// no reload).
void Colony_UpdateCreatureVariants(CMyD3DApplication* app, int random);

// --- colony_money.cpp ---
// Adds amount to g_fMoney and, while the current mission has no result (or there is
// no mission), to c's fSummaryIncome; c may be null (the money alone).
void Colony_Earn(Colony* c, double amount);
