// Loading the building types: "buildings.inf", the mods' additions, and each type's
// description and info texts.
#include "colony/buildings/building.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/text/text_data.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/window/sdlw_window.h"

namespace {

// Rebuilds the table of building types from nothing and then attaches texts to it. The game's own
// file is parsed first, so its records take the low indexes. A mod file is parsed and checked
// before the next one is opened, so later files are compared with what earlier ones left. Texts
// come last, when the indexes are final, because KorBuildings_Mod decides by index which
// descriptions are wrapped.
#define KOR_BUILDING_TEXT 1536  // description and info text buffers

char* CopyText(const char* text) {
    char* copy = static_cast<char*>(malloc(strlen(text) + 1));
    if (copy)
        strcpy(copy, text);
    return copy;
}

void CleanText(char* text) {
    AsciiText(text, KOR_BUILDING_TEXT);
    KorText_FixSpelling(text, KOR_BUILDING_TEXT);
}

// "building_desc\<model><suffix>", relative to the game folder; false when too long.
bool DescName(const Building* b, const char* suffix, char* name, size_t size) {
    // snprintf returns the full length even when it cuts, so a result equal to size already means
    // a lost character.
    return snprintf(name, size, "building_desc\\%s%s", b->szModel, suffix) < static_cast<int>(size);
}

void ReadDescription(Building* b, int index) {
    free(b->pszDescription);
    b->pszDescription = nullptr;
    char name[KOR_PATH_SIZE];
    char text[KOR_BUILDING_TEXT];
    text[0] = '\0';
    if (DescName(b, ".txt", name, sizeof name) && KorText_ReadFile(name, text, sizeof text) > 0) {
        CleanText(text);
        if (KorBuildings_Mod(index))
            KorBuildings_WrapDesc(text);
    }
    // Always a text, empty when there is none.
    b->pszDescription = CopyText(text);
}

void ReadInfoTexts(Building* b) {
    for (int i = 0; i < b->nInfoTexts && b->ppszInfoTexts; ++i)
        free(b->ppszInfoTexts[i]);
    free(b->ppszInfoTexts);
    b->ppszInfoTexts = nullptr;
    b->nInfoTexts = 0;
    char name[KOR_PATH_SIZE];
    KorTok t;
    if (!DescName(b, "_inf.txt", name, sizeof name) || !KorTok_Open(&t, name))
        return;
    int count = KorTok_Count(&t, "[TXT]", 256);
    char** texts = count > 0 ? static_cast<char**>(calloc(static_cast<size_t>(count), sizeof(char*))) : nullptr;
    int filled = 0;
    char w[256];
    char text[KOR_BUILDING_TEXT];
    // The array was sized by a count taken beforehand, so the loop stops at that count even if
    // more words follow.
    while (texts && filled < count && KorTok_Word(&t, w, sizeof w) && strcmp(w, "[END]") != 0) {
        if (strcmp(w, "[TXT]") != 0)
            continue;
        KorTok_Gather(&t, text, sizeof text, "[TXT_END]", sizeof w, "[NL]");
        CleanText(text);
        texts[filled] = CopyText(text);
        // A failed copy leaves the slot null, and the next text takes the same slot, so no gap
        // appears.
        if (texts[filled])
            ++filled;
    }
    KorTok_Close(&t);
    // Only the texts actually read are counted, so every entry below the count is set.
    if (filled == 0) {
        free(texts);
        texts = nullptr;
    }
    b->ppszInfoTexts = texts;
    b->nInfoTexts = filled;
}

void ParseMods(void) {
    const char* paths[KOR_MAX_MOD_BUILDINGS];
    int n = KorMods_FindAll("buildings.add.txt", paths, KOR_MAX_MOD_BUILDINGS);
    KorBuildings_Begin();
    for (int i = 0; i < n; ++i) {
        FILE* f = kor_fopen_original(paths[i], "r");
        if (!f)
            continue;
        KorTok t;
        int ok = KorTok_ReadFile(&t, f);
        fclose(f);
        if (!ok)
            continue;
        // Taken before parsing. With 80 types in the table the file's records start at 80; if two
        // of its three are dropped, the next file starts at 81.
        int first = g_nBuildings;
        LoadBuildingTypes_Parse(&t, 1, first);
        KorTok_Close(&t);
        KorBuildings_Added(first, paths[i]);
    }
    // n counts the files found, so the log is written even when none of them could be read.
    KorBuildings_End(n);
}

}  // namespace

void CMyD3DApplication_LoadBuildingTypes(void) {
    BuildingTypes_Free();
    // Done before the file is opened: the early return below would otherwise leave added entries
    // pointing into the freed table.
    KorBuildings_Begin();
    const char* game = KorPath_GameDir();
    KorDir_Set(game);
    KorTok t;
    if (!KorTok_Open(&t, "buildings.inf")) {
        sdlw_MessageBoxA(nullptr, "Error loading objects data!\nCan't find buildings.inf", "Korvellan", MB_OK);
        return;
    }
    LoadBuildingTypes_Parse(&t, 0, 0);
    KorTok_Close(&t);
    ParseMods();
    for (int i = 0; i < g_nBuildings; ++i)
        ReadDescription(g_ppBuildings[i], i);
    for (int i = 0; i < g_nBuildings; ++i)
        ReadInfoTexts(g_ppBuildings[i]);
    KorDir_Set(game);
}
