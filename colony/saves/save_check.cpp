// Whether a file is a complete saved game or mission start file, told before the
// running game is torn down to load it.
#include <cstring>

#include "colony/saves/save_file.h"
#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "platform/runtime/kor_path.h"

namespace {

// The keys that carry map data and need the map size first.
bool IsMapData(const char* token) {
    return SaveTiles_Key(token) >= 0 || strcmp(token, "[TOCKE_ZEMLJISTA]") == 0 ||
           strcmp(token, "[INDEXI_ZEMLJISTA]") == 0 || strcmp(token, "[BUILDING_OBJEKTI_NA_MAPI]") == 0;
}

}  // namespace

const char* SaveFile_Folder(int kind) { return kind == KOR_SAVE_KIND_MISSION ? "missions" : "save_game"; }

FILE* SaveFile_OpenRead(const char* name, int kind) {
    if (!KorSave_NameOk(name)) return nullptr;
    char path[KOR_PATH_SIZE];
    KorPath_Find(path, sizeof path, SaveFile_Folder(kind), name);
    return path[0] ? kor_fopen(path, "r") : nullptr;
}

int SaveFile_ScanFile(FILE* f, bool strict) {
    char token[512];
    bool sized = false;
    while (Sf_Word(f, token, sizeof token)) {
        if (strcmp(token, "[END_SAVE_MISSION]") == 0) return sized ? 1 : -2;
        if (strcmp(token, "[MAP_SIZE]") == 0) {
            int32_t n;
            if (Sv_Int(f, &n) != SV_READ || n < KOR_SAVE_MAP_MIN || n > KOR_SAVE_MAP_MAX) return -2;
            sized = true;
        } else if (strict && !sized && IsMapData(token)) {
            return -2;
        }
    }
    return -1;
}

int SaveFile_Scan(FILE* f) { return f ? SaveFile_ScanFile(f, true) : 0; }

int SaveFile_Check(const char* name, int kind) {
    FILE* f = SaveFile_OpenRead(name, kind);
    if (!f) return 0;
    int result = SaveFile_Scan(f);
    fclose(f);
    return result;
}
