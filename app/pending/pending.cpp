// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void KorOptions_Install(CMenu** menus) { (void)menus; }
int KorOptions_TakeApply(void) { return 0; }
void KorMissions_LoadFragments(void) {}
