// "weapons.inf": the weapons of armed buildings and objects.
#include "colony/tables/tables_local.h"

#include <algorithm>
#include <cstring>

namespace {

// Fills g_pWeapons from the weapons table: every record gets its defaults before reading starts,
// so a number that cannot be read leaves its default standing.
void InitWeapon(WeaponType* w) {
    strcpy(w->szName, "-1");
    w->fRate = 10.0f;
    w->fDamage = 12.0f;
}

void ReadWeapon(WeaponType* w, KorTok* t) {
    ld_tok(t, w->szName, sizeof w->szName, "");
    KorTok_Float(t, &w->fRate);
    KorTok_Float(t, &w->fDamage);
    KorTok_Float(t, &w->fShotCost);
}

}  // namespace

int TypeTables_LoadWeapons(void) {
    free(g_pWeapons);
    g_pWeapons = nullptr;
    // A missing file gives -1, which max turns into a count of 0 beside a null table.
    g_nWeapons = std::max(0, Table_Load(&g_pWeapons, "weapons.inf", "[WEAPON]", InitWeapon, ReadWeapon,
                                        Table_NoKeys<WeaponType>));
    return g_nWeapons;
}
