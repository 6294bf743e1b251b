// The building types of the demo set: tubes, utilities, homes, production and
// defence in "buildings.inf", their descriptions and info texts, and a mod that adds
// one building through its "buildings.add.txt". A new colony starts with the power
// plant, which needs nothing; the water filter and the oxygen plant run on its power,
// and the habitat dome, once all three supply it, brings the first colonists.
#include "tools/demodata/demodata.h"

namespace {

// The order and the ids here are relied on elsewhere. Demo_WriteBuildingModels writes the panel
// pictures desc_p_0 to desc_p_9 by a type's position in this list, so a type inserted in the
// middle shifts every later picture, and an eleventh needs a wider loop. The benchmark save places
// types by [ID]. [MODEL_NAME] is also the stem of the description files below. A negative
// requirement is supply: one power plant gives 100 electricity, while one of each other type takes
// 2 + 10 + 10 + 8 + 20 + 15 + 12 = 77. The gold mine asks for a population of 30, which the dome's
// 40 people cover.
const char kBuildings[] =
    "Building types of the demo colony.\n"
    "[OBJECT_START]\n"
    "[ID] 1 [MODEL_NAME] tube_straight [GROUP] 2\n"
    "[OBJECT_NAME] Straight tube [OBJECT_NAME_END]\n"
    "[COST] 50 [BUILD_TIME] 1 [SERVICE_LIFE] 40\n"
    "[FUNCTION_CODE] Connection_2 [ABILITY_TO_BUILD_OVER] 1\n"
    "[OBJECT_START]\n"
    "[ID] 2 [MODEL_NAME] tube_junction [GROUP] 2\n"
    "[OBJECT_NAME] Tube junction [OBJECT_NAME_END]\n"
    "[COST] 80 [BUILD_TIME] 1 [SERVICE_LIFE] 40\n"
    "[FUNCTION_CODE] Connection_4 [ABILITY_TO_BUILD_OVER] 1\n"
    "[OBJECT_START]\n"
    "[ID] 3 [MODEL_NAME] relay_mast [GROUP] 2\n"
    "[OBJECT_NAME] Relay mast [OBJECT_NAME_END]\n"
    "[COST] 400 [BUILD_TIME] 4 [SERVICE_LIFE] 30\n"
    "[FUNCTION_CODE] Connection_u [RESOURCE_REQ_ELECTRICITY] 2\n"
    "[OBJECT_START]\n"
    "[ID] 10 [MODEL_NAME] power_plant [GROUP] 2\n"
    "[OBJECT_NAME] Thermal power plant [OBJECT_NAME_END]\n"
    "[COST] 2500 [BUILD_TIME] 10 [SERVICE_LIFE] 25\n"
    "[COST_DEMOLISH_BEFORE] 2000 [COST_DEMOLISH_AFTER] 500\n"
    "[RESOURCE_REQ_ELECTRICITY] -100 [RESOURCE_REQ_PRIORITY] 0\n"
    "[EFFECT_ENVIRONMENT] -2 [ENABLE_FOR_AUTOMAP] 1\n"
    "[PERSONEL_PRODUCED] Engineers 2 [PERSONEL_PRODUCED_END]\n"
    "[DISASTERS_MODIFIER] Seaquake 3 Hull_breach 1 [DISASTERS_MODIFIER_END]\n"
    "[OBJECT_START]\n"
    "[ID] 11 [MODEL_NAME] water_filter [GROUP] 2\n"
    "[OBJECT_NAME] Water filter [OBJECT_NAME_END]\n"
    "[COST] 1200 [BUILD_TIME] 6 [SERVICE_LIFE] 30\n"
    "[RESOURCE_REQ_ELECTRICITY] 10 [RESOURCE_REQ_WATER] -80\n"
    "[OBJECT_START]\n"
    "[ID] 12 [MODEL_NAME] oxygen_plant [GROUP] 2\n"
    "[OBJECT_NAME] Oxygen plant [OBJECT_NAME_END]\n"
    "[COST] 1500 [BUILD_TIME] 6 [SERVICE_LIFE] 30\n"
    "[RESOURCE_REQ_ELECTRICITY] 10 [RESOURCE_REQ_OXYGEN] -80\n"
    "[OBJECT_START]\n"
    "[ID] 20 [MODEL_NAME] habitat_dome [GROUP] 1\n"
    "[OBJECT_NAME] Habitat dome [OBJECT_NAME_END]\n"
    "[COST] 1800 [BUILD_TIME] 8 [SERVICE_LIFE] 50\n"
    "[RESOURCE_REQ_ELECTRICITY] 8 [RESOURCE_REQ_WATER] 6 [RESOURCE_REQ_OXYGEN] 6\n"
    "[EFFECT_MORALE] 2\n"
    "[MODIFIERS] [MODIFIER_BEGIN] People 40 0 -1 [MODIFIERS_END]\n"
    "[OBJECT_START]\n"
    "[ID] 30 [MODEL_NAME] gold_mine [GROUP] 3\n"
    "[OBJECT_NAME] Gold mine [OBJECT_NAME_END]\n"
    "[COST] 4000 [BUILD_TIME] 12 [SERVICE_LIFE] 20\n"
    "[PRE_REQ_BUILDINGS] 10 20 -1 [PRE_REQ_POPULATION] 30\n"
    "[RESOURCE_REQ_PEOPLE] 12 [RESOURCE_REQ_ELECTRICITY] 20\n"
    "[MODIFIERS]\n"
    "  [MODIFIER_BEGIN] Gold 2.5 0 -1\n"
    "  [MODIFIER_BEGIN] Morale -1 0 -1\n"
    "[MODIFIERS_END]\n"
    "[OBJECT_START]\n"
    "[ID] 40 [MODEL_NAME] research_lab [GROUP] 1\n"
    "[OBJECT_NAME] Research lab [OBJECT_NAME_END]\n"
    "[COST] 6000 [BUILD_TIME] 15 [SERVICE_LIFE] 40\n"
    "[PRE_REQ_RESEARCH_TYPE] Pressure_hulls [PRE_REQ_ELASPED_MONTHS] 2\n"
    "[RESOURCE_REQ_PEOPLE] 8 [RESOURCE_REQ_ELECTRICITY] 15\n"
    "[PERSONEL_PRODUCED] Scientists 3 [PERSONEL_PRODUCED_END]\n"
    "[MODIFIERS] [MODIFIER_BEGIN] Cost -5 1 30 [MODIFIERS_END]\n"
    "[OBJECT_START]\n"
    "[ID] 50 [MODEL_NAME] defence_tower [GROUP] 4\n"
    "[OBJECT_NAME] Defence tower [OBJECT_NAME_END]\n"
    "[COST] 3500 [BUILD_TIME] 9 [SERVICE_LIFE] 30\n"
    "[RESOURCE_REQ_PEOPLE] 3 [RESOURCE_REQ_ELECTRICITY] 12\n"
    "[WEAPON] Torpedo [TARGET_FOR_ENEMIES] 1\n"
    "[CHILD_OBJECT] patrol_sub [CHILD_START] 1.5 0 1.5 [CHILD_END] 6 0.5 6\n"
    "[END]\n";

// Same syntax as the main list, but holding just the added type. Its id 100 lies clear of the ids
// 1 to 50 used there, and must stay different from them. The type has no position among those ten,
// so its panel picture goes by model name, desc_p_kelp_garden.bmp, and renaming the model means
// renaming that picture and the description file too.
const char kModBuildings[] =
    "A building this mod adds to the game.\n"
    "[OBJECT_START]\n"
    "[ID] 100 [MODEL_NAME] kelp_garden [GROUP] 3\n"
    "[OBJECT_NAME] Kelp garden [OBJECT_NAME_END]\n"
    "[COST] 900 [BUILD_TIME] 5 [SERVICE_LIFE] 25\n"
    "[RESOURCE_REQ_PEOPLE] 2 [RESOURCE_REQ_WATER] 4\n"
    "[MODIFIERS] [MODIFIER_BEGIN] Kelp_bars 1.5 0 -1 [MODIFIERS_END]\n"
    "[END]\n";

// One plain text for each of the ten model names in kBuildings, then two "_inf" texts made of
// [TXT] blocks and closed by [END]. The prose repeats figures by hand: "forty colonists" is the
// dome's People 40, so change both together. The kelp garden is left out because its text belongs
// to the mod.
const DemoFile kDescriptions[] = {
    {"building_desc/tube_straight.txt", "A straight tube carries people and supplies between two buildings.\n"},
    {"building_desc/tube_junction.txt", "A junction joins tubes from every side.\n"},
    {"building_desc/relay_mast.txt", "The relay mast joins the colony's networks within five tiles.\n"},
    {"building_desc/power_plant.txt", "Heat from the vents turns into electricity.\n"},
    {"building_desc/water_filter.txt", "Sea water made fit to drink.\n"},
    {"building_desc/oxygen_plant.txt", "Oxygen split from the sea for the colony to breathe.\n"},
    {"building_desc/habitat_dome.txt", "A home for forty colonists.\n"},
    {"building_desc/gold_mine.txt", "Gold mined from the deposits beneath it.\n"},
    {"building_desc/research_lab.txt", "Scientists find cheaper ways to mine.\n"},
    {"building_desc/defence_tower.txt", "Torpedoes keep attackers away from the colony.\n"},
    {"building_desc/power_plant_inf.txt",
     "[TXT] Turns vent heat [NL] into power. [TXT_END]\n"
     "[END]\n"},
    {"building_desc/habitat_dome_inf.txt",
     "[TXT] Colonists live here. [NL] Keep them supplied. [TXT_END]\n"
     "[TXT] Needs electricity, water and oxygen. [TXT_END]\n"
     "[END]\n"},
};

}  // namespace

// Writes the base set into the game folder first, then the mod into the user folder. The first
// write that fails ends the work with false, and files already written are not removed here.
bool Demo_WriteBuildings(const DemoFolders& folders) {
    // If "buildings.inf" fails, the descriptions are not tried. The count comes from the array
    // itself, now 10 + 2 = 12, so a new entry needs no change here as long as kDescriptions stays
    // an array and not a pointer.
    if (!Demo_WriteFile(folders.game, "buildings.inf", kBuildings) ||
        !Demo_WriteFiles(folders.game, kDescriptions, sizeof kDescriptions / sizeof kDescriptions[0]))
        return false;
    // Having no user folder is not a failure: the mod is left out and the base set alone counts as
    // success. The benchmark save differs, as it falls back to the game folder.
    if (folders.user.empty())
        return true;
    // The mod's own description file lies where the game's would, so it overlays it.
    const std::string mod = "mods/kelp_garden/";
    // The && chain writes the three mod files in order and stops at the first failure.
    return Demo_WriteFile(folders.user, mod + "mod.txt",
                          "name = Kelp Garden\n"
                          "version = 1.0\n"
                          "author = Korvellan demo\n") &&
           Demo_WriteFile(folders.user, mod + "buildings.add.txt", kModBuildings) &&
           Demo_WriteFile(folders.user, mod + "building_desc/kelp_garden.txt",
                          "A garden of kelp grown for food bars. It needs a little water and a few "
                          "gardeners, and feeds the colony every month.\n");
}
