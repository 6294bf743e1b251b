// The panel's plain figures: the budget lines, security, the mission summary and the
// kill score, each one number in its format.
#include "colony/economy/colony.h"
#include "ui/info/info_rules.h"

namespace {

// Shows the panel fields that are a single number, driven by one table instead of a branch per
// name. InfoRules_Budget looks the field's name up with Find, chooses a fixed or level colour, and
// prints the value in the row's format. A name that is not in the table returns false with nothing
// drawn. The rows hold addresses into the colony's data, so each draw shows the current figure.
const uint32_t kGreen = 0xFF14FF19u;
const uint32_t kPale = 0xFFC8C8FFu;
const Colony& C = g_Colony;

// One field: a float times scale, or a 32-bit count; the colour is the level colour
// of level when there is one.
struct Field {
    const char* name;
    // A row sets either value or count and leaves the other null; count is tested first, and value
    // is read without a check when count is null.
    const float* value;
    const int32_t* count;
    // Applies to value only. Levels are stored as fractions, so 0.25 with scale 100 prints as
    // "25.0 %".
    float scale;
    const char* format;
    uint32_t colour;
    // Read unscaled, since pct_color expects a fraction from 0 to 1.
    const float* level;
};

// Rounds to a whole number for display: 1234.6 shows as 1235.
Field Money(const char* name, const float* v) { return {name, v, nullptr, 1.0f, "%.0f", kGreen, nullptr}; }
Field Count(const char* name, const int32_t* v, uint32_t colour = kGreen) {
    return {name, nullptr, v, 1.0f, "%ld", colour, nullptr};
}
// The same float serves as figure and as level. The colour of 0 is never used, because a set level
// replaces it.
Field Level(const char* name, const float* v, const char* format = "%.1f %%") {
    return {name, v, nullptr, 100.0f, format, 0, v};
}

// Compares names exactly, including case, and gives null when none matches. The pointer returned
// stays valid because the table is static.
const Field* Find(const char* name) {
    // Built once, on the first call. This works only because the rows keep pointers; copied values
    // would freeze at that moment.
    static const Field kFields[] = {
        Money("colony_ads", &C.fAdsExpense),
        Level("colony_ads_percent", &C.fAdsLevel),
        Money("colony_AS", &C.fResidentIncome),
        {"colony_attraction_value", &g_ColonyStats.fAttraction, nullptr, 1.0f, "%.0f", kPale, nullptr},
        Money("colony_ecology", &C.fEcologyExpense),
        Level("colony_ecology_percent", &C.fEcologyLevel),
        Money("colony_expenses", &C.fTotalExpenses),
        Money("expenses_total", &C.fTotalExpenses),
        Money("colony_manufacturing", &C.fManufacturing),
        Money("colony_mining", &C.fMining),
        Money("colony_nuclear", &C.fNuclearExpense),
        Level("colony_nuclear_percent", &C.fNuclearLevel),
        Count("colony_number_tourists", &C.lTourists),
        Money("colony_public_trans", &C.fPublicTransExpense),
        {"colony_public_trans_percent", &C.fPublicTransRate, nullptr, 100.0f, "%.1f %%", kPale, nullptr},
        Money("colony_research", &C.fResearchIncome),
        Money("colony_sea_trans", &C.fSeaTransExpense),
        {"colony_sea_trans_percent", &C.fSeaTransRate, nullptr, 100.0f, "%.1f %%", kPale, nullptr},
        Count("colony_tourism_buildings", &C.nTourismBuildings, kPale),
        Money("colony_tourism", &C.fTourismIncome),
        Money("expenses_maintenance", &C.fMaintenanceExpense),
        Money("expenses_fireprotection", &C.fFireExpense),
        Money("expenses_unemployment", &C.fUnemploymentExpense),
        Money("expenses_research", &C.fResearchExpense),
        Money("expenses_tax", &C.fTaxExpense),
        Level("expenses_maintenance_percent", &C.fMaintenanceLevel),
        Level("expenses_fireprotection_percent", &C.fFireLevel),
        Level("expenses_unemployment_percent", &C.fUnemploymentLevel),
        Level("expenses_research_percent", &C.fResearchLevel),
        Count("security_prisoners", &C.lPrisoners),
        Count("security_maxprisoners", &C.lMaxPrisoners),
        Money("security_prison_total_income", &C.fPrisonIncome),
        Money("security_military_total_income", &C.fMilitaryIncome),
        Money("security_prison_expense", &C.fPrisonExpense),
        Money("security_military_expense", &C.fMilitaryExpense),
        Level("security_prison_expense_percent", &C.fPrisonLevel),
        Level("security_military_expense_percent", &C.fMilitaryLevel, "%.1f  %%"),
        Count("summary_buildings", &C.lSummaryBuildings),
        Count("summary_population", &C.lSummaryPopulation),
        Count("summary_elapsed", &C.lSummaryElapsed),
        Money("summary_morale", &C.fSummaryMorale),
        Money("summary_attraction", &C.fSummaryAttraction),
        Money("summary_environment", &C.fSummaryEnvironment),
        Money("summary_income", &C.fSummaryIncome),
        Money("summary_remaining", &C.fSummaryRemaining),
        Money("summary_score", &C.fSummaryScore),
        Money("summary_skill", &C.fSummarySkill),
        Money("score", &C.fKillScore),
    };
    for (const Field& f : kFields) {
        if (strcmp(f.name, name) == 0) return &f;
    }
    return nullptr;
}

}  // namespace

bool InfoRules_Budget(InfoContext& c) {
    const Field* f = Find(c.name);
    if (!f) return false;
    // At a level of 0.5 this mixes red and green equally, 127 each; a row without a level keeps
    // its own colour.
    uint32_t colour = f->level ? pct_color(*f->level) : f->colour;
    // The branch also decides the argument type: the count formats need a long and the float
    // formats a double, so a row's format must match the pointer it sets.
    if (f->count) {
        Info_Printf(c, c.ppMain, colour, f->format, (long)*f->count);
    } else {
        Info_Printf(c, c.ppMain, colour, f->format, *f->value * f->scale);
    }
    return true;
}
