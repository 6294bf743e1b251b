// The building types the mods add: their checks, the list of those accepted with the
// mod that added each, and the lines about them in "launch.log".
#include "colony/buildings/building.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/disasters/disaster.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_mods.h"

namespace {

// Checks the records a mod file appended to the type table and remembers which mod each accepted
// one came from. KorBuildings_Begin clears this state, KorBuildings_Added runs after each parsed
// file, and KorBuildings_End logs the totals after the last. The list stores table indexes, so it
// holds good only while the table keeps its order; freeing the types calls for another
// KorBuildings_Begin.
struct AddedBuilding {
    int nIndex;         // in g_ppBuildings
    char szMod[96];     // display name of the mod, empty when unknown
};

AddedBuilding s_aAdded[KOR_MAX_MOD_BUILDINGS];
int s_nAdded = 0;       // 0..KOR_MAX_MOD_BUILDINGS
int s_nSkipped = 0;
char s_szSkipLog[600];  // "  skipped <model>: <reason>\n" lines, cut at 599 bytes

// Returns the first reason to reject the record, or null to accept it.
const char* SkipReason(const Building* b, int kept) {
    if (b->lId == -1)
        return "no [ID]";
    if (!b->szModel[0])
        return "no [MODEL_NAME]";
    if (!KorText_IsPlainFileName(b->szModel))
        return "its [MODEL_NAME] is not a plain file name";
    // Counts over all mods together and guards the write into s_aAdded in KorBuildings_Added.
    if (s_nAdded >= KOR_MAX_MOD_BUILDINGS)
        return "too many added buildings";
    // Only slots below kept are compared, since those from there up to the current record may be
    // null. Of two equal ids in one file the earlier wins, and a skipped record does not reserve
    // its id.
    for (int j = 0; j < kept; ++j) {
        const Building* other = g_ppBuildings[j];
        if (other->lId == b->lId)
            return "its [ID] is taken";
        if (KorText_SameNoCase(other->szModel, b->szModel))
            return "its [MODEL_NAME] is taken";
    }
    return nullptr;
}

void LogSkip(const Building* b, const char* reason) {
    size_t used = strlen(s_szSkipLog);
    // The log holds at most 599 characters, so at least one byte is left here; once it is full,
    // the skip is still counted.
    snprintf(s_szSkipLog + used, sizeof s_szSkipLog - used, "  skipped %s: %s\n",
             b->szModel[0] ? b->szModel : "(no model name)", reason);
    ++s_nSkipped;
}

// A zeroed value per entry of a type table, for an accepted record that has none.
void FillPerType(int** values, int* count, int n) {
    if (*values || n <= 0)
        return;
    *values = static_cast<int*>(calloc(static_cast<size_t>(n), sizeof(int)));
    *count = *values ? n : 0;
}

}  // namespace

void KorBuildings_Begin(void) {
    s_nAdded = 0;
    s_nSkipped = 0;
    s_szSkipLog[0] = '\0';
}

void KorBuildings_Added(int firstNew, const char* path) {
    if (firstNew < 0 || firstNew > g_nBuildings || !g_ppBuildings)
        return;
    const char* mod = path ? KorMods_ModOf(path, nullptr) : nullptr;
    // The next free slot. With firstNew 10 and records 10 to 12, rejecting 11 moves 12 down to 11
    // and ends with a count of 12.
    int kept = firstNew;
    for (int i = firstNew; i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        const char* reason = SkipReason(b, kept);
        if (reason) {
            LogSkip(b, reason);
            Building_Free(b);
            g_ppBuildings[i] = nullptr;
            continue;
        }
        FillPerType(&b->plPersonnel, &b->nPersonnel, g_nPersonnelTypes);
        FillPerType(&b->pnDisasterMods, &b->nDisasterMods, g_DisasterTypes.nTypes);
        // Cleared before the store below: when i equals kept both are the same slot, and the other
        // order would lose the record.
        g_ppBuildings[i] = nullptr;
        g_ppBuildings[kept] = b;
        AddedBuilding& added = s_aAdded[s_nAdded++];
        added.nIndex = kept++;
        snprintf(added.szMod, sizeof added.szMod, "%s", mod ? mod : "");
    }
    g_nBuildings = kept;
}

void KorBuildings_End(int nFiles) {
    if (nFiles < 1)
        return;
    char line[512];
    if (s_nSkipped)
        snprintf(line, sizeof line, "BUILDINGS: %d added by mods, %d skipped\n", s_nAdded, s_nSkipped);
    else
        snprintf(line, sizeof line, "BUILDINGS: %d added by mods\n", s_nAdded);
    WriteLog_Append(line, 1);
    for (int i = 0; i < s_nAdded; ++i) {
        const Building* b = g_ppBuildings[s_aAdded[i].nIndex];
        snprintf(line, sizeof line, "  %s, id %ld, \"%s\" (%s)\n", b->szModel, static_cast<long>(b->lId), b->szName,
                 s_aAdded[i].szMod);
        WriteLog_Append(line, 1);
    }
    WriteLog_Append(s_szSkipLog, 1);
}

// An added type whose mod is unknown gives an empty string, so callers test for null to tell added
// types from the game's own.
const char* KorBuildings_Mod(int index) {
    for (int i = 0; i < s_nAdded; ++i)
        if (s_aAdded[i].nIndex == index)
            return s_aAdded[i].szMod;
    return nullptr;
}

char* KorBuildings_PictureName(int index, char* buf, size_t size) {
    if (!buf || size == 0)
        return buf;
    // An added type's index shifts with the records loaded before it, while its model name stays
    // the same.
    if (KorBuildings_Mod(index) && index >= 0 && index < g_nBuildings)
        snprintf(buf, size, "desc_p_%s.bmp", g_ppBuildings[index]->szModel);
    else
        snprintf(buf, size, "desc_p_%d.bmp", index);
    return buf;
}

int KorBuildings_Count(void) { return s_nAdded; }

int KorBuildings_Index(int i) { return i >= 0 && i < s_nAdded ? s_aAdded[i].nIndex : -1; }
