// Player profiles: made, named without clashing, saved and loaded.
#include <cstdlib>
#include <cstring>

#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/saves_objects/object_records.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_safe.h"

namespace {

// Whether "save_game" (the user's or the game's) holds "<name>.apf".
bool ProfileExists(const char* name) {
    char file[160], path[KOR_PATH_SIZE];
    // snprintf returns the length the whole name needs, so a name too long for the buffer is
    // reported as absent instead of being looked up in cut form.
    int len = snprintf(file, sizeof file, "%s.apf", name);
    if (len < 0 || (size_t)len >= sizeof file) return false;
    KorPath_Find(path, sizeof path, "save_game", file);
    return path[0] && KorPath_Exists(path);
}

// The name inside the parentheses after [PLAYER_NAME]; a further "(" is dropped.
void ReadName(FILE* f, char* name, size_t size) {
    int c;
    while ((c = fgetc(f)) != EOF && c != '(') {
    }
    size_t n = 0;
    // Characters beyond the buffer are still read but dropped, which leaves the stream just after
    // the closing parenthesis. The n + 1 test reserves room for the terminator.
    while (c != EOF && (c = fgetc(f)) != EOF && c != ')')
        if (c != '(' && n + 1 < size) name[n++] = (char)c;
    name[n] = '\0';
}

// The keys must stay in step with those ReadProfile compares. The name stands in parentheses
// because it may contain spaces, which reading word by word would split.
void WriteProfile(FILE* f, const PlayerProfile* p) {
    fprintf(f, "[PLAYER_NAME] (%s)\n", p->szName);
    fprintf(f, "[CHARACTER_INDEX] %d\n", p->nCharacter);
    fprintf(f, "[SKILL_POINTS] %ld\n", (long)p->lSkillPoints);
    fprintf(f, "[CHARM_LEVEL] %d\n", p->nCharm);
    fprintf(f, "[COMPASSION_LEVEL] %d\n", p->nCompassion);
    fprintf(f, "[LEADERSHIP_LEVEL] %d\n", p->nLeadership);
    fprintf(f, "[SMARTS_LEVEL] %d\n", p->nSmarts);
    fprintf(f, "[STRENGTH_LEVEL] %d\n", p->nStrength);
    MissionList_WriteCompleted(&g_MissionList, f);
    fprintf(f, "[END]");
}

// Keys may come in any order, and unknown words are skipped. A key missing from the file leaves
// its field at the value it had before.
void ReadProfile(FILE* f, PlayerProfile* p) {
    struct Level {
        const char* pszKey;
        int32_t* pValue;
    };
    const Level levels[] = {{"[SKILL_POINTS]", &p->lSkillPoints}, {"[CHARM_LEVEL]", &p->nCharm},
                            {"[COMPASSION_LEVEL]", &p->nCompassion}, {"[LEADERSHIP_LEVEL]", &p->nLeadership},
                            {"[SMARTS_LEVEL]", &p->nSmarts},         {"[STRENGTH_LEVEL]", &p->nStrength}};
    char word[508];
    while (Sf_Word(f, word, sizeof word) && strcmp(word, "[END]") != 0) {
        if (strcmp(word, "[PLAYER_NAME]") == 0) {
            // Read into a local buffer first, so a rejected name leaves the current one untouched.
            char name[sizeof p->szName];
            ReadName(f, name, sizeof name);
            if (KorSave_NameOk(name)) memcpy(p->szName, name, strlen(name) + 1);
        } else if (strcmp(word, "[CHARACTER_INDEX]") == 0) {
            int32_t v;
            // The character index picks the picture and texts of the table.
            if (Sf_Int(f, &v) && v >= 0 && v < g_nCharacters) p->nCharacter = v;
        } else if (strcmp(word, "[COMPLETED_MISSIONS]") == 0) {
            // This call consumes the list's own end marker, so the loop goes on with the key that
            // follows it.
            MissionList_ReadCompleted(&g_MissionList, f);
        } else {
            for (const Level& l : levels)
                if (strcmp(word, l.pszKey) == 0) Sf_Int(f, l.pValue);
        }
    }
}

}  // namespace

// Everything but the name starts at zero; the 7 bytes copied include the terminator. Returns null
// when memory runs out.
PlayerProfile* Profile_New(void) {
    PlayerProfile* p = static_cast<PlayerProfile*>(calloc(1, sizeof(PlayerProfile)));
    if (p) memcpy(p->szName, "Player", 7);
    return p;
}

// Returns 1 only when the name was changed; 0 covers no clash, an unusable name and all suffixes
// being taken. If "Player" and "Player 2" exist, the profile becomes "Player 3".
int Profile_MakeNameUnique(void) {
    PlayerProfile* p = g_pPlayerProfile;
    if (!p || !KorSave_NameOk(p->szName) || !ProfileExists(p->szName)) return 0;
    // Holding the base to 123 characters leaves room for the longest suffix, " 999": 127
    // characters and a terminator.
    char base[124];
    snprintf(base, sizeof base, "%s", p->szName);
    for (int n = 2; n <= 999; ++n) {
        char name[sizeof p->szName];
        snprintf(name, sizeof name, "%s %d", base, n);
        if (ProfileExists(name)) continue;
        memcpy(p->szName, name, strlen(name) + 1);
        return 1;
    }
    return 0;
}

// Without force, a profile that already exists is not overwritten. The file is opened by its bare
// name, so the save directory must be made current first, and the game directory is restored
// afterwards even when nothing was written.
void Profile_Save(int force) {
    const PlayerProfile* p = g_pPlayerProfile;
    if (!p || !KorSave_NameOk(p->szName)) return;
    char dir[KOR_PATH_SIZE], file[160];
    snprintf(file, sizeof file, "%s.apf", p->szName);
    KorPath_User(dir, sizeof dir, "save_game", nullptr);
    if (!dir[0] || !KorDir_Set(dir)) return;
    if (force || !ProfileExists(p->szName)) {
        KorSafeFile h;
        FILE* f = KorSafe_Open(&h, file, "w");
        if (f) {
            WriteProfile(f, p);
            KorSafe_Close(&h);
        }
    }
    KorDir_Set(g_szGameDir);
}

// The file name is used as given, with no ".apf" appended. Values are read over the current
// profile, which is created if there is none, so a file that cannot be opened leaves it as it was.
void Profile_Load(const char* file) {
    if (!g_pPlayerProfile) g_pPlayerProfile = Profile_New();
    if (!g_pPlayerProfile || !KorSave_NameOk(file)) return;
    char dir[KOR_PATH_SIZE], path[KOR_PATH_SIZE];
    KorPath_User(dir, sizeof dir, "save_game", nullptr);
    if (dir[0]) KorDir_Set(dir);
    KorPath_Find(path, sizeof path, "save_game", file);
    FILE* f = path[0] ? kor_fopen(path, "r") : nullptr;
    if (f) {
        ReadProfile(f, g_pPlayerProfile);
        fclose(f);
    }
    KorDir_Set(g_szGameDir);
}
