// The demo data set's tables load into the records they describe.
#include "colony/buildings/building.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/colony_fixture.h"
#include "tools/demodata/demodata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the demo data set into temporary folders, loads it with the game's own loaders, and
// compares chosen records with what the writers put there. It thus guards both sides: a change to
// the demo writers or to a parser shows up here. The tests share no state, since SetUp writes and
// loads everything anew for each.
class DemoDataTest : public ColonyDataTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the folders below lie in its directory.
        ColonyDataTest::SetUp();
        DemoFolders folders{dir.Join("game"), dir.Join("user")};
        ASSERT_TRUE(Demo_WriteLayout(folders));
        ASSERT_TRUE(Demo_WriteMods(folders));
        ASSERT_TRUE(Demo_WriteTables(folders));
        ASSERT_TRUE(Demo_WriteBuildings(folders));
        // The mods are enabled after their files are written and before the building types are
        // loaded, or the added type would be missing from the table.
        ASSERT_GE(EnableMods(), 1);
        // Building records refer to personnel, disasters and weapons by name, so these tables are
        // loaded before the buildings.
        LoadTypeTables();
        CMyD3DApplication_LoadBuildingTypes();
    }

    // Finds a type by its [ID], since an index in the table depends on the order of the records;
    // null if no type has that id.
    static const Building* ById(int32_t id) {
        for (int i = 0; i < g_nBuildings; ++i)
            if (g_ppBuildings[i]->lId == id)
                return g_ppBuildings[i];
        return nullptr;
    }
};

TEST_F(DemoDataTest, type_tables) {
    ASSERT_EQ(g_nEffects, 5);
    EXPECT_STREQ(g_pEffects[4].szName, "Gold_price");
    // Titles end with a blank because one follows each word.
    EXPECT_STREQ(g_pEffects[4].szTitle, "Price of gold ");
    ASSERT_EQ(g_nPersonnelTypes, 3);
    EXPECT_STREQ(g_pPersonnel[2].szName, "Guards");
    EXPECT_STREQ(g_pPersonnel[2].pszDescription, "Guards keep the colony safe.\n");
    ASSERT_EQ(g_DisasterTypes.nTypes, 2);
    EXPECT_STREQ(g_DisasterTypes.ppTypes[1]->szCode, "d9");
    EXPECT_STREQ(g_DisasterTypes.ppTypes[1]->szName, "Hull_breach");
    ASSERT_EQ(g_nResearch, 2);
    EXPECT_EQ(g_pResearch[1].nId, 2);
    EXPECT_EQ(g_pResearch[1].fCost, 8000.5f);
    ASSERT_EQ(g_pResearch[1].nReqBuildings, 2);
    // Required buildings are given by id: 30 is the mine that the next test looks up.
    EXPECT_EQ(g_pResearch[1].plReqBuildings[1], 30);
    ASSERT_EQ(g_pResearch[0].nModifiers, 1);
    EXPECT_STREQ(g_pResearch[0].pModifiers[0].szTitle, "Building cost ");
    EXPECT_STREQ(g_pResearch[1].pszDescription, "Farms of kelp feed the colony - and cheer it up.\n");
    ASSERT_EQ(g_Colony.nGoods, 4);
    EXPECT_STREQ(g_Colony.pGoods[0].szName, "Gold");
    EXPECT_STREQ(g_Colony.pGoods[1].szName, "Pearls");
    EXPECT_STREQ(g_Colony.pGoods[2].szName, "Oil");
    EXPECT_EQ(g_Colony.pGoods[1].afPrice[2], 45.5f);
    EXPECT_EQ(g_Colony.pGoods[3].bFromDeposits, 0);
    ASSERT_EQ(g_Colony.nTreasures, 2);
    EXPECT_STREQ(g_Colony.pTreasures[1].szKey, "statue");
    EXPECT_EQ(g_Colony.pTreasures[1].fBasePrice1, 8000.0f);
    ASSERT_EQ(g_nWeapons, 3);
    EXPECT_STREQ(g_pWeapons[1].szName, "Torpedo");
    EXPECT_STREQ(g_pWeapons[2].szName, "Pulse_laser");
    EXPECT_EQ(g_pWeapons[2].fShotCost, 2.5f);
    ASSERT_EQ(g_nCharacters, 2);
    EXPECT_STREQ(g_pCharacters[1].szTitle, "The_Diplomat");
    EXPECT_EQ(g_pCharacters[1].anCost[1], 1);
    EXPECT_EQ(g_pCharacters[1].anModifiers[4], 1);
    EXPECT_STREQ(g_pCharacters[0].pszDescription, "An engineer who builds quickly.\n");
}

TEST_F(DemoDataTest, building_types_and_the_mods_addition) {
    // The count includes the one type that comes from a mod.
    ASSERT_EQ(g_nBuildings, 11);
    EXPECT_STREQ(ById(1)->szFunction, "Connection_2");
    EXPECT_STREQ(ById(2)->szFunction, "Connection_4");
    EXPECT_STREQ(ById(3)->szFunction, "Connection_u");
    const Building* plant = ById(10);
    EXPECT_STREQ(plant->szName, "Thermal power plant");
    EXPECT_EQ(plant->lNeedPower, -100);
    // There is one entry for each of the three personnel types, whichever of them the record
    // names.
    ASSERT_EQ(plant->nPersonnel, 3);
    EXPECT_EQ(plant->plPersonnel[0], 2);
    ASSERT_EQ(plant->nDisasterMods, 2);
    EXPECT_EQ(plant->pnDisasterMods[0], 3);
    const Building* mine = ById(30);
    ASSERT_EQ(mine->nReqBuildings, 2);
    // This is the id of the power plant, not its index in the table.
    EXPECT_EQ(mine->plReqBuildings[0], 10);
    ASSERT_EQ(mine->nModifiers, 2);
    EXPECT_STREQ(mine->pModifiers[0].szName, "Gold");
    EXPECT_EQ(mine->pModifiers[0].fValue, 2.5f);
    EXPECT_STREQ(ById(40)->szReqResearch, "Pressure_hulls");
    const Building* tower = ById(50);
    EXPECT_EQ(tower->nWeapon, 1) << "the torpedo; weapon 0 stands for none";
    EXPECT_EQ(tower->bEnemyTarget, 1);
    EXPECT_EQ(tower->vChildEnd[1], 0.5f);
    const Building* dome = ById(20);
    ASSERT_EQ(dome->nInfoTexts, 2);
    // The blank before the line break belongs to the word "here."; the break itself comes from a
    // mark in the text.
    EXPECT_STREQ(dome->ppszInfoTexts[0], "Colonists live here. \nKeep them supplied. ");
    EXPECT_STREQ(dome->pszDescription, "A home for forty colonists.\n");

    // This counts only the types added by mods, 1 of the 11.
    ASSERT_EQ(KorBuildings_Count(), 1);
    // KorBuildings_Index turns a position in the list of added types into an index of the whole
    // table.
    const Building* garden = g_ppBuildings[KorBuildings_Index(0)];
    EXPECT_EQ(garden->lId, 100);
    EXPECT_STREQ(garden->szName, "Kelp garden");
    // This is the display name of the mod, which differs from the building's own name only by a
    // capital letter.
    EXPECT_STREQ(KorBuildings_Mod(KorBuildings_Index(0)), "Kelp Garden");
    EXPECT_EQ(garden->nPersonnel, 3);
    // The description of an added type is wrapped when it loads. The first line is exactly 55
    // characters long, which still fits; "month." would take the second from 53 to 60.
    EXPECT_STREQ(garden->pszDescription, "A garden of kelp grown for food bars. It needs a little\n"
                                         "water and a few gardeners, and feeds the colony every\nmonth.\n");
    // A line of the log gives the model name, the id, the object name and the mod's display name,
    // in that order.
    EXPECT_EQ(LaunchLog(), "BUILDINGS: 1 added by mods\n  kelp_garden, id 100, \"Kelp garden\" (Kelp Garden)\n");
}

}  // namespace
