// "buildings.inf", the building types' table, loaded with the descriptions it names.
#include "colony/buildings/building.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Fuzz_WriteFile("buildings.inf", data, size)) {
        CMyD3DApplication_LoadBuildingTypes();
        BuildingTypes_Free();
        KorBuildings_Begin();
    }
    return 0;
}
