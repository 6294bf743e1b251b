// Raised tubes as the camera and the map see them. Until tubes can be raised there is
// no raise grid: every tile lies on the ground and every type is placed at level 0.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"

uint8_t* g_pKorRaise = nullptr;

float KorRaise_YAt(int row, int col) {
    (void)row;
    (void)col;
    return 0.0f;
}

void KorRaise_Clear(int row, int col) {
    (void)row;
    (void)col;
}

int KorRaise_PlaceLevel(int type) {
    (void)type;
    return 0;
}

int KorRaise_IsTube(int type) {
    if (type < 0 || type >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[type]) return 0;
    const char* f = g_ppBuildings[type]->szFunction;
    return strcmp(f, "Connection_2") == 0 || strcmp(f, "Connection_4") == 0;
}

int KorRaise_GroundTile(int row, int col) {
    (void)row;
    (void)col;
    return 0;
}
