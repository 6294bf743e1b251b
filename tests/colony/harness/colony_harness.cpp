// The colony test harness: a small map, types, instances and tables in memory.
#include "colony/harness/colony_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/layers/layers.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_rows.h"

namespace {

// Builds a small colony in the real globals and takes it down again. KorTestColony_Begin frees
// what is left and writes the start values; the Add functions then append records, and the map
// functions fill tiles. Goods must come before the map, since each tile's deposit array is sized
// by the goods count at that moment, and a type and a map must exist before an instance is placed.
// Callers get indices because realloc may move a table of records, which leaves older pointers
// into it dangling.
template <class T>
T* Grow(T** table, int* count) {
    // A null table makes realloc act as malloc, so the first record needs no special case.
    T* grown = static_cast<T*>(realloc(*table, sizeof(T) * (size_t)(*count + 1)));
    if (!grown)
        abort();
    // realloc leaves the added bytes undefined; zeroing them gives every field the caller does not
    // set a value of 0.
    memset(&grown[*count], 0, sizeof(T));
    *table = grown;
    // The count goes up after the address is taken: with 2 records it returns slot 2 and leaves
    // the count at 3.
    return &grown[(*count)++];
}

// Removes entries from the head until the caller's pointer is null, so the list can be used again
// at once. The next pointer is read before its entry is freed.
void FreeEvents(TriggerEntry** list) {
    while (*list) {
        TriggerEntry* next = (*list)->pNext;
        free(*list);
        *list = next;
    }
}

// The size goes back to the default together with the rows, so the size of an earlier test's map
// does not carry over.
void FreeMap(void) {
    KorMap_FreeRows(g_ppMapRows);
    g_ppMapRows = nullptr;
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
}

// Runs at the start of KorTestColony_Begin as well as at the end, so it has to cope with a colony
// already freed; the pointers it releases here are set to null for that reason. Running disasters
// are stopped first, while the map and types still exist.
void Free(void) {
    DisasterList_StopAll(&g_DisasterTypes);
    KorLayer_Free();
    KorRaise_StartNewGame();
    FreeMap();
    BuildingTypes_Free();
    TypeTables_Free();
    free(g_pLoans);
    g_pLoans = nullptr;
    FreeEvents(&g_MessageList.pEvents);
    FreeEvents(&g_MessageList.pActions);
}

// Sets the three base prices and every price slot to the same value, so a new record has one price
// until a test changes it. The returned pointer holds only until the table grows again.
ColonyGoods* NewGoods(ColonyGoods** table, int* count, const char* name, float price) {
    ColonyGoods* g = Grow(table, count);
    snprintf(g->szName, sizeof g->szName, "%s", name);
    g->fBasePrice = g->fBasePrice1 = g->fBasePrice2 = price;
    for (float& p : g->afPrice)
        p = price;
    return g;
}

}  // namespace

// Free has to come before Colony_Construct, which zeroes the record and with it the goods and
// treasure pointers; the other way round, the tables could no longer be reached.
void KorTestColony_Begin(void) {
    Free();
    Colony_Construct(&g_Colony);
    g_ColonyStats = ColonyStats{};
    memset(g_fColonyDataPercent, 0, sizeof g_fColonyDataPercent);
    g_pLoans = static_cast<Loan*>(calloc(KOR_LOAN_SLOTS, sizeof(Loan)));
    // The loop is skipped when the allocation failed, leaving g_pLoans null.
    for (int i = 0; g_pLoans && i < KOR_LOAN_SLOTS; ++i)
        Loan_Reset(&g_pLoans[i]);
    g_fMoney = 0.0f;
    g_fToday = 0.0f;
    g_fDayLength = KOR_DAY_LENGTH_NEW_GAME;
    g_tLastDayTick = 0;
    g_fPrevDayLength = KOR_DAY_LENGTH_NEW_GAME;
    g_fLastMonthDay = 0.0f;
    g_fColonyTimeData = 0.0f;
    g_lColonyTimeData = 0;
    g_bCalendarTimersSet = 0;
    g_tCalendarSecondTick = g_tCalendarReportTick = g_tCalendarSlowTick = 0;
    g_MissionList = MissionList{};
    g_lColonyIdPostavljenih = 0;
    g_lColonyIdGrupe = 0;
    g_tNow = 0;
    g_bFixedRules = 0;
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    zr_srand(1);
}

void KorTestColony_End(void) {
    Free();
    Colony_Construct(&g_Colony);
}

void KorTestColony_ClearForLoad(CMyD3DApplication* app) {
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    TextList_Reset(&g_Advisors);
    TextList_Reset(&g_SpecialComments);
    TextList_Reset(&g_SpecialRequests);
    MissionList_ResetAll(&g_MissionList);
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        // The pointer and count are cleared right after the free, so clearing twice does not free
        // the same block again.
        free(app->aTerrainIndexLists[i].pIndices);
        app->aTerrainIndexLists[i] = TerrainIndexList{nullptr, 0};
    }
}

int KorTestColony_AddGoods(const char* name, float price, int mined) {
    NewGoods(&g_Colony.pGoods, &g_Colony.nGoods, name, price)->bFromDeposits = mined;
    return g_Colony.nGoods - 1;
}

int KorTestColony_AddTreasure(const char* name, float price) {
    NewGoods(&g_Colony.pTreasures, &g_Colony.nTreasures, name, price);
    return g_Colony.nTreasures - 1;
}

int KorTestColony_AddWeapon(const char* name, int32_t stock, float growth, float growthPercent) {
    WeaponType* w = Grow(&g_pWeapons, &g_nWeapons);
    snprintf(w->szName, sizeof w->szName, "%s", name);
    w->lStock = stock;
    w->fGrowth = growth;
    w->fGrowthPercent = growthPercent;
    return g_nWeapons - 1;
}

int KorTestColony_AddResearch(const char* name, float cost, int state) {
    ResearchType* r = Grow(&g_pResearch, &g_nResearch);
    snprintf(r->szName, sizeof r->szName, "%s", name);
    r->fCost = cost;
    r->nState = state;
    return g_nResearch - 1;
}

int KorTestColony_AddPersonnel(const char* name) {
    PersonnelType* p = Grow(&g_pPersonnel, &g_nPersonnelTypes);
    snprintf(p->szName, sizeof p->szName, "%s", name);
    return g_nPersonnelTypes - 1;
}

// Replaces the current map. When the rows cannot be allocated it returns 0, with no map and the
// default size.
int KorTestColony_MakeMap(int n) {
    FreeMap();
    g_ppMapRows = KorMap_NewRows(n);
    if (!g_ppMapRows)
        return 0;
    g_nMapSize = n;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            MapTile& t = g_ppMapRows[r][c];
            t.bWorkingEnabled = 1;
            // One float per goods type, all 0: with 3 goods, the valid indices are 0 to 2.
            // KorTestColony_SetDeposit checks against the current goods count, so that count must
            // not grow after this.
            if (g_Colony.nGoods > 0)
                t.pfDeposits = static_cast<float*>(calloc((size_t)g_Colony.nGoods, sizeof(float)));
        }
    }
    return 1;
}

MapTile* KorTestColony_Tile(int row, int col) {
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize)
        return nullptr;
    return &g_ppMapRows[row][col];
}

void KorTestColony_SetDeposit(int row, int col, int goods, float amount) {
    MapTile* t = KorTestColony_Tile(row, col);
    // A tile outside the map, a tile without deposits or an unknown goods index is ignored without
    // an error.
    if (t && t->pfDeposits && goods >= 0 && goods < g_Colony.nGoods)
        t->pfDeposits[goods] = amount;
}

// The table holds pointers, not records, so a Building pointer stays valid when more types are
// added. Ids start at 1: the type at index 0 gets id 1.
int KorTestColony_AddType(const char* model, int group, float cost) {
    Building* b = static_cast<Building*>(malloc(sizeof(Building)));
    Building** table = static_cast<Building**>(realloc(g_ppBuildings, sizeof(Building*) * (size_t)(g_nBuildings + 1)));
    if (!b || !table)
        abort();
    Building_Init(b);
    snprintf(b->szName, sizeof b->szName, "%s", model);
    snprintf(b->szModel, sizeof b->szModel, "%s", model);
    b->nGroup = group;
    b->fCost = b->fBaseCost = cost;
    b->lId = g_nBuildings + 1;
    g_ppBuildings = table;
    g_ppBuildings[g_nBuildings] = b;
    return g_nBuildings++;
}

Building* KorTestColony_Type(int index) {
    return g_ppBuildings && index >= 0 && index < g_nBuildings ? g_ppBuildings[index] : nullptr;
}

void KorTestColony_AddModifier(int type, const char* name, float value, int mode, int32_t target) {
    Building* b = KorTestColony_Type(type);
    if (!b)
        return;
    Modifier* m = Grow(&b->pModifiers, &b->nModifiers);
    // The defaults go in first, so that the arguments below override them.
    Modifier_Init(m);
    snprintf(m->szName, sizeof m->szName, "%s", name);
    m->fValue = value;
    m->nMode = mode;
    m->lTarget = target;
}

// Only the origin has to lie inside the map; footprint tiles beyond the edge are skipped. On a map
// of 21, a footprint of two rows placed at row 20 writes row 20 alone and still counts as one
// instance.
int KorTestColony_Place(int type, int row, int col, int rotation, int working) {
    // Keeps counting across tests, so compare placement ids with each other and not with fixed
    // numbers.
    static int32_t serial = 0;
    Building* b = KorTestColony_Type(type);
    if (!b || !KorTestColony_Tile(row, col))
        return 0;
    int rows = 0, cols = 0;
    Building_Footprint(b, rotation, &rows, &cols);
    ++serial;
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) {
            MapTile* t = KorTestColony_Tile(r, c);
            if (!t)
                continue;
            t->nBuilding = type;
            t->lBuildingId = b->lId;
            // All tiles of one instance share this number, which tells two neighbours of the same
            // type apart.
            t->lPlacementId = serial;
            t->nRotation = rotation;
            t->nBuildPhase = 3;
            t->bWorking = working;
            t->bOrigin = r == row && c == col;
        }
    }
    // Done once per instance, not per tile, as is the active count below.
    if (!KorPos_Append(type, row, col, 0))
        abort();
    if (working)
        ++b->nActive;
    return 1;
}

void KorTestColony_AddDisasterType(const char* code, float duration) {
    DisasterList& list = g_DisasterTypes;
    DisasterType** grown =
        static_cast<DisasterType**>(realloc(list.ppTypes, sizeof(DisasterType*) * (size_t)(list.nTypes + 1)));
    DisasterType* t = static_cast<DisasterType*>(calloc(1, sizeof(DisasterType)));
    if (!grown || !t)
        abort();
    list.ppTypes = grown;
    t->fDuration = duration;
    snprintf(t->szCode, sizeof t->szCode, "%s", code);
    snprintf(t->szName, sizeof t->szName, "%s", code);
    list.ppTypes[list.nTypes++] = t;
}

std::vector<std::string> KorTestColony_RunningDisasters(void) {
    std::vector<std::string> codes;
    for (const ActiveDisaster* d = g_DisasterTypes.pActive; d; d = d->pNext)
        codes.insert(codes.begin(), d->nType >= 0 && d->nType < g_DisasterTypes.nTypes
                                        ? g_DisasterTypes.ppTypes[d->nType]->szCode
                                        : "?");
    return codes;
}

// Copies each event into a string before the entries are freed, so the result outlives the queue.
// Code 7 with the single argument "a" reads "7|a||".
std::vector<std::string> KorTestColony_TakeEvents(void) {
    std::vector<std::string> events;
    for (const TriggerEntry* e = g_MessageList.pEvents; e; e = e->pNext)
        events.push_back(std::to_string(e->nCode) + "|" + e->aszArgs[0] + "|" + e->aszArgs[1] + "|" +
                         e->aszArgs[2]);
    FreeEvents(&g_MessageList.pEvents);
    return events;
}
