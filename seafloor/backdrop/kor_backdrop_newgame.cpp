// A new game's backdrop key. Until backdrop pictures are drawn the key picks nothing;
// it only tells whether there is one.
#include "seafloor/backdrop/kor_backdrop.h"

int KorBackdrop_NewGame(const char* key) { return key && key[0] ? 1 : 0; }
