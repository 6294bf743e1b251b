// The player's demolition with the demolish tool: money back by the building's age
// less the penalty cost, and the colony's bases lowered by the type's penalties.
#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/demolition/demolition_local.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "platform/runtime/kor_timing.h"

namespace {

// The refund and penalties of demolishing an instance of b placed on placedDay.
void Charge(const Building& b, float placedDay) {
    g_fMoney -= b.fDemolishPenaltyCost;
    const float age = placedDay - g_fToday;
    const bool building = (float)b.lBuildDays >= (age < 0.0f ? -age : age);
    g_fMoney += building ? b.fDemolishBefore : b.fDemolishAfter;
    g_ColonyStats.fBaseMorale -= (float)b.lDemolishPenaltyMorale;
    g_ColonyStats.fBaseAttraction -= (float)b.lDemolishPenaltyAttraction;
    g_ColonyStats.fBaseEnvironment -= (float)b.lDemolishPenaltyEnvironment;
}

void DemolishUpper(CMyD3DApplication* app, int row, int col) {
    const MapTile* t = KorLayer_Tile(1, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    if (!b || !t->bVisible)
        return;
    Demolition_TubeEffects(row, col, "1");
    Charge(*b, t->fPlacedDay);
    Demolition_Remove(app, 1, row, col, false);
}

}  // namespace

void App_DemolishTopAt(CMyD3DApplication* app, int row, int col) {
    const MapTile* upper = KorLayer_Tile(1, row, col);
    if (upper && Building_Type(upper->nBuilding))
        DemolishUpper(app, row, col);
    else
        App_DemolishBuildingAt(app, row, col);
}

void App_DemolishBuildingAt(CMyD3DApplication* app, int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    int r = -1, c = -1;
    if (!t || !Building_Type(t->nBuilding) || !FindOrigin(row, col, &r, &c))
        return;
    // Only a building drawn in this frame is under the player's cursor.
    const MapTile* origin = KorLayer_Tile(0, r, c);
    if (!origin->bVisible)
        return;
    const Building& b = *Building_Type(origin->nBuilding);
    LeaveInteriorIfInside(t);
    const double start = kor_time_ms();
    Demolition_Effects(r, c, "1");
    kor_timing_note("demolish", "effects, debris, sound", 0, start);
    Charge(b, origin->fPlacedDay);
    Demolition_Remove(app, 0, r, c, true);
}

void App_DemolishBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col) {
    if (layer == 0)
        App_DemolishBuildingAt(app, row, col);
    else if (layer == 1)
        DemolishUpper(app, row, col);
}
