// The sandbox settings' table.
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

// Row number = the bit of the option in the sandbox's mask.
const KorSettingDef s_defs[] = {
    KorDef_String("sandbox.map_size", "preset", nullptr, 0, "Sandbox/Map", "Map size",
                  "Tiles a side: preset or 25 to 254. Animals and decor keep their number unless "
                  "On larger maps is More with area"),
    KorDef_String("sandbox.funds", "preset", nullptr, 0, "Sandbox/Map", "Starting funds",
                  "Money at the start: preset or an amount"),
    KorDef_String("sandbox.deposits", "preset", nullptr, 0, "Sandbox/Map", "Deposits",
                  "How many resource deposits the map gets: preset (normal), scarce to plentiful"),
    KorDef_String("sandbox.seed", "random", nullptr, KOR_SETF_TYPED, "Sandbox/Map", "Map seed",
                  "Random, or a number: the same seed and size give the same map. Plus and minus "
                  "step it; click the box to type one"),
    KorDef_String("sandbox.wildlife", "preset", nullptr, 0, "Sandbox/Animals", "Wildlife",
                  "The kind of water, which decides the animals and plants that live on the map: "
                  "preset, or one of fourteen from polar sea to ship graveyard (in the file: a "
                  "depth, 0 to 124)"),
    KorDef_String("sandbox.land", "preset", nullptr, 0, "Sandbox/Terrain", "Sea floor",
                  "The look of the sea floor: the preset's own, or that of another place. Point "
                  "here to see it"),
    KorDef_String("sandbox.caustics", "preset", nullptr, 0, "Sandbox/Water", "Light patterns",
                  "The moving light on the sea floor: preset or one of twelve patterns"),
    KorDef_String("sandbox.surface", "preset", nullptr, 0, "Sandbox/Water", "Water surface",
                  "Texture of the water surface overhead: preset or a set"),
    KorDef_String("sandbox.fog", "preset", nullptr, 0, "Sandbox/Water", "Water colour",
                  "Fog colour of the water, as r g b: preset or a preset's colour"),
    KorDef_String("sandbox.terrain", "preset", nullptr, 0, "Sandbox/Terrain", "Terrain",
                  "Shape of the sea floor: preset (the original hills) or one of twelve others. "
                  "Click the picture to see them all"),
    KorDef_String("sandbox.relief", "preset", nullptr, 0, "Sandbox/Terrain", "Relief",
                  "How high the terrain rises, flat to extreme. Only for the new terrain shapes, "
                  "not the original"),
    KorDef_String("sandbox.deposit_layout", "preset", nullptr, 0, "Sandbox/Map", "Deposit layout",
                  "Where gold, pearls and oil lie: preset (the original rule), or following the "
                  "terrain: gold on slopes, pearls on level ground, oil at the shallowest and "
                  "deepest ground"),
    KorDef_String("sandbox.terrain_edge", "preset", nullptr, 0, "Sandbox/Terrain", "Map edge",
                  "Only for the new terrain shapes: preset (a level border round the map), or the "
                  "shape right to the edge with a shallow dip just outside it"),
};

}  // namespace

void KorSandbox_RegisterSettings(void) { KorSettings_Register(s_defs, 13); }
