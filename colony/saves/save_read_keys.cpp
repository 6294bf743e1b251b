// The keys of a file being read, apart from the map size: figures, tiles, building
// blocks, objects, economy, tables, messages and extension blocks.
#include <cmath>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/camera/camera.h"

namespace {

// The longest list, that of [COLONY_SUM_DATA], fills all 30 slots: 2 storage values, 9 categories
// of 3 values each and 1 count of buildings. A longer key needs this raised.
#define KOR_KEY_VALUES 30

// A key followed by a fixed run of values into globals ('d' int32, 'f' float).
struct ValueKey {
    const char* pszKey;
    // One letter a value. Its length is the number of values read, so it must have exactly as many
    // letters as apValues has pointers, and each letter must fit the type its pointer leads to,
    // because the pointers carry no type of their own.
    const char* pszKinds;
    // Slots past the last pointer given are null; they are not reached as long as pszKinds is no
    // longer than the list.
    void* apValues[KOR_KEY_VALUES];
    bool bStep;  // the loading display moves on after it
    bool bGame;  // read only from saved games; a mission start file keeps its own
};

// Short names for the table below. They refer to the globals themselves, so the table's pointers
// lead straight into the running game's state.
ColonyStats& S = g_ColonyStats;
Colony& C = g_Colony;
CategoryEffect* const A = g_Colony.aCategory1to4;
CategoryEffect* const B = g_Colony.aCategory5to9;

// The pointers stand in the order in which the values follow the key in the file. Moving one puts
// values into the wrong fields of files already written, even where the letters still fit.
const ValueKey kValueKeys[] = {
    {"[CAMERA]", "fffffff", {&g_fCamera0, &g_fCamera1, &g_fCamera2, &g_fCamera3, &g_fCamera4, &g_fCamera5, &g_fCamera6},
     false, false},
    {"[COLONY_ID_POSTAVLJENIH]", "d", {&g_lColonyIdPostavljenih}, false, false},
    {"[COLONY_ID_GRUPE]", "d", {&g_lColonyIdGrupe}, false, false},
    {"[COLONY_DATA]", "fffddddd",
     {&S.fMorale, &S.fAttraction, &S.fEnvironment, &S.lPopulation, &S.lPower, &S.lWater, &S.lOxygen,
      &S.lTotalPopulation},
     false, false},
    {"[COLONY_DATA_PERCENT]", "ffffffff",
     {&g_fColonyDataPercent[0], &g_fColonyDataPercent[1], &g_fColonyDataPercent[2], &g_fColonyDataPercent[3],
      &g_fColonyDataPercent[4], &g_fColonyDataPercent[5], &g_fColonyDataPercent[6], &g_fColonyDataPercent[7]},
     false, false},
    {"[COLONY_DATA_BASIC]", "ffffdddd",
     {&S.fDataBasic0, &S.fBaseMorale, &S.fBaseAttraction, &S.fBaseEnvironment, &S.lPeopleBalance, &S.lPowerBalance,
      &S.lWaterBalance, &S.lOxygenBalance},
     false, false},
    {"[COLONY_DATA_DEFICIT]", "dddd", {&S.lPeopleLeft, &S.lPowerLeft, &S.lWaterLeft, &S.lOxygenLeft}, false, false},
    {"[COLONY_DATA_TOTAL_REQ]", "dddd", {&S.lPeopleNeed, &S.lPowerNeed, &S.lWaterNeed, &S.lOxygenNeed}, true, false},
    {"[COLONY_EXPENSES_INV]", "ffffffffffffffffffffff",
     {&C.fPrisonExpense,     &C.fMilitaryExpense,      &C.fPrisonLevel,       &C.fMilitaryLevel,
      &C.fMaintenanceExpense, &C.fMaintenanceLevel,    &C.fFireExpense,       &C.fFireLevel,
      &C.fUnemploymentExpense, &C.fUnemploymentLevel,  &C.fResearchExpense,   &C.fResearchLevel,
      &C.fAdsExpense,        &C.fAdsLevel,             &C.fEcologyExpense,    &C.fNuclearExpense,
      &C.fNuclearLevel,      &C.fPublicTransExpense,   &C.fPublicTransRate,   &C.fSeaTransExpense,
      &C.fSeaTransRate,      &C.fEcologyLevel},
     false, false},
    {"[COLONY_EXPENSES_INCOME]", "fffffffff",
     {&C.fPrisonIncome, &C.fMilitaryIncome, &C.fTaxExpense, &C.fManufacturing, &C.fMining, &C.fResearchIncome,
      &C.fTourismIncome, &C.fResidentIncome, &C.fTotalExpenses},
     false, false},
    {"[COLONY_NO_DATA]", "dddddddfff",
     {&C.lPrisoners, &C.lPrisonersBase, &C.lMaxPrisoners, &C.lMaxPrisonersBase, &C.lTourists, &C.lTouristsBase,
      &C.nTourismBuildings, &C.fPrisonersPercent, &C.fMaxPrisonersPercent, &C.fTouristsPercent},
     true, false},
    {"[COLONY_GENERAL_DATA]", "ff", {&g_fToday, &g_fMoney}, false, true},
    {"[COLONY_GENERAL_DATA_1]", "f", {&g_fGeneralData1}, false, true},
    {"[COLONY_SUM_DATA]", "fffffffffffffffffffffffffffffd",
     {&C.fStorageCapacity, &C.fStorageUsed, &A[0].fMorale, &A[0].fAttraction, &A[0].fEnvironment, &A[1].fMorale,
      &A[1].fAttraction, &A[1].fEnvironment, &A[2].fMorale, &A[2].fAttraction, &A[2].fEnvironment, &A[3].fMorale,
      &A[3].fAttraction, &A[3].fEnvironment, &B[0].fMorale, &B[0].fAttraction, &B[0].fEnvironment, &B[1].fMorale,
      &B[1].fAttraction, &B[1].fEnvironment, &B[2].fMorale, &B[2].fAttraction, &B[2].fEnvironment, &B[3].fMorale,
      &B[3].fAttraction, &B[3].fEnvironment, &B[4].fMorale, &B[4].fAttraction, &B[4].fEnvironment,
      &C.nEnvironmentBuildings},
     false, false},
    {"[COLONY_TIME_DATA]", "df", {&g_lColonyTimeData, &g_fColonyTimeData}, false, false},
    {"[ID_GENERATOR]", "d", {&g_lIdGenerator}, false, false},
};

// Finds the key by a linear search and fills its globals in place. False means the token is not
// handled here, and SaveRead_Key goes on trying its other groups.
bool ReadValueKey(SaveRead& s, const char* token) {
    for (const ValueKey& k : kValueKeys) {
        if (strcmp(k.pszKey, token) != 0) continue;
        // In a mission start file such a key ends up as a stray token: its values are then taken
        // as words by the main loop, which passes over them too.
        if (k.bGame && s.kind != KOR_SAVE_KIND_GAME) return false;
        // The number stored is not needed: when the run is cut short by a key, the remaining
        // globals keep what they held and the main loop goes on at that key.
        Sv_Values(s.f, k.pszKinds, k.apValues, (int)strlen(k.pszKinds));
        if (k.bStep) ++s.step;
        return true;
    }
    return false;
}

// Passes over words up to and including end (or to the end of the file).
void SkipPast(FILE* f, const char* end) {
    char token[512];
    while (Sf_Word(f, token, sizeof token))
        if (strcmp(token, end) == 0) return;
}

// One value per record of a table, into the field at offset of each record.
template <class T>
void ReadColumn(FILE* f, T* table, int count, int32_t T::*field) {
    // Only SV_STOP ends the column. A spoilt word (SV_BAD) leaves that record's field as it was
    // and the next value still goes to the next record. The count is the running game's, not the
    // file's.
    for (int i = 0; table && i < count; ++i)
        if (Sv_Int(f, &(table[i].*field)) == SV_STOP) return;
}

void ReadGoods(FILE* f, ColonyGoods* goods, int count) {
    for (int i = 0; goods && i < count; ++i) {
        ColonyGoods& g = goods[i];
        void* const v[11] = {&g.fStock,  &g.afPrice[0],     &g.afPrice[1],     &g.afPrice[2],
                             &g.afSold[0], &g.afSold[1],    &g.afSold[2],      &g.fPricePercent,
                             &g.fPriceModifier, &g.fExtraction, &g.fExtractionPercent};
        // Fewer than 11 is not enough to stop: one spoilt word among the 11 gives 10, and the
        // record behind it is still in step. Only the end of the file ends the table here.
        if (Sv_Values(f, "fffffffffff", v, 11) < 11 && feof(f)) return;
        // Read into an int32 first, because Sv_Int stores four bytes and bListed has only one. A
        // flag that cannot be read counts as 0, and one that is not zero becomes 1.
        int32_t listed = 0;
        if (Sv_Int(f, &listed) != SV_READ) listed = 0;
        g.bListed = (uint8_t)(listed != 0);
    }
}

void ReadLoans(FILE* f) {
    // The slots are made on first need, and each is reset before the file's values go in, so a
    // value that cannot be read keeps its reset state. If the allocation fails, the pointer stays
    // null and both loops do nothing.
    if (!g_pLoans) {
        g_pLoans = static_cast<Loan*>(calloc(KOR_LOAN_SLOTS, sizeof(Loan)));
        for (int i = 0; g_pLoans && i < KOR_LOAN_SLOTS; ++i) Loan_Reset(&g_pLoans[i]);
    }
    for (int i = 0; g_pLoans && i < KOR_LOAN_SLOTS; ++i) {
        Loan& l = g_pLoans[i];
        // bActive is read with the letter 'd', which stores a whole int32, so the field has to
        // stay that wide.
        void* const v[8] = {&l.fAmount, &l.fDue, &l.fRate, &l.fMaxAmount, &l.fMonthly, &l.fPayoffDay, &l.fMonths,
                            &l.bActive};
        if (Sv_Values(f, "fffffffd", v, 8) < 8 && feof(f)) return;
    }
}

void ReadWeapons(FILE* f) {
    // Stays 0 when the count cannot be read, and then no weapon is read.
    int32_t count = 0;
    Sv_Int(f, &count);
    char name[128];
    for (int32_t i = 0; i < count; ++i) {
        // Looks at the next character that is not blank before taking a word. If the count
        // promises more weapons than follow, the "[" of the next key is put back and stays for the
        // main loop instead of being taken as a weapon's name.
        int c = fgetc(f);
        while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = fgetc(f);
        if (c != EOF) ungetc(c, f);
        if (c == '[' || !Sf_Word(f, name, sizeof name)) return;
        // Starts at zero, so a figure that cannot be read sets the weapon's field to 0 rather than
        // keeping the old one.
        WeaponType w{};
        void* const v[3] = {&w.lStock, &w.fGrowth, &w.fGrowthPercent};
        Sv_Values(f, "dff", v, 3);
        // Weapons are matched by name, not by position, so the table may be in another order than
        // the file. The figures of a name the table does not have are read and dropped.
        for (int k = 0; g_pWeapons && k < g_nWeapons; ++k) {
            if (strcmp(g_pWeapons[k].szName, name) != 0) continue;
            g_pWeapons[k].lStock = w.lStock;
            g_pWeapons[k].fGrowth = w.fGrowth;
            g_pWeapons[k].fGrowthPercent = w.fGrowthPercent;
        }
    }
}

// The player's name of a saved game: the rest of the line, so that a name of several
// words comes back whole; a name that could not name its profile file is not taken.
void ReadPlayerName(SaveRead& s) {
    char name[512];
    // The line is taken before the checks below, so that a name that is not used does not come
    // back as stray tokens.
    Sv_Line(s.f, name, sizeof name);
    if (s.kind != KOR_SAVE_KIND_GAME || !g_pPlayerProfile) return;
    // Cuts the name to what szName holds with its terminator; the check and the copy then both
    // work on the cut name.
    name[sizeof g_pPlayerProfile->szName - 1] = '\0';
    if (KorSave_NameOk(name)) memcpy(g_pPlayerProfile->szName, name, strlen(name) + 1);
}

// A block holds a name, a version, the extension's own data and [EXT_END]. Without a registered
// reader for the name, or without a readable version, the data is passed over.
void ReadExtension(SaveRead& s) {
    char name[64];
    int32_t version = 0;
    if (Sf_Word(s.f, name, sizeof name) && Sv_Int(s.f, &version) == SV_READ) {
        const SaveExtension* e = SaveExt_Find(name);
        if (e && e->pfnRead) e->pfnRead(s.f, version, s.kind);
    }
    // Runs in every case, so an extension's reader may leave data unread but must not take
    // [EXT_END] itself: the skip would then run on to the next one or to the end of the file.
    SkipPast(s.f, "[EXT_END]");
}

void ReadMission(SaveRead& s, int list) {
    char id[128];
    if (!Sf_Word(s.f, id, sizeof id)) return;
    // ReadMessageKey uses this to choose the list for [MESSAGE_DATA_MISSION], so that key takes
    // effect only after this one.
    s.nListKind = list;
    SF_Hook_SelectMission(list, id);
    // The mission's start settings may name another map size than the file's.
    if (s.bMapRead) g_nMapSize = s.n;
    SF_Hook_MissionLoaded(s.app);
}

// Reads one integer per tile and drops it, so that the values do not reach the main loop as
// tokens: a size of 100 gives 10000 values. A key met earlier ends it.
void DropMapValues(SaveRead& s) {
    const long count = (long)g_nMapSize * g_nMapSize;
    for (long i = 0; i < count; ++i) {
        int32_t v;
        if (Sv_Int(s.f, &v) == SV_STOP) return;
    }
}

// The keys of a building block; false for one the reader does not know.
bool ReadBuildingKey(SaveRead& s, const char* token) {
    // Opens a block: the keys that follow apply to the building found here until the next id is
    // read.
    if (strcmp(token, "[BUILDING_OBJECT_ID]") == 0) {
        int32_t id = -1;
        if (Sv_Int(s.f, &id) != SV_READ) id = -1;
        s.nBuilding = FindBuildingById(id);
        // For an unknown id the whole block is passed over, its [END_BUILDING] included, so none
        // of its values reach another building.
        if (s.nBuilding < 0) SkipPast(s.f, "[END_BUILDING]");
        return true;
    }
    if (s.nBuilding < 0) return false;
    Building* b = g_ppBuildings[s.nBuilding];
    if (strcmp(token, "[BUILDING_OBJEKTI_NA_MAPI]") == 0) {
        if (!s.bMapRead) return false;
        SaveRead_Instances(s);
        return true;
    }
    struct Field {
        const char* pszKey;
        char kind;
        void* pValue;
    };
    // Built anew at each call, since the pointers lead into the current building.
    const Field fields[] = {
        {"[BUILDING_BROJ_AKTIVNIH_OBJEKATA_NA_MAPI]", 'd', &b->nActive},
        {"[BUILDING_COST]", 'f', &b->fCost},
        {"[BUILDING_COST_PERCENT_MODIFIER]", 'f', &b->fCostPercent},
        {"[BUILDING_COST_MODIFIER]", 'f', &b->fCostModifier},
        {"[BUILDING_BUILD_TIME]", 'd', &b->lBuildDays},
        {"[BUILDING_BUILD_TIME_PERCENT_MODIFIER]", 'f', &b->fBuildDaysPercent},
        {"[BUILDING_BUILD_TIME_MODIFIER]", 'd', &b->lBuildDaysModifier},
        {"[BUILDING_SERVICE_LIFE]", 'd', &b->lServiceLife},
        {"[BUILDING_SERVICE_LIFE_PERCENT_MODIFIER]", 'f', &b->fServiceLifePercent},
        {"[BUILDING_SERVICE_LIFE_MODIFIER]", 'd', &b->lServiceLifeModifier},
    };
    for (const Field& k : fields) {
        if (strcmp(k.pszKey, token) != 0) continue;
        const char kinds[2] = {k.kind, '\0'};
        void* const v[1] = {k.pValue};
        Sv_Values(s.f, kinds, v, 1);
        return true;
    }
    // These values are passed over and not stored; the building's own basic figures stay as they
    // are.
    if (strcmp(token, "[BUILDING_BASIC_COST]") == 0 || strcmp(token, "[BUILDING_BASIC_BUILD_TIME]") == 0 ||
        strcmp(token, "[BUILDING_BASIC_SERVICE_LIFE]") == 0) {
        Sv_SkipWord(s.f);
        return true;
    }
    return false;
}

bool ReadMessageKey(SaveRead& s, const char* token) {
    static const char* const kLists[] = {"[MESSAGE_DATA_ADVISORS]", "[MESSAGE_DATA_COMMENTS]",
                                         "[MESSAGE_DATA_REQUEST]"};
    // The position in kLists is also the list number SF_Hook_TextLists expects: 0 advisors, 1
    // comments, 2 requests.
    for (int i = 0; i < 3; ++i) {
        if (strcmp(token, kLists[i]) != 0) continue;
        SF_Hook_TextLists(0, i, s.f);
        return true;
    }
    if (strcmp(token, "[MESSAGE_DATA_MISSION]") != 0) return false;
    // Without a current entry there is nowhere to put the data; it is left in the file and its
    // words pass through the main loop.
    if (s.nListKind >= 0 && SF_Hook_CurrentMissionId(s.nListKind)) SF_Hook_MessageData(0, s.nListKind, s.f);
    ++s.step;
    return true;
}

}  // namespace

bool SaveRead_Key(SaveRead& s, const char* token) {
    FILE* f = s.f;
    if (ReadValueKey(s, token) || ReadMessageKey(s, token)) return true;
    // [END_BUILDING] is reported as not known, which makes the caller move the loading display on
    // by one step for each block read to its end.
    if (strncmp(token, "[BUILDING_", 10) == 0 || strcmp(token, "[END_BUILDING]") == 0) {
        if (strcmp(token, "[END_BUILDING]") == 0) return false;
        return ReadBuildingKey(s, token);
    }
    const int tile = SaveTiles_Key(token);
    if (tile >= 0) {
        // Without a map there are no tiles to fill, so a tile key before [MAP_SIZE] counts as a
        // stray token.
        if (!s.bMapRead) return false;
        SaveTiles_Read(f, tile, s.kind, s.fSavedDay);
        return true;
    }
    if (strcmp(token, "[EXT]") == 0) {
        ReadExtension(s);
    } else if (strcmp(token, "[CURRENT_MISSION]") == 0 || strcmp(token, "[CURRENT_SANDBOX]") == 0) {
        // The character at index 9 follows "[CURRENT_": 'M' for the mission list (0), otherwise
        // 'S' for the sandbox list (1).
        ReadMission(s, token[9] == 'M' ? 0 : 1);
    } else if (strcmp(token, "[COLONY_TIME]") == 0) {
        float day = 0.0f;
        if (Sv_Float(f, &day) == SV_READ) {
            // SaveTiles_Read rebases placement days by this in a mission start file, so the key
            // has to stand before the tile keys. Only a saved game also sets the calendar's day.
            s.fSavedDay = day;
            if (s.kind == KOR_SAVE_KIND_GAME) g_fToday = day;
        }
    } else if (strcmp(token, "[MAP_INDEX]") == 0 || strcmp(token, "[MAP_PRESKOCI]") == 0) {
        DropMapValues(s);
    } else if (strcmp(token, "[TOCKE_ZEMLJISTA]") == 0) {
        SaveRead_Vertices(s);
    } else if (strcmp(token, "[INDEXI_ZEMLJISTA]") == 0) {
        SaveRead_IndexLists(s);
    } else if (strcmp(token, "[TERRAIN_OBJECT]") == 0) {
        TerrainObjects_ReadOne(&g_TerrainObjects, f);
        // One step for every 20 counted; building lists share the counter.
        if (++s.nCounter % 20 == 0) ++s.step;
    } else if (strcmp(token, "[GAME_SPEED]") == 0) {
        float v;
        // A day of no length, or none at all, would stop or race the calendar.
        if (Sv_Float(f, &v) == SV_READ && v > 0.0f) g_fDayLength = v;
    } else if (strcmp(token, "[COLONY_RESOURCES_DATA]") == 0) {
        ReadGoods(f, C.pGoods, C.nGoods);
    } else if (strcmp(token, "[COLONY_TREASURE_DATA]") == 0) {
        ReadGoods(f, C.pTreasures, C.nTreasures);
        ++s.step;
    } else if (strcmp(token, "[PLAYER_NAME]") == 0) {
        ReadPlayerName(s);
    } else if (strcmp(token, "[RESEARCH_DATA]") == 0) {
        // States are matched to the research table by position; a spoilt word keeps that entry's
        // state and the next ones still line up.
        for (int i = 0; g_pResearch && i < g_nResearch; ++i)
            if (Sv_Int(f, &g_pResearch[i].nState) == SV_STOP) break;
    } else if (strcmp(token, "[LOAN_DATA]") == 0) {
        ReadLoans(f);
    } else if (strcmp(token, "[COLONY_PERSONEL_DATA]") == 0) {
        ReadColumn(f, g_pPersonnel, g_nPersonnelTypes, &PersonnelType::lCount);
    } else if (strcmp(token, "[WEAPONS_DATA]") == 0) {
        ReadWeapons(f);
    } else {
        // The caller counts the token as stray and goes on with the next word, so the values of an
        // unknown key are passed over one by one.
        return false;
    }
    return true;
}
