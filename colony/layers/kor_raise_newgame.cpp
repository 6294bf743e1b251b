// A new sandbox game's raised tubes: no grid and the ground as place level.
#include "colony/layers/layers.h"

void KorRaise_StartNewGame(void) {
    KorRaise_Free();
    g_nKorRaisePlace = 0;
}
