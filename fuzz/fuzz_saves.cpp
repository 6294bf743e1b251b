// Saved games and mission start files read into a small colony: the first byte picks
// which (even: a saved game, odd: a mission start file), the rest is the file. The
// colony, its tables and building types are made again before every input, and what
// the load made is freed after it.
#include <cstdlib>
#include <cstring>

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/harness/colony_harness.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_ext.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "fuzz/fuzz_files.h"
#include "tools/demodata/demodata.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    DemoFolders folders{Fuzz_GameDir(), std::string(Fuzz_GameDir()) + "/user"};
    if (!Demo_WriteTables(folders) || !Demo_WriteBuildings(folders)) {
        abort();
    }
    g_pPlayerProfile = Profile_New();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int kind = data[0] & 1;
    const char* name = kind ? "fuzz.msf" : "fuzz.sav";
    if (!Fuzz_WriteFile(kind ? "user/missions/fuzz.msf" : "user/save_game/fuzz.sav", data + 1, size - 1)) {
        return 0;
    }
    KorTestColony_Begin();
    SaveExt_ResetRegistry();
    static CMyD3DApplication s_app;
    memset(&s_app, 0, sizeof s_app);
    s_app.nLandTextures = 3;
    LoadTypeTables();
    CMyD3DApplication_LoadBuildingTypes();
    SaveFile_Read(&s_app, name, kind);

    TerrainObjects_DeleteAll(&g_TerrainObjects);
    TextList_Reset(&g_Advisors);
    TextList_Reset(&g_SpecialComments);
    TextList_Reset(&g_SpecialRequests);
    MissionList_ResetAll(&g_MissionList);
    for (TerrainIndexList& list : s_app.aTerrainIndexLists) {
        free(list.pIndices);
        list = TerrainIndexList{nullptr, 0};
    }
    free(s_app.pTerrainVertices);
    SaveExt_ResetRegistry();
    KorTestColony_End();
    return 0;
}
