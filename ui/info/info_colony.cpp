// The panel's rules of the colony summary and of the building type chosen for placing.
#include <cstdio>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tools/tool_state.h"
#include "ui/info/info_rules.h"

namespace {

// Draws the colony summary and the description page of the building type chosen for placing. Both
// rules compare the field's name with fixed names and small local tables, print the match and
// return true; false means the name is not theirs. A recognised field can be left blank on
// purpose, as with shortages and absent descriptions.
const uint32_t kSummary = 0xFFC8C8DCu;
const uint32_t kShortage = 0xFFFF1414u;

struct LongField {
    const char* name;
    const int32_t* value;
};

// One modifier line of the description page: "+5%    Title\n".
void AppendEffect(char* text, size_t size, const Modifier& m) {
    char value[48];
    int n = snprintf(value, sizeof value, "%+.0f%s", m.fValue, m.nMode ? "%" : "");
    size_t used = strlen(text);
    // Pads the value to seven columns so the titles line up: "+5%" has 3 characters and gets 4
    // spaces, a longer value gets none. The size left limits the write, so a full page is cut off
    // and stays terminated.
    snprintf(text + used, size - used, "%s%*s%s\n", value, n < 7 ? 7 - n : 0, "", m.szTitle);
}

}  // namespace

bool InfoRules_Colony(InfoContext& c) {
    if (Info_Is(c, "colony_time")) {
        Info_Printf(c, c.ppNarrow, kSummary, "%s %ld", InfoPanel_MonthName(g_fToday), InfoPanel_Year(g_fToday));
        return true;
    }
    if (Info_Is(c, "colony_funds")) {
        Info_Printf(c, c.ppNarrow, kSummary, "$%.0f", g_fMoney);
        return true;
    }
    const struct {
        const char* name;
        float value;
    } moods[] = {{"colony_morale", g_ColonyStats.fMorale},
                 {"colony_attraction", g_ColonyStats.fAttraction},
                 {"colony_environment", g_ColonyStats.fEnvironment}};
    for (const auto& f : moods) {
        if (!Info_Is(c, f.name)) continue;
        Info_Printf(c, c.ppMain, kSummary, "%.0f", f.value);
        return true;
    }
    // Rows hold addresses, so only the matching figure is read.
    const LongField totals[] = {{"colony_population", &g_ColonyStats.lPopulation},
                                {"_total_colony_population", &g_ColonyStats.lTotalPopulation},
                                {"colony_electricity", &g_ColonyStats.lPower},
                                {"colony_water", &g_ColonyStats.lWater},
                                {"colony_oxygen", &g_ColonyStats.lOxygen}};
    for (const auto& f : totals) {
        if (!Info_Is(c, f.name)) continue;
        Info_Printf(c, c.ppMain, kSummary, "%ld", (long)*f.value);
        return true;
    }
    const LongField left[] = {{"colony_population_s", &g_ColonyStats.lPeopleLeft},
                              {"colony_electricity_s", &g_ColonyStats.lPowerLeft},
                              {"colony_water_s", &g_ColonyStats.lWaterLeft},
                              {"colony_oxygen_s", &g_ColonyStats.lOxygenLeft}};
    for (const auto& f : left) {
        if (!Info_Is(c, f.name)) continue;
        // A shortage shows in red once nothing is left: -12 prints, 0 prints, 5 leaves the field
        // blank but handled.
        if (*f.value <= 0) Info_Printf(c, c.ppMain, kShortage, "%ld", (long)*f.value);
        return true;
    }
    return false;
}

bool InfoRules_Selected(InfoContext& c) {
    // A negative index means no type is chosen; the rule then declines every name.
    const Building* b = g_nSelectedBuilding >= 0 ? Building_Type(g_nSelectedBuilding) : nullptr;
    if (!b) return false;
    if (Info_Is(c, "desc_cost")) {
        Info_Printf(c, c.ppMain, kSummary, "%.0f", b->fCost);
        return true;
    }
    const LongField figures[] = {{"desc_life", &b->lServiceLife},
                                 {"desc_people", &b->lNeedPeople},
                                 {"desc_water", &b->lNeedWater},
                                 {"desc_power", &b->lNeedPower},
                                 {"desc_oxygen", &b->lNeedOxygen}};
    for (const auto& f : figures) {
        if (!Info_Is(c, f.name)) continue;
        Info_Printf(c, c.ppMain, kSummary, "%ld", (long)*f.value);
        return true;
    }
    if (Info_Is(c, "desc_name")) {
        InfoPanel_Draw(c.ppNarrow, 0xFF141464u, b->szName, c.x, c.y);
        return true;
    }
    if (Info_Is(c, "desc_desc")) {
        if (b->pszDescription) InfoPanel_Draw(c.ppMain, 0xFF14FA16u, b->pszDescription, c.x, c.y);
        return true;
    }
    if (Info_Is(c, "desc_effect")) {
        // Must start as an empty string, because AppendEffect finds its place with strlen.
        char text[KOR_INFO_TEXT] = "";
        // A null modifier table ends the loop at once, whatever the count says.
        for (int i = 0; b->pModifiers && i < b->nModifiers; ++i) {
            // Modifiers whose name starts with an underscore are kept off the page. If none
            // remain, the empty text is still passed on.
            if (b->pModifiers[i].szName[0] != '_') AppendEffect(text, sizeof text, b->pModifiers[i]);
        }
        InfoPanel_Draw(c.ppNarrow, 0xFF14FF14u, text, c.x, c.y);
        return true;
    }
    return false;
}
