// Custom missions: the missions a mod adds, merged into the game's list. The first
// byte picks which file of the demo set's mission mod the rest of the input takes the
// place of (its "missions.add.txt", its mission's script or its "mod.txt"); the game's
// own missions are the demo set's. The mods index and the mission list are made again
// for every input and freed after it.
#include <cstdlib>

#include "colony/missions/mission.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_set.h"
#include "platform/runtime/kor_mods.h"
#include "tools/demodata/demodata.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"

namespace {

std::vector<FuzzSetFile> g_set;

// The demo set's missions with their scripts and the mod that adds one.
bool WriteDemoMissions() {
    const DemoFolders folders{Fuzz_GameDir(), std::string(Fuzz_GameDir()) + "/user"};
    return Demo_WriteMessages(folders) && Demo_WriteMissionMod(folders);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSet_Flags(argc, argv, 0);
    Fuzz_Start();
    if (!WriteDemoMissions()) {
        abort();
    }
    g_set = FuzzSet_Take("user/mods/deep_survey", {"missions.add.txt", "missions/ID_deep_survey.txt", "mod.txt"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSet_Run(g_set, data, size, [] {
        KorMods_Init();
        MissionList_Load(&g_MissionList, "missions.txt");
        KorMissions_LoadFragments();
        for (int i = 0; i < KorMissions_Count(); ++i) {
            const Mission* m = MissionList_Find(&g_MissionList, KorMissions_Id(i));
            if (!m) {
                abort();
            }
            Fuzz_Use(uint8_t(KorCm_Title(m)[0]));
        }
        MissionList_Free(&g_MissionList);
        g_MissionList = MissionList{};
        KorMods_Free();
        Fuzz_RemoveFile("user/logs/launch.log");
    });
    return 0;
}
