// Reading a saved game or a mission start file into the running game.
#include <cstring>

#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/map/map_tile.h"

namespace {

int s_nFormatRead = 1;

// Every ground tile names the type of its [ID]. The info text index stays as saved
// (the panel takes it modulo the type's texts), so that it is saved again unchanged.
void ResolveTiles(const SaveRead& s) {
    for (int r = 0; g_ppMapRows && r < s.n; ++r) {
        MapTile* row = g_ppMapRows[r];
        for (int c = 0; row && c < s.n; ++c) row[c].nBuilding = FindBuildingById(row[c].lBuildingId);
    }
}

// The id generator continues past every object read.
void RaiseIdGenerator(void) {
    for (int b = 0; b < KOR_BUCKETS; ++b)
        for (const TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
            if (o->lId >= g_lIdGenerator) g_lIdGenerator = o->lId + 1;
}

// Only a complete file is read: one cut short or without a usable map size would
// leave the torn-down game half replaced.
bool Complete(FILE* f) {
    bool ok = SaveFile_ScanFile(f, false) == 1;
    rewind(f);
    return ok;
}

}  // namespace

int SaveFile_FormatRead(void) { return s_nFormatRead; }

int SaveFile_Read(CMyD3DApplication* app, const char* name, int kind) {
    char dir[KOR_PATH_SIZE];
    KorPath_User(dir, sizeof dir, SaveFile_Folder(kind), nullptr);
    if (dir[0]) KorDir_Set(dir);
    FILE* f = SaveFile_OpenRead(name, kind);
    if (!f || !Complete(f)) {
        if (f) fclose(f);
        KorDir_Set(g_szGameDir);
        return 0;
    }
    s_nFormatRead = 1;
    SaveRead s{app, f, kind, 0, false, 0, 0, -1, 0.0f, 0, -1, false};
    SaveExt_ResetAll(kind);
    int result = 0;
    char token[512];
    for (;;) {
        SF_Hook_LoadingStep(app, s.step);
        if (!Sf_Word(f, token, sizeof token)) break;
        if (strcmp(token, "[END_SAVE_MISSION]") == 0) {
            result = 1;
            break;
        }
        if (strcmp(token, "[SAVE_FORMAT]") == 0) {
            int32_t v;
            if (Sv_Int(f, &v) == SV_READ && v > 0) s_nFormatRead = v;
        } else if (strcmp(token, "[MAP_SIZE]") == 0) {
            if (!SaveRead_MapSize(s)) break;
        } else if (!SaveRead_Key(s, token)) {
            ++s.step;
        }
        if (s.bOutOfMemory) break;
    }
    fclose(f);
    if (s.bOutOfMemory) result = 0;
    if (s.bMapRead) ResolveTiles(s);
    RaiseIdGenerator();
    KorDir_Set(g_szGameDir);
    // Whatever was read, what the renderer draws must match the map now in place.
    if (s.bMapRead && g_ppMapRows) SF_Hook_AfterLoad(app);
    return result;
}
