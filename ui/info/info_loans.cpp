// The panel's rules of the loan panel and the running loans.
#include <cstdio>

#include "colony/economy/colony.h"
#include "ui/info/info_rules.h"

namespace {

const uint32_t kGreen = 0xFF14FF19u;

// Simple interest on the whole amount: the yearly rate is a fraction, and 0.083333336 (1/12) turns
// the months into years. An amount of 1000 at 0.12 over 24 months gives (0.12 * 24 / 12 + 1) *
// 1000 = 1240.
float Total(const Loan& l) { return (l.fRate * l.fMonths * 0.083333336f + 1.0f) * l.fAmount; }

void Money(const InfoContext& c, float v) { Info_Printf(c, c.ppMain, kGreen, "%.0f", v); }

// The fields of running loan j; false when the name is none of them.
bool Running(const InfoContext& c, int j) {
    const Loan& l = g_pLoans[j];
    char name[40];
    const struct {
        const char* format;
        float value;
    } fields[] = {{"loan_amount_%d", l.fAmount},
                  {"loan_amount_due_%d", l.fDue},
                  {"loan_monthly_payback_%d", l.fMonthly},
                  {"loan_amount_paid_%d", Total(l) - l.fDue}};
    for (const auto& f : fields) {
        snprintf(name, sizeof name, f.format, j);
        if (!Info_Is(c, name)) continue;
        // An inactive loan draws nothing, but its name still counts as taken, so no later rule is
        // asked for it.
        if (l.bActive) Money(c, f.value);
        return true;
    }
    snprintf(name, sizeof name, "loan_payoff_%d", j);
    if (!Info_Is(c, name)) return false;
    if (l.bActive) {
        Info_Printf(c, c.ppNarrow, kGreen, "%s %ld", InfoPanel_MonthName(l.fPayoffDay),
                    InfoPanel_Year(l.fPayoffDay));
    }
    return true;
}

}  // namespace

bool InfoRules_Loans(InfoContext& c) {
    if (!g_pLoans) return false;
    // Entries 0 to 2 are the running loans and entry 3 is the offer, so the table must hold at
    // least four entries.
    const Loan& offer = g_pLoans[3];
    if (Info_Is(c, "colony_loans")) {
        float due = 0.0f;
        for (int j = 0; j < 3; ++j) {
            if (g_pLoans[j].bActive) due += g_pLoans[j].fDue;
        }
        Money(c, due);
        return true;
    }
    const struct {
        const char* name;
        float value;
    } fields[] = {{"loan_amount", offer.fAmount},
                  {"loan_total_years", Total(offer)},
                  {"loan_monthly_payback", Total(offer) / offer.fMonths},
                  {"loan_max_amount", offer.fMaxAmount}};
    for (const auto& f : fields) {
        if (!Info_Is(c, f.name)) continue;
        Money(c, f.value);
        return true;
    }
    if (Info_Is(c, "loan_interest")) {
        // The rate is a fraction: 0.125 shows as 12.5, with no percent sign.
        Info_Printf(c, c.ppMain, kGreen, "%.1f", offer.fRate * 100.0f);
        return true;
    }
    // Names are compared whole, so "loan_amount" above does not take "loan_amount_0"; the numbered
    // names are left for this loop.
    for (int j = 0; j < 3; ++j) {
        if (Running(c, j)) return true;
    }
    return false;
}
