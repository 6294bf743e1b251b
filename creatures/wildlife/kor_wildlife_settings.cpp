// The wildlife settings' table.
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_settings.h"

namespace {

const KorSettingDef s_defs[] = {
    KorDef_String("sandbox.fish", "preset", nullptr, 0, "Sandbox/Animals", "Fish schools",
                  "How many small fish: preset, off, or a percentage of the usual number"),
    KorDef_String("sandbox.whales", "preset", nullptr, 0, "Sandbox/Animals", "Whales and dolphins",
                  "How many whales, orcas and dolphins: preset, off, or a percentage"),
    KorDef_String("sandbox.sharks", "preset", nullptr, 0, "Sandbox/Animals", "Sharks",
                  "How many sharks: preset, off, or a percentage of the usual number"),
    KorDef_String("sandbox.sealife", "preset", nullptr, 0, "Sandbox/Animals", "Other sea life",
                  "Rays, turtles, manatees, octopus, squid and more: preset, off, or a percentage"),
    KorDef_String("sandbox.divers", "preset", nullptr, 0, "Sandbox/Animals", "Scuba divers",
                  "How many free divers swim around: preset, off, or a percentage"),
    KorDef_String("sandbox.plants", "preset", nullptr, 0, "Sandbox/Decor", "Plants and coral",
                  "Coral, high grass, kelp and seaweed on the sea floor: preset, off, or a "
                  "percentage"),
    KorDef_String("sandbox.seabed", "preset", nullptr, 0, "Sandbox/Decor", "Volcanoes and light",
                  "Underwater volcanoes and sun light rays: preset, off, or a percentage"),
    KorDef_String("sandbox.wrecks", "preset", nullptr, 0, "Sandbox/Decor", "Wrecks",
                  "Cannons, anchors, bells, plane, boat and ship ruins: preset, off, or a "
                  "percentage"),
    KorDef_String("sandbox.density", "preset", nullptr, 0, "Sandbox/Animals", "On larger maps",
                  "preset: the same number of animals and decor on any map size; more with area: "
                  "as many per area as the preset"),
};

}  // namespace

void KorWildlife_RegisterSettings(void) { KorSettings_Register(s_defs, 9); }
