// A script's disaster action. Disasters do not start yet: none does.
#include "colony/services/game_services.h"

int Game_StartDisaster(const char* code) {
    (void)code;
    return 0;
}
