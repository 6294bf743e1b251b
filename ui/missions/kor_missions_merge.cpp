// Merging the mods' missions into the game's list: each becomes a custom mission that
// remembers its mod, and a mission the list already knows is skipped, so a mod can
// never replace one of the game's own (or of a mod of higher priority).
#include <cstdio>
#include <cstring>

#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"

// Missions are moved, not copied, from each mod file's temporary list to the end of the game's
// list, and a row with id and mod is noted for each. Files are taken in the order KorMods_FindAll
// gives them, so the first to bring an id keeps it. The other code of the screen finds custom
// missions through these rows.
#define KOR_CM_FILES 64  // mod files read at most

KorCustomMission g_aKorCustom[KOR_CM_MAX];
int g_nKorCustom = 0;
int g_nKorCmSkipped = 0;

namespace {

void Log(void) {
    FILE* f = KorPath_OpenLog("launch.log", "a");
    if (!f) return;
    fprintf(f, "MISSIONS: %d added by mods", g_nKorCustom);
    if (g_nKorCmSkipped) fprintf(f, ", %d skipped (an id the list already has)", g_nKorCmSkipped);
    fprintf(f, "\n");
    for (int i = 0; i < g_nKorCustom; ++i) fprintf(f, "  %s (%s)\n", g_aKorCustom[i].szId, g_aKorCustom[i].szMod);
    fclose(f);
}

}  // namespace

int KorMissions_AddFrom(MissionList* list, const char* path, const char* mod) {
    if (!list || !path) return 0;
    MissionList loaded = {};
    MissionList_Load(&loaded, path);
    KorDir_Set(g_szGameDir);
    Mission* tail = list->pHead;
    while (tail && tail->pNext) tail = tail->pNext;
    // Only the game's own list fills the custom rows and is bound by their limit; any other list
    // just receives the missions.
    const bool custom = list == &g_MissionList;
    int added = 0;
    // Points at the pointer that leads to the mission, so the first one is unlinked the same way
    // as a later one.
    Mission** link = &loaded.pHead;
    while (*link) {
        Mission* m = *link;
        // Missions taken earlier from this file are in the list by now, so a repeated id within
        // one file is skipped too. An empty id or a full table also counts as skipped.
        const bool take = m->szId[0] && !MissionList_Find(list, m->szId) && (!custom || g_nKorCustom < KOR_CM_MAX);
        if (!take) {
            ++g_nKorCmSkipped;
            link = &m->pNext;
            continue;
        }
        *link = m->pNext;
        // Cut off from the loaded list, the mission now belongs to the target list and must not be
        // freed with the rest.
        m->pNext = nullptr;
        (tail ? tail->pNext : list->pHead) = m;
        tail = m;
        ++added;
        if (custom) {
            KorCustomMission& row = g_aKorCustom[g_nKorCustom++];
            snprintf(row.szId, sizeof row.szId, "%s", m->szId);
            snprintf(row.szMod, sizeof row.szMod, "%s", mod ? mod : "");
        }
    }
    // The pointer could still name a mission that has moved, so it is cleared first; the free then
    // covers the skipped missions left behind.
    loaded.pCurrent = nullptr;
    MissionList_Free(&loaded);
    return added;
}

void KorMissions_LoadFragments(void) {
    g_nKorCmSkipped = 0;
    g_nKorCustom = 0;
    const char* files[KOR_CM_FILES];
    const int n = KorMods_FindAll("missions.add.txt", files, KOR_CM_FILES);
    // Without mod files both counters stay 0 and no log is written.
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
        const char* version = nullptr;
        const char* name = KorMods_ModOf(files[i], &version);
        char mod[96] = "";
        if (name && version && version[0]) snprintf(mod, sizeof mod, "%s %s", name, version);
        else if (name) snprintf(mod, sizeof mod, "%s", name);
        KorMissions_AddFrom(&g_MissionList, files[i], mod);
    }
    Log();
}

int KorMissions_Count(void) { return g_nKorCustom; }

const char* KorMissions_Id(int i) { return i >= 0 && i < g_nKorCustom ? g_aKorCustom[i].szId : nullptr; }

int KorCm_RowOf(const char* id) {
    // A null id ends the loop at once and gives -1.
    for (int i = 0; id && i < g_nKorCustom; ++i) {
        if (strcmp(g_aKorCustom[i].szId, id) == 0) return i;
    }
    return -1;
}

Mission* KorCm_CurrentCustom(void) {
    Mission* m = g_MissionList.pCurrent;
    return m && KorCm_RowOf(m->szId) >= 0 ? m : nullptr;
}

// Needs a mission that is not null; a title of only blanks and tabs yields the id, so a row is not
// left without a name.
const char* KorCm_Title(const Mission* m) {
    const char* t = m->szTitle;
    while (*t == ' ' || *t == '\t') ++t;
    return *t ? t : m->szId;
}
