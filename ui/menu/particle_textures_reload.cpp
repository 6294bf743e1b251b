// Loading the particle textures that are missing. The particle textures are not
// built yet: the cache is empty.
#include "ui/menu/menu.h"

void ParticleTextures_Reload(IDirect3DDevice8** ppDevice) { (void)ppDevice; }
