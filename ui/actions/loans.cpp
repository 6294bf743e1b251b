// Taking a loan from the loan panel's offer and paying a loan back.
#include <cmath>

#include "colony/economy/colony.h"
#include "platform/runtime/kor_runtime.h"
#include "ui/actions/actions.h"

namespace {

Loan* Offer(void) { return g_pLoans ? &g_pLoans[3] : nullptr; }

// The total a loan costs over its term at its rate, per amount lent.
float Growth(float rate, float months) { return rate * months / 12.0f + 1.0f; }

}  // namespace

void Click_LoanAccept(void) {
    Loan* offer = Offer();
    if (!offer) return;
    Loan* loan = nullptr;
    for (int j = 0; j < 3 && !loan; ++j) {
        if (!g_pLoans[j].bActive) loan = &g_pLoans[j];
    }
    if (!loan) return;
    loan->bActive = 1;
    loan->fAmount = offer->fAmount;
    loan->fRate = offer->fRate;
    // The shipped game reckoned the due sum with the slot's term from its last use.
    if (g_bFixedRules) loan->fMonths = offer->fMonths;
    loan->fDue = loan->fAmount * Growth(loan->fRate, loan->fMonths);
    loan->fPayoffDay = g_fToday + 30.0f * offer->fMonths;
    loan->fMonths = offer->fMonths;
    loan->fMonthly = offer->fMonths > 0.0f ? loan->fDue / offer->fMonths : loan->fDue;
    g_fMoney += loan->fAmount;
}

void Click_LoanPayBack(int j) {
    if (!g_pLoans || j < 0 || j > 2 || !g_pLoans[j].bActive) return;
    Loan& loan = g_pLoans[j];
    const Loan& terms = g_bFixedRules ? loan : *Offer();
    float sum = loan.fDue / Growth(terms.fRate, terms.fMonths);
    if (!std::isfinite(sum) || sum > g_fMoney) return;
    g_fMoney -= sum;
    Loan_Reset(&loan);
}

void Click_LoanAmount(int up) {
    Loan* offer = Offer();
    if (!offer) return;
    if (up) {
        offer->fAmount += 10000.0f;
        if (offer->fAmount > offer->fMaxAmount) offer->fAmount = offer->fMaxAmount;
    } else {
        offer->fAmount -= 10000.0f;
        if (offer->fAmount < 10000.0f) offer->fAmount = 10000.0f;
    }
}
