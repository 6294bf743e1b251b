// A script's destroy-building action. Destruction is not built yet: nothing happens.
#include "colony/services/game_services.h"

void Game_DestroyRandomBuilding(int32_t id) { (void)id; }
