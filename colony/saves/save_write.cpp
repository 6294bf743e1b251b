// Writing a saved game or a mission start file, every key in its fixed order.
#include <cstdio>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_safe.h"
#include "seafloor/camera/camera.h"

namespace {

// Writes the id line of one mission list, or nothing at all when the hook has no id for it. List 0
// goes under [CURRENT_MISSION], any other list under [CURRENT_SANDBOX]. The message data follows
// only in a saved game; the hook gets the same FILE, so its text lands straight behind its key.
void WriteMission(FILE* f, int list, int kind) {
    const char* id = SF_Hook_CurrentMissionId(list);
    if (!id) return;
    fprintf(f, list == 0 ? "[CURRENT_MISSION] %s\n" : "[CURRENT_SANDBOX] %s\n", id);
    if (kind != KOR_SAVE_KIND_GAME) return;
    fprintf(f, "[MESSAGE_DATA_MISSION] \n");
    SF_Hook_MessageData(1, list, f);
}

// The counts of goods and treasures matter beyond this block: the deposits of a tile and the rows
// of WriteGoods are written with no count of their own, so their length follows from these
// figures.
void WriteFigures(FILE* f) {
    const ColonyStats& s = g_ColonyStats;
    fprintf(f, "[COLONY_NUM_RESOURCES] %d\n", g_Colony.nGoods);
    fprintf(f, "[COLONY_NUM_TREASURE] %d\n", g_Colony.nTreasures);
    fprintf(f, "[COLONY_TIME] %f\n", (double)g_fToday);
    fprintf(f, "[COLONY_ID_POSTAVLJENIH] %ld\n", (long)g_lColonyIdPostavljenih);
    fprintf(f, "[COLONY_ID_GRUPE] %ld\n", (long)g_lColonyIdGrupe);
    fprintf(f, "[COLONY_DATA] %f %f %f %ld %ld %ld %ld %ld\n", (double)s.fMorale, (double)s.fAttraction,
            (double)s.fEnvironment, (long)s.lPopulation, (long)s.lPower, (long)s.lWater, (long)s.lOxygen,
            (long)s.lTotalPopulation);
    fprintf(f, "[COLONY_DATA_PERCENT] ");
    // The first seven values end in a blank and the eighth in the newline that closes the key's
    // line.
    for (int i = 0; i < 8; ++i) fprintf(f, i < 7 ? "%f " : "%f\n", (double)g_fColonyDataPercent[i]);
    fprintf(f, "[COLONY_DATA_BASIC] %f %f %f %f %ld %ld %ld %ld \n", (double)s.fDataBasic0, (double)s.fBaseMorale,
            (double)s.fBaseAttraction, (double)s.fBaseEnvironment, (long)s.lPeopleBalance, (long)s.lPowerBalance,
            (long)s.lWaterBalance, (long)s.lOxygenBalance);
    fprintf(f, "[COLONY_DATA_DEFICIT] %ld %ld %ld %ld\n", (long)s.lPeopleLeft, (long)s.lPowerLeft,
            (long)s.lWaterLeft, (long)s.lOxygenLeft);
    fprintf(f, "[COLONY_DATA_TOTAL_REQ] %ld %ld %ld %ld\n", (long)s.lPeopleNeed, (long)s.lPowerNeed,
            (long)s.lWaterNeed, (long)s.lOxygenNeed);
}

// Writes only the height of each vertex, to three decimals. A map of n tiles a side has (n + 1) *
// (n + 1) vertices, so 100 tiles give 10201 heights. SaveRead_Vertices takes as many values as the
// count announces, so the two must agree.
void WriteVertices(SvOut* o, const CMyD3DApplication* app) {
    const long count = (long)(g_nMapSize + 1) * (g_nMapSize + 1);
    // All or nothing: with no app, no array or one shorter than the map needs, the count is
    // written as 0 and no height follows.
    const bool have = app && app->pTerrainVertices && app->nTerrainVertices >= count;
    SvOut_Text(o, "\n[TOCKE_ZEMLJISTA] ");
    SvOut_Int(o, have ? count : 0L);
    SvOut_Text(o, "\n");
    for (long i = 0; have && i < count; ++i) {
        SvOut_Fixed(o, (double)app->pTerrainVertices[i].vPos[1], 3);
        SvOut_Text(o, " ");
    }
    SvOut_Text(o, "\n");
}

// Writes one building type as a block closed by [END_BUILDING]. Only placements on layer 0 are
// listed, so they are counted first: placements on layers 0, 1 and 0 give a count of 2 and two
// pairs. Counting and listing must use the same test, or SaveRead_Instances would stop short or
// read on past the list.
void WriteBuilding(FILE* f, const Building* b) {
    int ground = 0;
    for (int i = 0; b->pPositions && i < b->nPlaced; ++i) ground += b->pPositions[i].nLayer == 0;
    fprintf(f, "[BUILDING_OBJECT_ID] %ld\n", (long)b->lId);
    fprintf(f, "[BUILDING_OBJEKTI_NA_MAPI] %d\n", ground);
    SvOut o;
    SvOut_Begin(&o, f);
    for (int i = 0; b->pPositions && i < b->nPlaced; ++i)
        if (b->pPositions[i].nLayer == 0) {
            // Column first, then row, the order in which SaveRead_Instances takes them; swapped,
            // each building would come back mirrored across the map's diagonal.
            SvOut_Int(&o, b->pPositions[i].nCol);
            SvOut_Text(&o, " ");
            SvOut_Int(&o, b->pPositions[i].nRow);
            SvOut_Text(&o, "  ");
        }
    SvOut_Text(&o, "\n");
    // The pairs must be in the file before the plain fprintf calls below go on writing to it, or
    // the keys could overtake them.
    SvOut_Flush(&o);
    fprintf(f, "[BUILDING_BROJ_AKTIVNIH_OBJEKATA_NA_MAPI] %d\n", b->nActive);
    fprintf(f, "[BUILDING_COST] %f\n", (double)b->fCost);
    fprintf(f, "[BUILDING_COST_PERCENT_MODIFIER] %f\n", (double)b->fCostPercent);
    fprintf(f, "[BUILDING_COST_MODIFIER] %f\n", (double)b->fCostModifier);
    fprintf(f, "[BUILDING_BUILD_TIME] %ld\n", (long)b->lBuildDays);
    fprintf(f, "[BUILDING_BUILD_TIME_PERCENT_MODIFIER] %f\n", (double)b->fBuildDaysPercent);
    fprintf(f, "[BUILDING_BUILD_TIME_MODIFIER] %ld\n", (long)b->lBuildDaysModifier);
    fprintf(f, "[BUILDING_SERVICE_LIFE] %ld\n", (long)b->lServiceLife);
    fprintf(f, "[BUILDING_SERVICE_LIFE_PERCENT_MODIFIER] %f\n", (double)b->fServiceLifePercent);
    fprintf(f, "[BUILDING_SERVICE_LIFE_MODIFIER] %ld\n", (long)b->lServiceLifeModifier);
    fprintf(f, "[END_BUILDING]\n\n");
}

// Writes the number of lists, then the counts of all lists, then the indices list by list. Three
// lists of 6, 0 and 3 indices give "3", then "6 0 3", then three lines with the middle one blank.
// SaveRead_IndexLists needs the counts together, since it allocates every list before it reads the
// first index.
void WriteIndexLists(SvOut* o, const CMyD3DApplication* app) {
    int lists = app ? app->nLandTextures : 0;
    if (lists < 0) lists = 0;
    if (lists > KOR_LAND_TEXTURES) lists = KOR_LAND_TEXTURES;
    SvOut_Text(o, "\n[INDEXI_ZEMLJISTA] ");
    SvOut_Int(o, lists);
    SvOut_Text(o, "\n");
    for (int i = 0; i < lists; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        // A list without an array counts as 0, matching the loop below, which writes nothing for
        // it.
        SvOut_Int(o, l.pIndices ? l.nCount : 0);
        SvOut_Text(o, " ");
    }
    SvOut_Text(o, "\n");
    for (int i = 0; i < lists; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        for (unsigned j = 0; l.pIndices && j < l.nCount; ++j) {
            SvOut_Int(o, l.pIndices[j]);
            SvOut_Text(o, " ");
        }
        SvOut_Text(o, " \n");
    }
}

// Writes twelve values per entry, all entries on one line, told apart by position alone. A null
// array leaves just the newline, so the key in front of it still gets its line end.
void WriteGoods(FILE* f, const ColonyGoods* goods, int count) {
    for (int i = 0; goods && i < count; ++i) {
        const ColonyGoods& g = goods[i];
        fprintf(f, "%.3f  %.3f %.3f %.3f   %.3f %.3f %.3f  %.3f %.3f %.3f %.3f  %d ", (double)g.fStock,
                (double)g.afPrice[0], (double)g.afPrice[1], (double)g.afPrice[2], (double)g.afSold[0],
                (double)g.afSold[1], (double)g.afSold[2], (double)g.fPricePercent, (double)g.fPriceModifier,
                (double)g.fExtraction, (double)g.fExtractionPercent, (int)g.bListed);
    }
    fprintf(f, "\n");
}

void WriteEconomy(FILE* f, int kind) {
    const Colony& c = g_Colony;
    // The values have no names in the file, so their order is the format. The ecology level stands
    // last, apart from the ecology expense, and the order of the arguments has to keep that.
    fprintf(f,
            "[COLONY_EXPENSES_INV] %.3f %.3f %.3f %.3f %.3f %.3f   %.3f %.3f %.3f %.3f %.3f %.3f   %.3f %.3f %.3f "
            "%.3f %.3f %.3f   %.3f %.3f %.3f %.3f \n",
            (double)c.fPrisonExpense, (double)c.fMilitaryExpense, (double)c.fPrisonLevel, (double)c.fMilitaryLevel,
            (double)c.fMaintenanceExpense, (double)c.fMaintenanceLevel, (double)c.fFireExpense, (double)c.fFireLevel,
            (double)c.fUnemploymentExpense, (double)c.fUnemploymentLevel, (double)c.fResearchExpense,
            (double)c.fResearchLevel, (double)c.fAdsExpense, (double)c.fAdsLevel, (double)c.fEcologyExpense,
            (double)c.fNuclearExpense, (double)c.fNuclearLevel, (double)c.fPublicTransExpense,
            (double)c.fPublicTransRate, (double)c.fSeaTransExpense, (double)c.fSeaTransRate, (double)c.fEcologyLevel);
    fprintf(f, "[COLONY_EXPENSES_INCOME] %.3f %.3f %.3f %.3f %.3f %.3f    %.3f %.3f %.3f \n", (double)c.fPrisonIncome,
            (double)c.fMilitaryIncome, (double)c.fTaxExpense, (double)c.fManufacturing, (double)c.fMining,
            (double)c.fResearchIncome, (double)c.fTourismIncome, (double)c.fResidentIncome, (double)c.fTotalExpenses);
    fprintf(f, "[COLONY_NO_DATA] %ld %ld %ld %ld %ld %ld %ld   %.3f %.3f %.3f \n", (long)c.lPrisoners,
            (long)c.lPrisonersBase, (long)c.lMaxPrisoners, (long)c.lMaxPrisonersBase, (long)c.lTourists,
            (long)c.lTouristsBase, (long)c.nTourismBuildings, (double)c.fPrisonersPercent,
            (double)c.fMaxPrisonersPercent, (double)c.fTouristsPercent);
    // Day and money of the running game stay out of a mission start file, which still carries the
    // day under [COLONY_TIME].
    if (kind == KOR_SAVE_KIND_GAME) {
        fprintf(f, "[COLONY_GENERAL_DATA] %f %f \n", (double)g_fToday, (double)g_fMoney);
        fprintf(f, "[COLONY_GENERAL_DATA_1] %f \n", (double)g_fGeneralData1);
    }
    fprintf(f, "[GAME_SPEED] %f \n", (double)g_fDayLength);
    // Room for nine categories of three effects each, taken from two arrays: the first four from
    // aCategory1to4, the rest from aCategory5to9. Category index 5 reads aCategory5to9[1] and
    // fills e[15] to e[17]. The format below spells out all 27, so another number of categories
    // means changing both.
    double e[27];
    for (int i = 0; i < KOR_CATEGORIES; ++i) {
        const CategoryEffect& ce = i < 4 ? c.aCategory1to4[i] : c.aCategory5to9[i - 4];
        e[i * 3] = ce.fMorale;
        e[i * 3 + 1] = ce.fAttraction;
        e[i * 3 + 2] = ce.fEnvironment;
    }
    fprintf(f,
            "[COLONY_SUM_DATA] %.4f %.4f   %.3f %.3f %.3f %.3f %.3f %.3f   %.3f %.3f %.3f %.3f %.3f %.3f   %.3f %.3f "
            "%.3f %.3f %.3f %.3f   %.3f %.3f %.3f %.3f %.3f %.3f   %.3f %.3f %.3f   %d \n",
            (double)c.fStorageCapacity, (double)c.fStorageUsed, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8],
            e[9], e[10], e[11], e[12], e[13], e[14], e[15], e[16], e[17], e[18], e[19], e[20], e[21], e[22], e[23],
            e[24], e[25], e[26], c.nEnvironmentBuildings);
    fprintf(f, "[COLONY_RESOURCES_DATA] ");
    WriteGoods(f, c.pGoods, c.nGoods);
    fprintf(f, "[COLONY_TREASURE_DATA] ");
    WriteGoods(f, c.pTreasures, c.nTreasures);
    fprintf(f, "[COLONY_TIME_DATA] %ld %f \n", (long)g_lColonyTimeData, (double)g_fColonyTimeData);
}

// A missing table is handled in two ways: the player name and the loans drop their key altogether,
// while research, personnel and weapons keep theirs, with no values or, for weapons, a count of 0.
void WriteTables(FILE* f) {
    if (g_pPlayerProfile) fprintf(f, "[PLAYER_NAME] %s\n", g_pPlayerProfile->szName);
    fprintf(f, "[ID_GENERATOR] %ld\n", (long)g_lIdGenerator);
    fprintf(f, "[RESEARCH_DATA] ");
    for (int i = 0; g_pResearch && i < g_nResearch; ++i) fprintf(f, "%d ", g_pResearch[i].nState);
    fprintf(f, "\n");
    if (g_pLoans) {
        fprintf(f, "[LOAN_DATA] ");
        // Every slot is written, active or not, so a loan keeps its slot number; bActive is the
        // last of its eight values.
        for (int i = 0; i < KOR_LOAN_SLOTS; ++i) {
            const Loan& l = g_pLoans[i];
            fprintf(f, "%f %f %f %f %f %f %f %d ", (double)l.fAmount, (double)l.fDue, (double)l.fRate,
                    (double)l.fMaxAmount, (double)l.fMonthly, (double)l.fPayoffDay, (double)l.fMonths, l.bActive);
        }
        fprintf(f, "\n");
    }
    fprintf(f, "[COLONY_PERSONEL_DATA] ");
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i) fprintf(f, "%ld ", (long)g_pPersonnel[i].lCount);
    fprintf(f, "\n");
    const int weapons = g_pWeapons ? g_nWeapons : 0;
    fprintf(f, "[WEAPONS_DATA] %d ", weapons);
    for (int i = 0; i < weapons; ++i) {
        const WeaponType& w = g_pWeapons[i];
        fprintf(f, "%s %ld %f %f ", w.szName, (long)w.lStock, (double)w.fGrowth, (double)w.fGrowthPercent);
    }
    fprintf(f, "\n");
}

// Writes the whole file in an order the readers rely on. [MAP_SIZE] comes before tiles, vertices
// and index lists because SaveRead_MapSize allocates what they fill. Text goes out both through
// fprintf and through o, so o is flushed each time before fprintf takes over again.
void WriteFile(FILE* f, CMyD3DApplication* app, int kind) {
    fprintf(f, "[SAVE_FORMAT] %d\n", KOR_SAVE_FORMAT);
    SaveExt_WriteAll(f, KOR_SAVE_HEAD, kind);
    fprintf(f, "[CAMERA] %f %f %f %f %f %f %f\n", (double)g_fCamera0, (double)g_fCamera1, (double)g_fCamera2,
            (double)g_fCamera3, (double)g_fCamera4, (double)g_fCamera5, (double)g_fCamera6);
    fprintf(f, "[MAP_SIZE] %d\n", g_nMapSize);
    WriteMission(f, 0, kind);
    WriteMission(f, 1, kind);
    WriteFigures(f);
    SvOut o;
    SvOut_Begin(&o, f);
    SaveTiles_WriteAll(&o);
    WriteVertices(&o, app);
    SvOut_Flush(&o);
    // Buildings follow the tiles because SaveRead_Instances builds each world matrix from the
    // rotation and height already loaded into the tile.
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i)
        if (g_ppBuildings[i]) WriteBuilding(f, g_ppBuildings[i]);
    WriteIndexLists(&o, app);
    SvOut_Flush(&o);
    TerrainObjects_Write(&g_TerrainObjects, f);
    fprintf(f, "\n");
    WriteEconomy(f, kind);
    WriteTables(f);
    if (kind == KOR_SAVE_KIND_GAME) {
        fprintf(f, "[MESSAGE_DATA_ADVISORS] \n");
        SF_Hook_TextLists(1, 0, f);
        fprintf(f, "[MESSAGE_DATA_COMMENTS] \n");
        SF_Hook_TextLists(1, 1, f);
        fprintf(f, "[MESSAGE_DATA_REQUEST] \n");
        SF_Hook_TextLists(1, 2, f);
    }
    SaveExt_WriteAll(f, KOR_SAVE_TAIL, kind);
    // Written last for both kinds of file; the leading newline puts it on a line of its own,
    // whatever the tail section ended with.
    fprintf(f, "\n[END_SAVE_MISSION]");
}

}  // namespace

// Returns 0 when the name is refused, the folder can't be had or the file can't be opened;
// otherwise the result of KorSafe_Close. The name is opened relative to the save folder, so the
// working directory changes for the time of writing and is set to g_szGameDir on both ways out
// after that.
int SaveFile_Write(CMyD3DApplication* app, const char* name, int kind) {
    if (!KorSave_NameOk(name)) return 0;
    char dir[KOR_PATH_SIZE];
    KorPath_User(dir, sizeof dir, SaveFile_Folder(kind), nullptr);
    KorSafeFile h;
    // An empty dir counts as a failure before any change of directory is tried.
    FILE* f = dir[0] && KorDir_Set(dir) ? KorSafe_Open(&h, name, "w") : nullptr;
    if (!f) {
        KorDir_Set(g_szGameDir);
        return 0;
    }
    WriteFile(f, app, kind);
    // Closed while the save folder is still current, since the file was opened by its bare name.
    int ok = KorSafe_Close(&h);
    KorDir_Set(g_szGameDir);
    return ok;
}
