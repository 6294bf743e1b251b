// The fixture of the demolition tests: the tube layers' world with an object store
// that knows the ruins type, and a 2 by 2 hall with its refunds and penalties.
#pragma once

#include <cmath>

#include "colony/demolition/demolition.h"
#include "colony/layers/layers_world.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "seafloor/camera/camera.h"
#include "ui/menu/menu.h"

class DemolitionWorld : public LayersWorld {
protected:
    void SetUp() override {
        LayersWorld::SetUp();
        TerrainObjects_Construct(&g_TerrainObjects);
        hall = Type("hall", 500.0f, "NONE", 2, 2);
        KorTestColony_Type(hall)->fHeight = 4.0f;
        Costs(hall, 10, 300.0f, 100.0f, 50.0f, 2, 3, 4);
        g_fMoney = 1000.0f;
    }
    void TearDown() override {
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        free(g_TerrainObjects.apLists);
        g_TerrainObjects = TerrainObjects{};
        g_bInteriorView = 0;
        g_fCursorTileRow = g_fCursorTileCol = 0.0f;
        LayersWorld::TearDown();
    }

    // The type's build days, refunds before and after them, penalty cost and the
    // penalties to morale, attraction and environment.
    static void Costs(int type, int days, float before, float after, float cost, int morale, int attraction,
                      int environment) {
        Building* b = KorTestColony_Type(type);
        b->lBuildDays = days;
        b->fDemolishBefore = before;
        b->fDemolishAfter = after;
        b->fDemolishPenaltyCost = cost;
        b->lDemolishPenaltyMorale = morale;
        b->lDemolishPenaltyAttraction = attraction;
        b->lDemolishPenaltyEnvironment = environment;
    }
    // The hall with its origin at (row, col), placed on day, drawn this frame or not.
    void Hall(int row, int col, float day, int visible = 1) {
        Put(hall, row, col);
        At(row, col).fPlacedDay = day;
        At(row, col).bVisible = visible;
    }
    // The objects of the static list (the ruins go there).
    static int StaticObjects(void) {
        int n = 0;
        for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, KOR_BUCKET_STATIC); o; o = o->pNext)
            ++n;
        return n;
    }
    static bool Empty(int row, int col) { return At(row, col).nBuilding < 0; }
    int32_t Id(int type) { return KorTestColony_Type(type)->lId; }
    std::string Event(int type, const char* text) { return "23|" + std::to_string(Id(type)) + "|" + text + "|"; }

    int hall = -1;
};
