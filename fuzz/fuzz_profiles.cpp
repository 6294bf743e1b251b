// A player profile ("<name>.apf" in the user's "save_game" folder) read into a new
// profile each time, with the completed missions of a small mission list.
#include <cstdlib>

#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    static Mission s_missions[3] = {};
    for (int i = 0; i < 3; ++i) {
        snprintf(s_missions[i].szId, sizeof s_missions[i].szId, "ID_m%d", i);
        s_missions[i].pNext = i < 2 ? &s_missions[i + 1] : nullptr;
    }
    g_MissionList.pHead = &s_missions[0];
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    if (Fuzz_WriteFile("user/save_game/fuzz.apf", data, size)) {
        Profile_Load("fuzz.apf");
    }
    return 0;
}
