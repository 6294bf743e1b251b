// Reading a mission list file ("missions.txt", "sandbox.txt", a mod's additions) and
// the missions' scripts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "colony/missions/mission.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_path.h"

namespace {

#define KOR_MISSION_WORD 128  // tokens of at most 127 characters

// The codes are the ones Mission_CheckObjectives and its helpers switch on, so a change here needs
// the same change there. ReadObjective uses the key, the code and the argument count; the last
// column is not read.
const TriggerKeyRow kObjectiveRows[] = {
    {"[MISSION_OBJECTIVE_KILL_ALL_ENEMIES]", 14, 0, 0},
    {"[MISSION_OBJECTIVE_DATE]", 1, 2, 0},
    {"[MISSION_OBJECTIVE_DAYS_FROM_START]", 2, 1, 0},
    {"[MISSION_OBJECTIVE_BUILDING]", 3, 2, 0},
    {"[MISSION_OBJECTIVE_CONNECT_BUILDINGS]", 4, 2, 0},
    {"[MISSION_OBJECTIVE_FUNDS]", 5, 1, 0},
    {"[MISSION_OBJECTIVE_MORALE]", 6, 2, 0},
    {"[MISSION_OBJECTIVE_ATTRACTION]", 7, 2, 0},
    {"[MISSION_OBJECTIVE_ENVIRONMENT]", 8, 2, 0},
    {"[MISSION_OBJECTIVE_POPULATION]", 9, 1, 0},
    {"[MISSION_OBJECTIVE_TOURISTS]", 10, 1, 0},
    {"[MISSION_OBJECTIVE_PRISONERS]", 11, 1, 0},
    {"[MISSION_OBJECTIVE_MAXPRISONERS]", 12, 1, 0},
    {"[MISSION_OBJECTIVE_RESOURCE]", 13, 2, 0},
};

// Reads into a copy, so a failed read leaves the field at its default.
void ReadInt(KorTok* t, int* field) {
    int32_t v = *field;
    if (KorTok_Int(t, &v))
        *field = v;
}

// A texture prefix names files: one that would leave the texture folders is not taken.
void ReadPrefix(KorTok* t, char* field) {
    ld_tok(t, field, 128, "");
    if (!KorText_IsPlainFileName(field))
        field[0] = '\0';
}

// Title must have room for 128 characters, the size used throughout. The default title is cleared
// first, so it never mixes with the words read.
void ReadTitle(KorTok* t, char* title) {
    title[0] = '\0';
    char word[KOR_MISSION_WORD];
    while (KorTok_Word(t, word, sizeof word) && strcmp(word, "[TITLE_END]") != 0) {
        const size_t used = strlen(title);
        // Each word is written with a blank before it, so "Red" and "Sea" give " Red Sea" ahead of
        // the spelling pass. The used length stays at most 127, which leaves room for the
        // terminator; words that no longer fit are cut but still read up to [TITLE_END].
        snprintf(title + used, 128 - used, " %s", word);
    }
    KorText_FixSpelling(title, 128);
}

// The description grows with its words: a text of any length is kept whole.
void ReadDesc(KorTok* t, Mission* m) {
    std::string desc;
    char word[KOR_MISSION_WORD];
    while (KorTok_Word(t, word, sizeof word) && strcmp(word, "[DESC_END]") != 0) {
        if (strcmp(word, "[NL]") == 0) {
            desc += '\n';
            continue;
        }
        // Words are joined by one blank, but none goes at the start or after a line break: "One",
        // "[NL]", "Two" gives "One\nTwo".
        if (!desc.empty() && desc.back() != '\n')
            desc += ' ';
        desc += word;
    }
    // The spelling pass works in place on a fixed buffer, so only texts of up to 1023 characters
    // go through it. Longer ones are stored as read.
    if (desc.size() < 1024) {
        char text[1024];
        memcpy(text, desc.c_str(), desc.size() + 1);
        KorText_FixSpelling(text, sizeof text);
        Mission_SetDesc(m, text);
    } else {
        Mission_SetDesc(m, desc.c_str());
    }
}

void ReadFog(KorTok* t, Mission* m) {
    // A component that cannot be read keeps its value from here.
    int rgb[3] = {10, 10, 255};
    for (int& v : rgb)
        ReadInt(t, &v);
    // Wraps a number into 0..255. The second step is needed because % keeps the sign in C++: -1
    // gives 255, and 256 gives 0.
    const auto byte = [](int v) { return (DWORD)(((v % 256) + 256) % 256); };
    // Packed as alpha, red, green, blue with full alpha: 10, 10, 255 gives 0xFF0A0AFF.
    m->dwFogColor = 0xFF000000u + byte(rgb[0]) * 65536u + byte(rgb[1]) * 256u + byte(rgb[2]);
}

// Builds the entry on the stack; Mission_AddObjective stores a copy, so it need not outlive the
// call. Objectives keep their file order if appended in turn, and false means the key is unknown.
bool ReadObjective(KorTok* t, Mission* m, const char* key) {
    for (const TriggerKeyRow& row : kObjectiveRows) {
        if (strcmp(row.pszKey, key) != 0)
            continue;
        TriggerEntry e = {};
        e.nCode = row.nCode;
        TriggerEntry_ReadArgs(&e, row.nArgs, t);
        Mission_AddObjective(m, &e);
        return true;
    }
    return false;
}

// Reads the values that follow key into the matching setting. Settings whose key is absent keep
// the defaults of Mission_Mission. A key that is neither a setting nor an objective is ignored,
// and reading goes on with the next word.
void ApplyKey(KorTok* t, Mission* m, const char* key) {
    if (strcmp(key, "[FUNDS]") == 0)
        KorTok_Float(t, &m->fFunds);
    else if (strcmp(key, "[ENABLE_SPECIAL_REQUESTS]") == 0)
        ReadInt(t, &m->bSpecialRequests);
    else if (strcmp(key, "[MISSION_TO_COMPLETE_BEFORE]") == 0)
        ld_tok(t, m->szCompleteBefore, sizeof m->szCompleteBefore, "");
    else if (strcmp(key, "[TITLE]") == 0)
        ReadTitle(t, m->szTitle);
    else if (strcmp(key, "[DESC]") == 0)
        ReadDesc(t, m);
    else if (strcmp(key, "[LAND_TEXTURE]") == 0)
        ReadPrefix(t, m->szLand);
    else if (strcmp(key, "[CAUSTIC_TEXTURES]") == 0)
        ReadPrefix(t, m->szCaustic);
    else if (strcmp(key, "[SURFACE_TEXTURES]") == 0)
        ReadPrefix(t, m->szSurface);
    else if (strcmp(key, "[MAP_DEPTH]") == 0)
        ReadInt(t, &m->nMapDepth);
    else if (strcmp(key, "[LIGHT_POSITION]") == 0)
        KorTok_Float(t, &m->fLightPos);
    else if (strcmp(key, "[FOG_COLOR]") == 0)
        ReadFog(t, m);
    else if (strcmp(key, "[START_DATE]") == 0) {
        // The order of the two reads is the file's: month, then year.
        ReadInt(t, &m->nStartMonth);
        KorTok_Int(t, &m->lStartYear);
    } else if (strcmp(key, "[MAP_SIZE]") == 0)
        ReadInt(t, &m->nMapSize);
    else if (strcmp(key, "[SKILL_POINTS]") == 0) {
        KorTok_Float(t, &m->fSkillPoints);
        KorTok_Float(t, &m->fSkillMinutes);
    } else
        ReadObjective(t, m, key);
}

// Appends a new mission for the id; null (its keys are then passed over) when the id
// cannot name its files or memory runs out.
Mission* NewMission(MissionList* list, Mission** tail, const char* id) {
    // The id becomes part of a file name, so it is checked before anything is allocated or linked.
    if (!KorText_IsPlainFileName(id))
        return nullptr;
    Mission* m = static_cast<Mission*>(malloc(sizeof(Mission)));
    if (!m)
        return nullptr;
    // The memory comes from malloc and holds no valid fields until this call.
    Mission_Mission(m);
    snprintf(m->szId, sizeof m->szId, "%s", id);
    (*tail ? (*tail)->pNext : list->pHead) = m;
    *tail = m;
    return m;
}

}  // namespace

void Mission_LoadScript(Mission* mission) {
    if (!mission)
        return;
    char folder[KOR_PATH_SIZE], name[64];
    const int n = snprintf(folder, sizeof folder, "%s\\missions", g_szGameDir);
    snprintf(name, sizeof name, "%s.txt", mission->szId);
    // A folder path that was cut short is refused, and the folder is changed only after the other
    // tests pass, because the script name is relative to it.
    if (n > 0 && (size_t)n < sizeof folder && KorText_IsPlainFileName(mission->szId) && KorDir_Set(folder))
        LoadTextList(mission, name);
    else
        TextList_Clear(mission);
    // Restored on both branches, since other files are opened by names relative to the game
    // folder.
    KorDir_Set(g_szGameDir);
}

void MissionList_Load(MissionList* list, const char* name) {
    if (!list)
        return;
    KorDir_Set(g_szGameDir);
    KorTok t;
    if (!name || !KorTok_Open(&t, name))
        return;
    // New missions go after those already present, so several files can be loaded into one list in
    // turn.
    Mission* tail = list->pHead;
    while (tail && tail->pNext)
        tail = tail->pNext;
    Mission* current = nullptr;
    char key[KOR_MISSION_WORD];
    for (;;) {
        // The word "[END]" is the loop's only exit, and it is also handed to ld_tok as the
        // fallback word.
        ld_tok(&t, key, sizeof key, "[END]");
        if (strcmp(key, "[END]") == 0)
            break;
        if (strcmp(key, "[MISSION]") == 0) {
            char id[32];
            ld_tok(&t, id, sizeof id, "");
            // Null after a refused id, which makes the branch below skip the keys until the next
            // [MISSION].
            current = NewMission(list, &tail, id);
        } else if (current) {
            ApplyKey(&t, current, key);
        }
    }
    KorTok_Close(&t);
    // Covers the whole list, so missions from an earlier file have their scripts loaded again.
    for (Mission* m = list->pHead; m; m = m->pNext)
        Mission_LoadScript(m);
}

void MissionList_LoadCurrentText(MissionList* list) {
    if (list && list->pCurrent)
        Mission_LoadScript(list->pCurrent);
}
