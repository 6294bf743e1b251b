// The demo's object types, "terrain_objects.inf": two kinds of fish (one with a
// variant for a happy colony), a supply submarine that docks at the habitat dome,
// a raider that attacks with a pulse laser and drops drones, the shots, and the
// treasure, remains and decor the game places itself.
#include "tools/demodata/demodata.h"

namespace {

// Supplies the demo's object list as one text and writes it to the game folder through a one-entry
// table. Blocks refer to each other by [MODEL_NAME]: the raider's [WEAPON] Pulse_laser and
// [CHILD_OBJECT] drone each match a later block, so a rename must be made on both sides. Many
// model and texture names are also the stems of files that Demo_WriteObjectModels writes: darter
// goes with darter_a1.x, darter_a2.x and darter_0.bmp. Particle textures pair up with
// Demo_WriteParticles in the same way: bubbles with a count of 2 matches bubbles_0.bmp and
// bubbles_1.bmp.
const char kObjects[] =
    "Object types of the demo sea floor; every block runs to the next [OBJECT_BEGIN].\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Silver darter [OBJECT_NAME_END]\n"
    "[MODEL_NAME] darter [OBJECT_TEXTURE] darter [SOUND_NAME] sound\n"
    "[OBJECT_TYPE] 1 [MOVING_SPEED] 6.0 [ALTITUDE] 4.0\n"
    "[OBJECTS_ON_MAP] 12 [APPEAR_AT] 0 [APPEAR_AT_MAX] 200\n"
    "[ANIMATION_SPEED] 30.0 [SERVICE_LIFE] 4.0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Golden darter [OBJECT_NAME_END]\n"
    "[MODEL_NAME] darter_1 [OBJECT_TEXTURE] darter_gold\n"
    "[OBJECT_TYPE] 1 [MOVING_SPEED] 6.5 [ALTITUDE] 4.5\n"
    "[PREREQUISIT_MORALE] 60 10000 [OBJECTS_ON_MAP] 0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Lantern fish [OBJECT_NAME_END]\n"
    "[MODEL_NAME] lanternfish [OBJECT_TEXTURE] lanternfish\n"
    "[OBJECT_TYPE] 1 [MOVING_SPEED] 3.0 [ALTITUDE] 8.0\n"
    "[OBJECTS_ON_MAP] 6 [APPEAR_AT] 40 [APPEAR_AT_MAX] 200\n"
    "[MOVE_NEAR_BY] 20 40 -1\n"
    "[ACTIVE_LIGHT] 1\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Supply submarine [OBJECT_NAME_END]\n"
    "[MODEL_NAME] supply_sub [OBJECT_TEXTURE] supply_sub [SOUND_NAME] engine_hum [LOOP_SOUND] 1\n"
    "[OBJECT_TYPE] 1 [MOVING_SPEED] 8.0 [ALTITUDE] 6.0\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0 [COST] 1200\n"
    "[DOCK_WITH] 20 1 0.0 0.4 2.0 0.0 0.4 -2.0\n"
    "            20 2 2.0 0.4 0.0 -2.0 0.4 0.0 -1\n"
    "[USE_PARTICLES] 2 [PATICLES_EFFECT] 3 [NO_PARTICLES] 20\n"
    "[PARTICLES_XYZ] 0.0 0.0 -1.5 [PARTICLES_TEXTURE] bubbles [NUM_PARTICLES_TEXTURE] 2\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Raider [OBJECT_NAME_END]\n"
    "[MODEL_NAME] raider [OBJECT_TEXTURE] raider [SOUND_NAME] raider_hum [LOOP_SOUND] 1\n"
    "[OBJECT_TYPE] 1 [ENEMY] 1 [PATH_TYPE] 9 [MOVING_SPEED] 10.0 [ALTITUDE] 12.0\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0 [SERVICE_LIFE] 25.0\n"
    "[WEAPON] Pulse_laser [AMUNITION] 40 [WEAPON_POSITION] 0.0 -0.5 2.0\n"
    "[CHILD_OBJECT] drone [NO_CHILD_OBJECTS] 3 [CHILD_POSITION] 0.0 -1.0 0.0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Raider drone [OBJECT_NAME_END]\n"
    "[MODEL_NAME] drone [OBJECT_TEXTURE] raider\n"
    "[OBJECT_TYPE] 1 [ENEMY] 1 [PATH_TYPE] 12 [MOVING_SPEED] 14.0 [ALTITUDE] 10.0\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0 [SERVICE_LIFE] 5.0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[MODEL_NAME] Pulse_laser [OBJECT_TEXTURE] pulse [SOUND_NAME] zap\n"
    "[OBJECT_TYPE] 1 [PATH_TYPE] 6 [MOVING_SPEED] 40.0\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "[USE_PARTICLES] 1 [PATICLES_EFFECT] 1 [NO_PARTICLES] 8 [PARTICLES_TEXTURE] spark\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[MODEL_NAME] Torpedo [OBJECT_TEXTURE] torpedo [SOUND_NAME] launch\n"
    "[OBJECT_TYPE] 1 [PATH_TYPE] 7 [MOVING_SPEED] 25.0\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[MODEL_NAME] treasure [OBJECT_TEXTURE] chest [ALTITUDE] 0.2\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[MODEL_NAME] treasure1 [OBJECT_TEXTURE] chest_open [ALTITUDE] 0.2\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[MODEL_NAME] demolished [OBJECT_TEXTURE] rubble\n"
    "[ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "\n"
    "[OBJECT_BEGIN]\n"
    "[OBJECT_NAME_START] Brain coral [OBJECT_NAME_END]\n"
    "[MODEL_NAME] coral [OBJECT_TEXTURE] coral\n"
    "[OBJECTS_ON_MAP] 20 [APPEAR_AT] 0 [APPEAR_AT_MAX] 120\n"
    "\n"
    "[END]\n";

// The path has no folder part, unlike the models and pictures this list names, which are written
// with scene_graphics/ in front. A further list for the game folder needs only another entry here.
const DemoFile kFiles[] = {
    {"terrain_objects.inf", kObjects},
};

}  // namespace

// The list goes to the game folder, so it is written whether or not a user folder is set, which
// the mod writers depend on.
bool Demo_WriteObjects(const DemoFolders& folders) {
    // Dividing the array's size by that of one entry gives the count, 1 here, and follows the
    // table as it grows. This works only while kFiles is an array in scope; the size of a pointer
    // would give a wrong count.
    return Demo_WriteFiles(folders.game, kFiles, sizeof kFiles / sizeof kFiles[0]);
}
