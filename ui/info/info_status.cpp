// The panel's rules of the colony's people, moods, store, category effects and the
// counts of objects and buildings.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "creatures/store/terrain_objects.h"
#include "ui/info/info_rules.h"

namespace {

const uint32_t kPale = 0xFFC8C8FFu;
// The order is shared with Aspect, which takes the index into this table; change both together.
const char* const kAspects[3] = {"morale", "attraction", "environment"};

float Aspect(const CategoryEffect& e, int aspect) {
    return aspect == 0 ? e.fMorale : aspect == 1 ? e.fAttraction : e.fEnvironment;
}

// The limits belong to the middle words: -40 is still "Poor", 0 is already "Good" and 40 is still
// "Good", while 40.5 is "Excellent".
void Mood(const InfoContext& c, float v) {
    const char* word = "Excellent";
    uint32_t colour = 0xFF0AFF0Au;
    if (v < -40.0f) {
        word = "Terrible";
        colour = 0xFFFF0A0Au;
    } else if (v < 0.0f) {
        word = "Poor";
        colour = 0xFFFFAA0Au;
    } else if (v <= 40.0f) {
        word = "Good";
        colour = 0xFFAAC80Au;
    }
    InfoPanel_Draw(c.ppMain, colour, word, c.x, c.y);
}

// Takes a name made of "butt_" and a personnel type's name, ignoring case, and shows that type's
// count. The name "personnel_desc" shows the description of the selected type instead.
bool Personnel(const InfoContext& c) {
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i) {
        char name[160];
        snprintf(name, sizeof name, "butt_%s", g_pPersonnel[i].szName);
        if (!KorText_SameNoCase(name, c.name)) continue;
        Info_Printf(c, c.ppMain, 0xFF14FF32u, "%ld", (long)g_pPersonnel[i].lCount);
        return true;
    }
    if (!KorText_SameNoCase(c.name, "personnel_desc")) return false;
    // The selection is checked against the table before it is used as an index. When there is
    // nothing to show, the name is still taken and the place stays empty.
    if (g_pPersonnel && g_nSelectedPersonnel >= 0 && g_nSelectedPersonnel < g_nPersonnelTypes &&
        g_pPersonnel[g_nSelectedPersonnel].pszDescription) {
        InfoPanel_Draw(c.ppMain, kPale, g_pPersonnel[g_nSelectedPersonnel].pszDescription, c.x, c.y);
    }
    return true;
}

bool Store(const InfoContext& c) {
    if (Info_Is(c, "auto_sell")) {
        InfoPanel_Draw(c.ppMain, kPale, g_Colony.bAutoSell ? "ON" : "OFF", c.x, c.y);
        return true;
    }
    // The free room is worked out here from the other two values, so a store filled beyond its
    // capacity would show a negative number.
    const struct {
        const char* name;
        float value;
    } store[] = {{"storage_capacity", g_Colony.fStorageCapacity},
                 {"storage_use", g_Colony.fStorageUsed},
                 {"storage_available", g_Colony.fStorageCapacity - g_Colony.fStorageUsed}};
    for (const auto& s : store) {
        if (!Info_Is(c, s.name)) continue;
        Info_Printf(c, c.ppMain, kPale, "%.0f", s.value);
        return true;
    }
    return false;
}

bool Categories(const InfoContext& c) {
    char name[96];
    for (int k = 0; k < KOR_CATEGORIES; ++k) {
        for (int a = 0; a < 3; ++a) {
            // The expected names are built and compared one by one, so a new category or aspect
            // needs no rule of its own here, only its name and its value.
            snprintf(name, sizeof name, "status_%s_%s", Colony_CategoryName(k), kAspects[a]);
            if (!Info_Is(c, name)) continue;
            Info_Printf(c, c.ppMain, kPale, "%.0f", Aspect(*Colony_Category(&g_Colony, k), a));
            return true;
        }
    }
    if (Info_Is(c, "_total_environment_buildings")) {
        Info_Printf(c, c.ppMain, kPale, "%d", g_Colony.nEnvironmentBuildings);
        return true;
    }
    for (int a = 0; a < 3; ++a) {
        snprintf(name, sizeof name, "status_total_%s", kAspects[a]);
        if (!Info_Is(c, name)) continue;
        float sum = 0.0f;
        // The total starts at category 1: category 0 can be shown by its own name above but does
        // not count in the sum.
        for (int k = 1; k < KOR_CATEGORIES; ++k) sum += Aspect(*Colony_Category(&g_Colony, k), a);
        Info_Printf(c, c.ppMain, kPale, "%.0f", sum);
        return true;
    }
    return false;
}

// The number a building count's name carries from character at: the first taken as it
// stands, the next two only when they are digits.
int CountNumber(const char* name, size_t at) {
    // Three digits at most and a closing zero; the zeros set here end the string for atoi however
    // many digits are added.
    char digits[4] = {name[at], 0, 0, 0};
    int n = 1;
    for (size_t i = at + 1; i < at + 3 && name[i]; ++i) {
        // The cast is needed because isdigit is undefined for a negative char other than EOF.
        if (isdigit((unsigned char)name[i])) digits[n++] = name[i];
    }
    return atoi(digits);
}

// Reads two kinds of names by fixed positions. "no_bld_id_12" has its number at 10 and shows how
// many buildings of id 12 are placed; "no_bld_group_3" has its number at 13 and shows the sum over
// group 3. The separators are not compared, but they must be there for the positions to fit.
bool BuildingCount(const InfoContext& c) {
    const char* n = c.name;
    size_t len = strlen(n);
    if (len < 6 || n[0] != 'n' || n[1] != 'o' || n[3] != 'b' || n[4] != 'l' || n[5] != 'd') return false;
    // The length test makes sure that character 10 exists before CountNumber reads it.
    if (len > 10 && n[7] == 'i' && n[8] == 'd') {
        int type = FindBuildingById(CountNumber(n, 10));
        // An id without a building type draws nothing, while a known type with none placed draws
        // 0.
        if (const Building* b = Building_Type(type)) Info_Printf(c, c.ppMain, 0xFF14FF19u, "%d", b->nPlaced);
        return true;
    }
    if (len > 13 && n[7] == 'g' && n[8] == 'r') {
        int group = CountNumber(n, 13), sum = 0;
        // Each type of the group adds its own placed count; empty table entries are skipped, and a
        // group without types gives 0.
        for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
            if (g_ppBuildings[i] && g_ppBuildings[i]->nGroup == group) sum += g_ppBuildings[i]->nPlaced;
        }
        Info_Printf(c, c.ppMain, 0xFF14FF19u, "%d", sum);
        return true;
    }
    return false;
}

}  // namespace

bool InfoRules_Status(InfoContext& c) {
    if (Personnel(c)) return true;
    const struct {
        const char* name;
        float value;
    } moods[] = {{"status_morale", g_ColonyStats.fMorale},
                 {"status_attraction", g_ColonyStats.fAttraction},
                 {"status_environment", g_ColonyStats.fEnvironment}};
    for (const auto& m : moods) {
        if (!Info_Is(c, m.name)) continue;
        Mood(c, m.value);
        return true;
    }
    if (Store(c) || Categories(c)) return true;
    // The model is looked up before it is counted, so that a name which is no model goes on to the
    // building counts instead of being drawn as 0.
    if (TerrainObjects_HasModel(&g_TerrainObjects, c.name)) {
        Info_Printf(c, c.ppMain, kPale, "%d", TerrainObjects_CountByModel(&g_TerrainObjects, c.name));
        return true;
    }
    return BuildingCount(c);
}
