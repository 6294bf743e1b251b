// Loading the particle textures that are missing (released, or not found before)
// from the game's "scene_graphics" folder.
#include "colony/services/app_services.h"
#include "creatures/particles/particles.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu.h"

void ParticleTextures_Reload(IDirect3DDevice8** ppDevice) {
    if (!g_pParticleTextures || g_nParticleTextures <= 0) return;
    char folder[KOR_PATH_SIZE];
    KorPath_Game(folder, sizeof folder, "scene_graphics", nullptr);
    KorDir_Set(folder);
    for (int i = 0; i < g_nParticleTextures; ++i) {
        ParticleTexture& entry = g_pParticleTextures[i];
        if (entry.pTexture || !ppDevice || !*ppDevice) continue;
        if (FAILED(KorApp_CreateTextureColorKey(*ppDevice, entry.szName, &entry.pTexture, 0xFF000000, 1))) {
            entry.pTexture = nullptr;
        }
        KorDir_Set(folder);  // the loader may leave another folder current
    }
    KorDir_Set(g_szGameDir);
}
