// The object code's entry points into the application. The renderer's effects, the
// terrain vertices and the device lights are not made yet: effects and lights are
// dropped, and the floor is at height 0.
#include "colony/services/game_services.h"

void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale) {
    (void)kind, (void)count, (void)colour, (void)x, (void)y, (void)z, (void)scale;
}

float Game_TileMinHeight(int row, int col) {
    (void)row, (void)col;
    return 0.0f;
}

void Game_LightEnable(int light, uint8_t on) { (void)light, (void)on; }

void Vertex_Construct(float* vertex, const float* position, const float* normal, float tu, float tv) {
    if (!vertex || !position || !normal) return;
    for (int i = 0; i < 3; ++i) {
        vertex[i] = position[i];
        vertex[3 + i] = normal[i];
    }
    vertex[6] = tu;
    vertex[7] = tv;
}
