// Releasing every device object the game holds before its device goes away, in a
// fixed order with a line in "exit.log" after each step.
#include <cstdlib>
#include <initializer_list>

#include "app/fonts/d3d_font.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/models/building_models.h"
#include "app/render/render.h"
#include "colony/buildings/building.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/tables/type_tables.h"
#include "creatures/particles/particles.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/outer/kor_outer.h"
#include "ui/art/kor_art.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"
#include "ui/sandbox/kor_sandbox_view.h"

namespace {

// Each step logs after its release has returned, so if shutdown stops part way, the last line in
// the log names the last step that finished.
void Log(const char* text) { App_Log(text, 0); }

// A null array ends the loop before its first pass, and a count of zero or less does nothing. Only
// the textures are released; the array stays allocated, and release_effect_frames is the caller
// that also frees it.
void ReleaseTextures(IDirect3DTexture8** slots, int count) {
    for (int i = 0; slots && i < count; ++i) App_Release(slots[i]);
}

void LandTextures(CMyD3DApplication* app) {
    // Both limits apply, so a count larger than KOR_LAND_TEXTURES still stops at that cap. Texture
    // and index buffer share one index and go together.
    for (int i = 0; i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) {
        App_Release(app->apLandTextures[i]);
        App_Release(app->apLandIB[i]);
    }
    ReleaseTextures(app->apSurfaceTextures, app->nSurfaceTextures);
    KorBackdrop_Release();
    KorSandboxView_Release();
    KorArt_Release();
    KorOuter_Release();
    KorGround_Release();
}

void Buffers(CMyD3DApplication* app) {
    // Taking the pointer by reference hands App_Release the member itself, and auto lets one
    // lambda serve vertex buffers, index buffers and the cursor texture alike.
    auto step = [](auto*& p, const char* line) {
        App_Release(p);
        Log(line);
    };
    step(app->pTerrainVB, "CP1");
    step(app->pTerrainHWVB, "CP2");
    step(app->pTerrainProcessedVB, "CP3");
    step(app->pCausticUVVB, "CP4");
    step(app->pScreenQuadVB, "CP5");
    step(app->pBoxVB, "CP6");
    step(app->pBoxIB, "CP7");
    step(app->pEffectVB, "CP8");
    step(app->pEffectIB, "CP9");
    step(app->pOuterVB, "CP10");
    step(app->pOuterIB, "CP11");
    step(app->pGridIB, "CP12");
    step(app->pCursorTexture, "ptr deleted");
}

void Pictures(void) {
    // The table pointer is tested in the loop condition, so a table that was never loaded is
    // skipped whatever its count says. Only the pictures go; the rows stay.
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i) App_Release(g_pPersonnel[i].pPicture);
    for (int i = 0; g_pResearch && i < g_nResearch; ++i) App_Release(g_pResearch[i].pPicture);
    for (int i = 0; g_pCharacters && i < g_nCharacters; ++i) App_Release(g_pCharacters[i].pPicture);
    for (IDirect3DTexture8*& t : g_apSkillLevelTex) App_Release(t);
}

}  // namespace

// Takes the addresses of the pointer and the count because it resets both. The textures must go
// before free, since their slots live inside that block. A second call then finds a null array and
// a zero count and does nothing.
void release_effect_frames(IDirect3DTexture8*** frames, int32_t* count) {
    if (!frames || !count) return;
    ReleaseTextures(*frames, *count);
    free(*frames);
    *frames = nullptr;
    *count = 0;
}

// Must run while the device still exists: the device is used again near the end and is not
// released here. A null app counts as nothing to do and returns S_OK.
HRESULT CMyD3DApplication_DeleteDeviceObjects(CMyD3DApplication* app) {
    if (!app) return S_OK;
    CMyD3DApplication_SaveMenus(app);
    Log("Entering DeleteDeviceObjects");
    // The fonts' state blocks, buffer and atlas belong to this device: they go before
    // it is released, not later with the fonts themselves in the final clean-up.
    for (CD3DFont* font : {app->pFont, app->pFontNarrow}) {
        CD3DFont_InvalidateDeviceObjects(font);
        CD3DFont_DeleteDeviceObjects(font);
    }
    Log("fonts deleted");
    Part_DeleteDeviceObjects(app->pParticles);
    Log("particles deleted");
    TerrainObjects_DeleteDeviceObjects(&g_TerrainObjects);
    Log("terrain objects deleted");
    // A braced list in a range loop needs one element type, so the cast brings the middle entry to
    // TextList* like its neighbours.
    for (TextList* list : {&g_Advisors, static_cast<TextList*>(&g_SpecialComments), &g_SpecialRequests}) {
        TextList_ReleaseTextures(list);
    }
    MissionList_ReleaseTextures(&g_MissionList);
    MissionList_ReleaseTextures(&g_SandboxList);
    Log("messages deleted");
    LandTextures(app);
    Log("land textures deleted");
    Menu_InvalidateDeviceObjects();
    Log("menus deleted");
    ReleaseTextures(app->apCausticTextures, app->nCausticTextures);
    Log("cst. textures deleted");
    release_effect_frames(&app->apExplosionFrames, &app->nExplosionFrames);
    Log("te. textures deleted");
    release_effect_frames(&app->apAirExplosionFrames, &app->nAirExplosionFrames);
    Log("te1. textures deleted");
    Buffers(app);
    // The two arrays are tested separately, so one that was never allocated does not keep the
    // other's three entries from being released.
    for (int i = 0; i < 3; ++i) {
        Building_ReleaseModels(app->apConstructionModels ? app->apConstructionModels[i] : nullptr);
        Building_ReleaseModels(app->apToolModels ? app->apToolModels[i] : nullptr);
    }
    Building_ReleaseModels(app->pHuntingModel);
    Log("c/d/m deleted");
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) Building_ReleaseModels(g_ppBuildings[i]);
    Log("buildings deleted");
    Pictures();
    KorSettings_Save();
    // Zero asks Direct3D to discard every managed resource it holds in video memory, not a given
    // number of bytes.
    if (app->pd3dDevice) app->pd3dDevice->ResourceManagerDiscardBytes(0);
    Log("Exiting DeleteDeviceObjects");
    return S_OK;
}
