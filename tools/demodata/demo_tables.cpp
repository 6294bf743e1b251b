// The type tables of the demo set: effects, personnel, disasters, research, goods,
// treasures, weapons and player characters, with their description texts.
#include "tools/demodata/demodata.h"

namespace {

// Cost and Morale are named again by the modifier lines of kResearch, and Morale and Funds by
// those of kCharacters, so a rename here has to be made there too.
const char kEffects[] =
    "Named effects that modifiers refer to.\n"
    "[EFFECT] Morale [TITLE] Colony morale [TITLE_END]\n"
    "[EFFECT] Cost [TITLE] Building cost [TITLE_END]\n"
    "[EFFECT] Funds [TITLE] Colony funds [TITLE_END]\n"
    "[EFFECT] Storage [TITLE] Storage capacity [TITLE_END]\n"
    "[EFFECT] Gold_price [TITLE] Price of gold [TITLE_END]\n"
    "[END]\n";

// Each name is also a file name: kFiles has a text for it in "building_desc", and
// Demo_WritePictures draws its portrait.
const char kPersonnel[] =
    "[PERSONEL_TYPE] [BEGIN] Engineers\n"
    "[PERSONEL_TYPE] [BEGIN] Scientists\n"
    "[PERSONEL_TYPE] [BEGIN] Guards\n"
    "[END]\n";

// The keys d2 and d9 match the sounds "d2.wav" and "d9.wav" that Demo_WriteSounds makes.
const char kDisasters[] =
    "[DISASTER] d2 Seaquake [BEGIN]\n"
    "[DISASTER] d9 Hull_breach [BEGIN]\n"
    "[END]\n";

// CR LF line ends, as tables made on Windows have them.
const char kResearch[] =
    "[RESEARCH_TYPE] Pressure_hulls [BEGIN]\r\n"
    "[RESEARCH_ID] 1 [BASIC_COST] 5000\r\n"
    "[MODIFIER] Cost -10 1 -1\r\n"
    "[RESEARCH_TYPE] Kelp_farming [BEGIN]\r\n"
    "[RESEARCH_ID] 2 [BASIC_COST] 8000.5\r\n"
    "[REQUIRED_BUILDINGS] 20 30 -1\r\n"
    "[MODIFIER] Morale 5 0 -1\r\n"
    "[END]\r\n";

// Spaces part the fields, so a name of two words is joined by an underscore, as in Kelp_bars.
const char kResources[] =
    "[RESOURCE] Gold 1 120.0\n"
    "[RESOURCE] Pearls 1 45.5\n"
    "[RESOURCE] Oil 1 30\n"
    "[RESOURCE] Kelp_bars 0 12.25\n"
    "[END]\n";

const char kTreasures[] =
    "[TREASURE] chest Sunken_chest 2500\n"
    "[TREASURE] statue Coral_statue 8000.0\n"
    "[END]\n";

// Order matters: None has to stay the first row, so new weapons go after it.
const char kWeapons[] =
    "The first weapon stands for none: the types that name no weapon have it, and it never fires.\n"
    "[WEAPON] None 1.0 0.0 0.0\n"
    "[WEAPON] Torpedo 2.0 40.0 15.0\n"
    "[WEAPON] Pulse_laser 8 6 2.5\n"
    "[END]\n";

// The ids 0 and 1 recur in "chr_0.txt" and "chr_1.txt" below and in the character_pic portraits.
// The second character gives only some of the levels and costs.
const char kCharacters[] =
    "[CHARACTER_TITLE] The_Engineer\n"
    "[CHARACTER_ID] 0 [SKILL_POINTS] 5\n"
    "[CHARM_LEVEL] 1 [SMARTS_LEVEL] 3 [COMPASSION_LEVEL] 1 [STRENGTH_LEVEL] 2 [LEADERSHIP_LEVEL] 1\n"
    "[CHARM_COST] 2 [SMARTS_COST] 3 [COMPASSION_COST] 2 [STRENGTH_COST] 2 [LEADERSHIP_COST] 4\n"
    "[SMARTS_MODIFIER] Build_time -5 1 -1\n"
    "[CHARACTER_TITLE] The_Diplomat\n"
    "[CHARACTER_ID] 1 [SKILL_POINTS] 6\n"
    "[CHARM_LEVEL] 3 [LEADERSHIP_LEVEL] 2\n"
    "[CHARM_COST] 3\n"
    "[CHARM_MODIFIER] Morale 2 0 -1\n"
    "[LEADERSHIP_MODIFIER] Funds 1000 0 -1\n"
    "[END]\n";

// Tables and texts share one list, with paths relative to the game folder. In the kelp text the
// space after \x94 ends the hex escape; a hex digit there would be read into it.
const DemoFile kFiles[] = {
    {"effects.inf", kEffects},
    {"personel_type.inf", kPersonnel},
    {"disasters.inf", kDisasters},
    {"research_type.inf", kResearch},
    {"resource_type.txt", kResources},
    {"treasure_type.inf", kTreasures},
    {"weapons.inf", kWeapons},
    {"characters.inf", kCharacters},
    {"other_graphics/x_r1_p.txt", "Stronger hulls let every building go up for less.\n"},
    {"other_graphics/x_r2_p.txt", "Farms of kelp feed the colony \xE2\x80\x94 and cheer it up.\n"},
    {"other_graphics/chr_0.txt", "An engineer who builds quickly.\n"},
    {"other_graphics/chr_1.txt", "A diplomat whom the colony likes.\n"},
    {"building_desc/Engineers.txt", "Engineers keep the machines running.\n"},
    {"building_desc/Scientists.txt", "Scientists study the sea floor.\n"},
    {"building_desc/Guards.txt", "Guards keep the colony safe.\n"},
};

}  // namespace

bool Demo_WriteTables(const DemoFolders& folders) {
    // The count follows the array, now 8 tables and 7 texts, so 15. This works only while kFiles
    // is an array, not a pointer.
    return Demo_WriteFiles(folders.game, kFiles, sizeof kFiles / sizeof kFiles[0]);
}
