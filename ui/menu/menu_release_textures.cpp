// Releasing menu textures that are not needed. The menu textures are not built yet:
// no menu holds one.
#include "ui/menu/menu.h"

void Menu_ReleaseTextures(CMenu* head, int hiddenOnly) {
    (void)head;
    (void)hiddenOnly;
}
