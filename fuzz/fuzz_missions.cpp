// A mission list file and a mission's script: an input whose first byte is even is a
// list (its missions' scripts missing), an odd one the script of the one mission of a
// fixed list.
#include <cstring>

#include "colony/missions/mission.h"
#include "fuzz/fuzz_files.h"

namespace {

const char kList[] = "[MISSION] ID_fuzz\n[TITLE] Fuzz [TITLE_END]\n[DESC] A mission. [DESC_END]\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    bool script = data[0] & 1;
    bool written = script ? Fuzz_WriteFile("missions.txt", reinterpret_cast<const uint8_t*>(kList), strlen(kList)) &&
                                Fuzz_WriteFile("missions/ID_fuzz.txt", data + 1, size - 1)
                          : Fuzz_WriteFile("missions.txt", data + 1, size - 1);
    if (written) {
        MissionList list{};
        MissionList_Load(&list, "missions.txt");
        MissionList_Free(&list);
    }
    Fuzz_RemoveFile("missions/ID_fuzz.txt");
    return 0;
}
