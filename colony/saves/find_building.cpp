// Finding a building type by the [ID] that saves, triggers and prerequisites hold.
#include "colony/buildings/building.h"
#include "colony/saves/save_file.h"

int FindBuildingById(int id) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i)
        if (g_ppBuildings[i] && g_ppBuildings[i]->lId == id) return i;
    return -1;
}
