// A text list file (the advisors', the special comments' and requests' messages with
// their triggers, conditions and actions) loaded into a list, then cleared.
#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "fuzz/fuzz_files.h"

namespace {

TextList g_List;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    TextList_TextList(&g_List);
    // Texts name the player; a message may read the profile while it loads.
    g_pPlayerProfile = Profile_New();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Fuzz_WriteFile("advisors.txt", data, size)) {
        LoadTextList(&g_List, "advisors.txt");
    }
    TextList_Clear(&g_List);
    return 0;
}
