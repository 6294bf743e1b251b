// The chain's rules of the character screen and the loan panel.
#include <cstdio>

#include "colony/profiles/profile.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"

namespace {

// Routes clicks on the character screen and loan panel to the functions that change the profile
// and loans. The position of a name here is the skill number used by Profile_SkillLevel and
// Character_BuySkill, so the order must match theirs.
const char* const kSkillAdds[5] = {"character_charm_add", "character_smarts_add", "character_compassion_add",
                                   "character_strength_add", "character_leadership_add"};

}  // namespace

void ClickRules_Profile(ClickContext& c) {
    if (Click_Is(c, "character_next")) Character_Step(1);
    if (Click_Is(c, "character_previous")) Character_Step(-1);
    for (int s = 0; s < 5; ++s) {
        // Without a profile the level pointer is null, and Character_BuySkill then does nothing.
        if (Click_Is(c, kSkillAdds[s])) Character_BuySkill(s, Profile_SkillLevel(g_pPlayerProfile, s));
    }
    if (Click_Is(c, "loan_accept")) Click_LoanAccept();
    for (int j = 0; j < 3; ++j) {
        char name[32];
        snprintf(name, sizeof name, "loan_paybackall_%d", j);
        if (Click_Is(c, name)) Click_LoanPayBack(j);
    }
    if (Click_Is(c, "loan_amount_up")) Click_LoanAmount(1);
    if (Click_Is(c, "loan_amount_down")) Click_LoanAmount(0);
}
