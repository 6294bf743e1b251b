// The small running game of the in-game interface's tests.
#include "ui/actions/game_fixture.h"

#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/camera/camera.h"

// RecordSound appends here and SetUp empties it, so a test sees just its own sounds.
std::vector<std::string> g_KorPlayedSounds;

namespace {

// Stands in for the sound service and plays nothing. A null name is recorded as an empty string,
// because building a std::string from null is undefined.
float RecordSound(const char* file, int, int32_t, uint32_t, GUID, int) {
    g_KorPlayedSounds.push_back(file ? file : "");
    return -1.0f;
}

// Building_Init comes first, since it would otherwise wipe the fields set after it; what is not
// set here keeps its initial value.
void Type(Building* b, const char* name, const char* model, int32_t id, int group, float cost) {
    Building_Init(b);
    snprintf(b->szName, sizeof b->szName, "%s", name);
    snprintf(b->szModel, sizeof b->szModel, "%s", model);
    b->lId = id;
    b->nGroup = group;
    b->fCost = cost;
    b->lServiceLife = 20;
    b->lBuildDays = 24;
}

void Goods(ColonyGoods* g, const char* name, float stock) {
    *g = ColonyGoods{};
    snprintf(g->szName, sizeof g->szName, "%s", name);
    g->fStock = stock;
    // Prices of 10, 20 and 30, so that the three can be told apart.
    for (int j = 0; j < 3; ++j) g->afPrice[j] = 10.0f * (float)(j + 1);
}

}  // namespace

// The globals are pointed at members of the fixture, which owns the storage, so TearDown has to
// clear them before the members go. The base class sets up first and is torn down last.
void GameTest::SetUp() {
    MenuTest::SetUp();
    g_bFixedRules = Rules();
    g_KorPlayedSounds.clear();
    KorAppServices services = {};
    services.CreateTextureColorKey = KorFake_CreateTextureColorKey;
    services.DrawText = KorFake_DrawText;
    services.PlaySoundEffect = RecordSound;
    KorAppServices_Install(&services);

    // Against the 100000 in money the first two types are affordable and the third is not. The
    // third is also the one with a weapon and a child object, which the entering and vehicle cases
    // rely on.
    Type(&types[0], "Habitat_Dome", "b1", 101, 1, 1000.0f);
    Type(&types[1], "Ore_Mine", "b12", 112, 2, 5000.0f);
    Type(&types[2], "Sub_Dock", "b3", 103, 1, 1.0e9f);
    types[2].nWeapon = 1;
    types[2].fSizeX = 6.0f;
    snprintf(types[2].szChildObject, sizeof types[2].szChildObject, "sub");
    for (int i = 0; i < 3; ++i) typeTable[i] = &types[i];
    g_ppBuildings = typeTable;
    g_nBuildings = 3;

    g_nMapSize = 4;
    // The tiles get their final size before the rows take their addresses, as resizing later would
    // invalidate them.
    tiles.assign(16, MapTile{});
    rows.clear();
    for (int r = 0; r < 4; ++r) rows.push_back(&tiles[r * 4]);
    for (MapTile& t : tiles) {
        t.nBuilding = -1;
        t.lBuildingId = -1;
        t.bWorkingEnabled = 1;
        snprintf(t.szTreasure, sizeof t.szTreasure, "-1");
    }
    g_ppMapRows = rows.data();
    // Whole parts 1 and 2 give tile (1, 2), the one CursorTile returns.
    g_fCursorTileRow = 1.5f;
    g_fCursorTileCol = 2.25f;

    for (Loan& l : loans) Loan_Reset(&l);
    g_pLoans = loans;

    g_pPlayerProfile = Profile_New();
    // The two characters differ in level (0 and 1) and points (10 and 11), so a switch between
    // them shows in the profile.
    for (int i = 0; i < 2; ++i) {
        characters[i].nId = i;
        snprintf(characters[i].szTitle, sizeof characters[i].szTitle, "Captain_%d", i);
        characters[i].lSkillPoints = 10 + i;
        for (int s = 0; s < KOR_SKILLS; ++s) {
            characters[i].anLevel[s] = i;
            characters[i].anCost[s] = 3;
        }
    }
    Modifier_Init(&skillModifier);
    snprintf(skillModifier.szTitle, sizeof skillModifier.szTitle, "_Morale");
    skillModifier.fValue = 5.0f;
    skillModifier.nMode = 1;
    characters[0].apModifiers[0] = &skillModifier;
    characters[0].anModifiers[0] = 1;
    g_pCharacters = characters;
    g_nCharacters = 2;
    g_pPlayerProfile->lSkillPoints = 10;

    for (int i = 0; i < 2; ++i) {
        research[i] = ResearchType{};
        snprintf(research[i].szName, sizeof research[i].szName, "Deep_Drill_%d", i);
        research[i].nId = 7 + i;
        research[i].fCost = 2000.0f;
        // The research cases go from here at -1 to 0 when the page opens and to 1 when bought.
        research[i].nState = -1;
    }
    g_pResearch = research;
    g_nResearch = 2;

    Goods(&goods[0], "Iron", 50.0f);
    Goods(&goods[1], "Kelp", 0.0f);
    Goods(&treasures[0], "Old_Anchor", 1.0f);
    g_Colony.pGoods = goods;
    g_Colony.nGoods = 2;
    g_Colony.pTreasures = treasures;
    g_Colony.nTreasures = 1;

    g_fMoney = 100000.0f;
    g_fToday = 0.0f;
    g_nSelectedBuilding = -1;
    g_nPrevSelectedBuilding = -1;
}

void GameTest::TearDown() {
    TriggerQueue_Free(&g_MessageList);
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
    g_ppMapRows = nullptr;
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    g_pLoans = nullptr;
    g_pCharacters = nullptr;
    g_nCharacters = 0;
    g_pResearch = nullptr;
    g_nResearch = 0;
    g_Colony.pGoods = g_Colony.pTreasures = nullptr;
    g_Colony.nGoods = g_Colony.nTreasures = 0;
    g_bFixedRules = 0;
    MenuTest::TearDown();
}

// The tile stores both the index into the types and that type's own id: index 0 goes with id 101.
// The type must be 0 to 2, as nothing checks it.
MapTile* GameTest::BuildAtCursor(int type, int working) {
    MapTile* t = CursorTile();
    t->nBuilding = type;
    t->lBuildingId = types[type].lId;
    t->bWorking = working;
    return t;
}

// The strings are copied before the queue is freed. An empty argument leaves its separator, as in
// "24|101|0|".
std::vector<std::string> GameTest::TakeEvents() {
    std::vector<std::string> out;
    for (const TriggerEntry* e = g_MessageList.pEvents; e; e = e->pNext) {
        out.push_back(std::to_string(e->nCode) + "|" + e->aszArgs[0] + "|" + e->aszArgs[1] + "|" + e->aszArgs[2]);
    }
    TriggerQueue_Free(&g_MessageList);
    return out;
}
