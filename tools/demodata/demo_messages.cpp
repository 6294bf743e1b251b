// The scripted texts of the demo set: the advisors' messages, the colonists'
// comments, the special requests, two short missions with their scripts and two
// sandbox scenarios.
#include "tools/demodata/demodata.h"

namespace {

// Holds scripted texts as string constants and writes them below the game folder. kFiles pairs
// each text with its relative path, and Demo_WriteMessages passes that table to Demo_WriteFiles.
// The texts are tied together by names: mission names recur as script file names, and triggers
// cite buildings, disasters and other messages, so a rename has to be made in every place that
// uses the name.
const char kAdvisors[] =
    "Messages of the colony's advisors.\n"
    "[MESSAGE] adv_welcome [PERSON] advisor_ops [PRIORITY] 1\n"
    "[TRIGGER_TIME_FROM_START] 5\n"
    "[TXT] Welcome to the sea floor, [PLAYER] . Start with a power plant, [NL]\n"
    "then bring water and oxygen to a habitat dome. [TXT_END]\n"
    "[MESSAGE] adv_power_low [PERSON] advisor_ops [OCCURRENCE] 3\n"
    "[TRIGGER_RESOURCE_POW] 0 [TRIGGER_CONDITION_TIME_FROM_START] 60 +\n"
    "[TXT] Our grid is running dry. Another power plant would help. [TXT_END]\n"
    "[MESSAGE] adv_first_home [PERSON] advisor_people\n"
    "[TRIGGER_AFTER_CONSTRUCTION] habitat_dome [OCCURRENCE] 1\n"
    "[TXT] The first colonists are moving in. Keep the dome supplied. [TXT_END]\n"
    "[MESSAGE] adv_gold [PERSON] advisor_trade\n"
    "[TRIGGER_NEW_BUILDING_AVAILABLE] gold_mine\n"
    "[TXT] Geologists found gold below us: a gold mine can now be built. [TXT_END]\n"
    "[MESSAGE] adv_quake [PERSON] advisor_ops [TXT_COLOR] 255 180 80\n"
    "[TRIGGER_AFTER_DISASTER] d2\n"
    "[TXT] The quake is over. Check the tubes for damage. [TXT_END]\n"
    "[END]\n";

// The two morale ranges, 50 to 100 and -100 to 20, do not overlap: a morale of 30 lies in neither,
// so the cheerful and the gloomy comment never both match.
const char kComments[] =
    "What the colonists say now and then.\n"
    "[MESSAGE] com_view [PERSON] colonist_1 [DURATION] 20\n"
    "[TRIGGER_RANDOM] 40 [TRIGGER_CONDITION_MORALE] 50 100\n"
    "[TXT] You can see the lantern fish from my window! [TXT_END]\n"
    "[MESSAGE] com_cramped [PERSON] colonist_2 [DURATION] 20\n"
    "[TRIGGER_RANDOM] 40 [TRIGGER_CONDITION_MORALE] -100 20\n"
    "[TXT] These domes feel smaller every day. [TXT_END]\n"
    "[MESSAGE] com_air [PERSON] colonist_1\n"
    "[TRIGGER_RESOURCE_O2] 0\n"
    "[TXT] Is it just me, or is the air getting thin? [TXT_END]\n"
    "[END]\n";

// The sums in the prose and in the modifiers are separate text and have to be changed together:
// the trader's 3000 stands in both. The drilling request names disaster d2, the same one whose end
// triggers adv_quake in kAdvisors.
const char kRequests[] =
    "Requests the player answers yes or no.\n"
    "[MESSAGE] req_trader [PERSON] trader [DURATION] 30\n"
    "[TRIGGER_DAYS_FROM_START] 20 [TRIGGER_CONDITION_PROBABILITY] 100\n"
    "[TXT] A passing trader offers 3000 for our spare pipes. Accept? [TXT_END]\n"
    "[MODIFIER] Funds 3000 0 -1\n"
    "[ACTION_NO] [MODIFIER] Morale 1 0 -1\n"
    "[MESSAGE] req_drill [PERSON] engineer [DURATION] 30\n"
    "[TRIGGER_DAYS_FROM_START] 90 [TRIGGER_CONDITION_BUILDING] 10 1 +\n"
    "[TXT] May we drill deeper beside the power plant? It could shake things up. [TXT_END]\n"
    "[ACTION_YES] [TRIGGER_ACTION_LAUNCH_DISASTER] d2\n"
    "[MODIFIER] Funds 6000 0 -1\n"
    "[END]\n";

// Each description repeats its objectives in words, so edit both together. In the first mission,
// one dome is building 20 with count 1, the funds are 3000 and six months are 180 days; in the
// second, "before July 2042" is the date 6 2042. The second mission also names ID_mission1 as the
// one to complete before it.
const char kMissions[] =
    "The demo campaign.\n"
    "[MISSION] ID_mission1\n"
    "[TITLE] First Light [TITLE_END]\n"
    "[DESC] Found a small colony: power, water and oxygen for one working [NL]\n"
    "habitat dome, content colonists and 3000 in funds within six months. [DESC_END]\n"
    "[FUNDS] 5000 [MAP_SIZE] 21 [MAP_DEPTH] 30 [SKILL_POINTS] 20 5\n"
    "[FOG_COLOR] 20 40 120\n"
    "[MISSION_OBJECTIVE_BUILDING] 20 1\n"
    "[MISSION_OBJECTIVE_FUNDS] 3000\n"
    "[MISSION_OBJECTIVE_MORALE] 1 +\n"
    "[MISSION_OBJECTIVE_DAYS_FROM_START] 180\n"
    "\n"
    "[MISSION] ID_mission2\n"
    "[TITLE] Raiders at the Rim [TITLE_END]\n"
    "[DESC] Raiders are coming. Guard the colony with a defence tower [NL]\n"
    "and drive them all off before July 2042. [DESC_END]\n"
    "[MISSION_TO_COMPLETE_BEFORE] ID_mission1\n"
    "[FUNDS] 20000 [MAP_SIZE] 21 [START_DATE] 1 2040 [ENABLE_SPECIAL_REQUESTS] 0\n"
    "[LIGHT_POSITION] 0.8\n"
    "[MISSION_OBJECTIVE_KILL_ALL_ENEMIES]\n"
    "[MISSION_OBJECTIVE_DATE] 6 2042\n"
    "[END]\n";

// The grant of 2500 comes on top of the 5000 in funds that kMissions gives this mission, 7500
// together, and the text names the same sum as the modifier.
const char kMission1[] =
    "[MESSAGE] m1_start [PERSON] advisor_ops [DURATION] 10\n"
    "[TRIGGER_TIME_FROM_START] 1\n"
    "[TXT] The council sends a grant of 2500 to get you started. [TXT_END]\n"
    "[MODIFIER] Funds 2500 0 -1\n"
    "[MESSAGE] m1_dome [PERSON] advisor_people\n"
    "[TRIGGER_AFTER_CONSTRUCTION] habitat_dome\n"
    "[TXT] Well done, the dome is open. [TXT_END]\n"
    "[END]\n";

// m2_last is conditioned on m2_warning by name and has the later start time, 3 against 1, so the
// closing message follows the raiders' arrival. Renaming the first message means changing that
// condition too.
const char kMission2[] =
    "[MESSAGE] m2_warning [PERSON] advisor_defence [PRIORITY] 0 [DURATION] 8\n"
    "[TRIGGER_TIME_FROM_START] 1\n"
    "[TXT] Sonar contact! Raiders approach from the north-east. [TXT_END]\n"
    "[ACTION_YES] [TRIGGER_ACTION_ADD_TERRAIN_OBJECT] raider 2 0.785 1\n"
    "[MESSAGE] m2_last [PERSON] advisor_defence\n"
    "[TRIGGER_TIME_FROM_START] 3 [TRIGGER_CONDITION_MESSAGE] m2_warning\n"
    "[TXT] No more raiders on the sonar. Finish off the rest. [TXT_END]\n"
    "[TRIGGER_ACTION_END_OF_SCRIPT]\n"
    "[END]\n";

// These two names are also those of the sea floor buttons in the _player menu. Unlike the campaign
// missions, the scenarios have no script file in kFiles.
const char kSandbox[] =
    "Sandbox scenarios.\n"
    "[MISSION] ID_sandbox1\n"
    "[TITLE] Open Sea [TITLE_END]\n"
    "[DESC] A wide, quiet sea floor and plenty of money. [DESC_END]\n"
    "[FUNDS] 250000 [MAP_SIZE] 61\n"
    "[MISSION] ID_sandbox2\n"
    "[TITLE] The Trench [TITLE_END]\n"
    "[DESC] A narrow, deep map for careful builders. [DESC_END]\n"
    "[FUNDS] 80000 [MAP_SIZE] 41 [MAP_DEPTH] 60 [FOG_COLOR] 10 20 60\n"
    "[END]\n";

// Paths are relative to the game folder and use forward slashes, which Demo_WriteFile turns into
// the platform's own. The two mission scripts are named after their [MISSION] entries in
// kMissions.
const DemoFile kFiles[] = {
    {"advisors.txt", kAdvisors},
    {"special_comments.txt", kComments},
    {"special_requests.txt", kRequests},
    {"missions.txt", kMissions},
    {"missions/ID_mission1.txt", kMission1},
    {"missions/ID_mission2.txt", kMission2},
    {"sandbox.txt", kSandbox},
};

}  // namespace

bool Demo_WriteMessages(const DemoFolders& folders) {
    // The count comes from the array itself, so a new row in kFiles is written without a change
    // here.
    return Demo_WriteFiles(folders.game, kFiles, sizeof kFiles / sizeof kFiles[0]);
}
