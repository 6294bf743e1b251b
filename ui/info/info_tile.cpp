// The panel's rules of the building under the cursor.
#include <cmath>
#include <cstdio>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/market/market.h"
#include "colony/text/text_data.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/info/info_rules.h"

namespace {

const uint32_t kTile = 0xFFC8C8FFu;
const uint32_t kMissing = 0xFFFF1919u;
const uint32_t kDetails = 0xFF14FA00u;

// Tells whether one of the building's modifiers carries the goods' name, either plain or with a
// leading '_', ignoring case. Probe uses it to choose the goods it reports.
bool NamesGoods(const Building& b, const char* goods) {
    char hidden[80];
    snprintf(hidden, sizeof hidden, "_%s", goods);
    for (int i = 0; b.pModifiers && i < b.nModifiers; ++i) {
        if (KorText_SameNoCase(b.pModifiers[i].szName, goods) || KorText_SameNoCase(b.pModifiers[i].szName, hidden)) {
            return true;
        }
    }
    return false;
}

void Probe(const InfoContext& c, const Building& b) {
    char text[KOR_INFO_TEXT] = "";
    int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    for (int g = 0; g_Colony.pGoods && g < g_Colony.nGoods; ++g) {
        if (!NamesGoods(b, g_Colony.pGoods[g].szName)) continue;
        // Each line is added behind the earlier ones. The text stays zero-ended, so used is at
        // most 1023 and the size left at least 1; a list that is too long is cut.
        size_t used = strlen(text);
        // The average deposit is a fraction: 0.35 is written as "35%".
        snprintf(text + used, sizeof text - used, "%s: %.0f%%\n", g_Colony.pGoods[g].szName,
                 100.0f * Map_AverageDeposit(row, col, g));
    }
    InfoPanel_Draw(c.ppNarrow, kDetails, text, c.x, c.y);
}

void Details(const InfoContext& c, const MapTile& tile, const Building& b) {
    // Details appear only in cursor mode 0 and for a working building; otherwise the field stays
    // empty, although InfoRules_Tile still takes the name.
    if (g_nCursorMode != 0 || !tile.bWorking) return;
    const char* f = b.szFunction;
    if (KorText_SameNoCase(f, "Resource_probe") || KorText_SameNoCase(f, "Treasure_probe") ||
        KorText_SameNoCase(f, "Resource_info")) {
        Probe(c, b);
    } else if (KorText_SameNoCase(f, "Storage")) {
        // An empty store (no capacity yet) is in no use rather than a division by zero.
        float usage = g_Colony.fStorageCapacity != 0.0f
                          ? std::fabs(g_Colony.fStorageUsed / g_Colony.fStorageCapacity * 100.0f)
                          : 0.0f;
        Info_Printf(c, c.ppNarrow, kDetails, "Usage: %.0f%%", usage);
    } else if (b.ppszInfoTexts && b.nInfoTexts > 0) {
        // A damaged save may hold a negative index: its remainder is taken from 0 up.
        int i = (tile.nInfoText % b.nInfoTexts + b.nInfoTexts) % b.nInfoTexts;
        // An index of -1 with three texts gives (-1 + 3) % 3 = 2, the last text. A null entry
        // draws nothing.
        if (b.ppszInfoTexts[i]) InfoPanel_Draw(c.ppNarrow, kDetails, b.ppszInfoTexts[i], c.x, c.y);
    }
}

void Status(const InfoContext& c, const MapTile& tile, const Building& b) {
    float d = std::fabs(tile.fPlacedDay - g_fToday);
    // While fewer days have passed than the building takes to build, the progress is shown: 4 of
    // 10 days give "40 %". With 0 build days this test fails, which also keeps the division below
    // from a zero divisor.
    if (d < (float)b.lBuildDays) {
        Info_Printf(c, c.ppNarrow, kTile, "%.0f %%", d * 100.0f / (float)b.lBuildDays);
    } else {
        // The switch comes first: a building turned off shows "OFF" whatever its working flag
        // says.
        const char* s = !tile.bWorkingEnabled ? "OFF" : tile.bWorking ? "Working" : "Not Working";
        InfoPanel_Draw(c.ppNarrow, kTile, s, c.x, c.y);
    }
}

}  // namespace

bool InfoRules_Tile(InfoContext& c) {
    MapTile* tile = InfoPanel_CursorTile();
    // A negative type marks a tile without a building. In that case, as with no tile, none of the
    // names below is taken and the later groups are asked.
    const Building* b = tile && tile->nBuilding >= 0 ? Building_Type(tile->nBuilding) : nullptr;
    if (!b) return false;
    if (Info_Is(c, "inf_name")) {
        InfoPanel_Draw(c.ppNarrow, 0xFF000064u, b->szName, c.x, c.y);
        return true;
    }
    if (Info_Is(c, "inf_status")) {
        Status(c, *tile, *b);
        return true;
    }
    const struct {
        const char* name;
        int32_t need, balance;
    } needs[] = {{"inf_water", b->lNeedWater, tile->lGroupWater},
                 {"inf_oxygen", b->lNeedOxygen, tile->lGroupOxygen},
                 {"inf_power", b->lNeedPower, tile->lGroupPower},
                 {"inf_people", b->lNeedPeople, tile->lGroupPeople}};
    for (const auto& n : needs) {
        if (!Info_Is(c, n.name)) continue;
        // The number is the building's need; the colour tells whether it is met. A need of 20
        // against a group balance of 15 is red when the building stands idle, but a working
        // building keeps the normal colour for all four needs.
        Info_Printf(c, c.ppNarrow, tile->bWorking || n.balance >= n.need ? kTile : kMissing, "%ld", (long)n.need);
        return true;
    }
    if (Info_Is(c, "inf_life")) {
        // The age is cut to whole days and then to whole years of 360 days: 800 days count as 2,
        // so a service life of 30 shows 28. Past its service life a building shows a negative
        // number.
        long days = InfoPanel_Whole(g_fToday - tile->fPlacedDay);
        Info_Printf(c, c.ppNarrow, kTile, "%ld", (long)b->lServiceLife - days / 360);
        return true;
    }
    if (Info_Is(c, "inf_details")) {
        Details(c, *tile, *b);
        return true;
    }
    return false;
}
