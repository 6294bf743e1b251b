// A mod in the user folder's "mods" folder that adds one mission to the game's list:
// its "missions.add.txt" and the mission's script.
#include "tools/demodata/demodata.h"

namespace {

// Holds a complete mod as text constants, pairs each with its path in a table and writes that
// table under the user folder; with no user folder it reports success and writes nothing.
const char kModTxt[] =
    "name = Deep Survey\n"
    "version = 1.2\n"
    "author = Korvellan demo\n";

// The mission id is also the script's file name in kFiles, so the two must change together. Funds
// start at 4000 and the objective is 5000, a gain of 1000 between 1 2031 and 3 2031.
const char kMissionsAdd[] =
    "Missions this mod adds to the game's own.\n"
    "[MISSION] ID_deep_survey\n"
    "[TITLE] Deep Survey [TITLE_END]\n"
    "[DESC] Chart the trench: build a colony that holds 5000 in funds [NL]\n"
    "before the survey ship returns in March 2031. [DESC_END]\n"
    "[FUNDS] 4000 [MAP_SIZE] 41 [MAP_DEPTH] 60 [START_DATE] 1 2031\n"
    "[FOG_COLOR] 10 30 90\n"
    "[MISSION_OBJECTIVE_FUNDS] 5000\n"
    "[MISSION_OBJECTIVE_DATE] 3 2031\n"
    "[END]\n";

const char kScript[] =
    "[MESSAGE] ds_start [PERSON] advisor_ops [DURATION] 10\n"
    "[TRIGGER_TIME_FROM_START] 1\n"
    "[TXT] The survey ship leaves us here. It is back in March. [TXT_END]\n"
    "[END]\n";

const DemoFile kFiles[] = {
    {"mods/deep_survey/mod.txt", kModTxt},
    {"mods/deep_survey/missions.add.txt", kMissionsAdd},
    {"mods/deep_survey/missions/ID_deep_survey.txt", kScript},
};

}  // namespace

bool Demo_WriteMissionMod(const DemoFolders& folders) {
    if (folders.user.empty()) return true;
    return Demo_WriteFiles(folders.user, kFiles, sizeof kFiles / sizeof kFiles[0]);
}
