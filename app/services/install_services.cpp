// The model's service table filled with the application's and the interface's own
// operations.
#include "app/services/install_services.h"

#include "app/camera/kor_view.h"
#include "app/effects/effects.h"
#include "app/fonts/d3d_font.h"
#include "app/input/kor_controls.h"
#include "app/models/building_models.h"
#include "app/models/d3d_util.h"
#include "app/sound/sound_manager.h"
#include "colony/services/app_services.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"

namespace {

// Fills one table of function pointers with application and interface functions and hands it to
// KorAppServices_Install, so that the model can call them through the table. Most entries point
// straight at an existing function. The small wrappers here supply g_pSoundManager, which they
// read at each call, so the table can be installed before a manager exists.
int HasSoundManager(void) { return g_pSoundManager != nullptr; }

void DeleteAllSounds(void) {
    if (g_pSoundManager) CSoundManager_DeleteAllSounds(g_pSoundManager);
}

// No null test is needed: CSoundManager_SetVolume returns at once without a manager.
void SetSoundVolume(int32_t volume) { CSoundManager_SetVolume(g_pSoundManager, volume); }

// Likewise harmless without a manager; an owner with no loaded sounds changes nothing.
void SetSoundPosition(int32_t ownerId, float x, float y, float z) {
    CSoundManager_SetSoundPosition(g_pSoundManager, ownerId, x, y, z);
}

}  // namespace

void App_InstallServices(void) {
    // Zeroed first, so an entry that is not assigned below is null and not a stray pointer.
    KorAppServices s = {};
    s.SpawnEffect = App_SpawnEffect;
    s.PlaySoundEffect3D = PlaySoundEffect3D;
    s.PlaySoundEffect = PlaySoundEffect;
    s.StopSound = Sound_Stop;
    s.HasSoundManager = HasSoundManager;
    s.DeleteAllSounds = DeleteAllSounds;
    s.SetSoundVolume = SetSoundVolume;
    s.CreateTexture = D3DUtil_CreateTexture;
    s.CreateTextureColorKey = D3DUtil_CreateTextureColorKey;
    s.DrawText = CD3DFont_DrawText;
    s.FovY = KorView_FovY;
    s.ModelAspect = KorView_ModelAspect;
    s.NoteAspect = KorView_NoteAspect;
    s.ConeExtra = KorView_ConeExtra;
    s.CullScreen = KorView_CullScreen;
    s.ReloadParticleTextures = ParticleTextures_Reload;
    s.ReleaseMenuTextures = Menu_ReleaseTextures;
    s.InGameClick = InGame_OnClick;
    s.KeyFromName = KorControls_KeyFromName;
    s.SetSoundPosition = SetSoundPosition;
    s.LoadBuildingModels = CMyD3DApplication_LoadBuildingModels;
    KorAppServices_Install(&s);
}
