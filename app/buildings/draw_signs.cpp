// The signs (alpha-blended) and the second signs (additive, fading with distance),
// each stepping through its frame textures.
#include <cstdlib>

#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_fade.h"
#include "app/buildings/draw_local.h"
#include "app/models/d3d_mesh.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/runtime/kor_settings.h"

namespace {

// One sign of a pass: its part, frames and the tile's clock.
struct SignKind {
    // Pointers to members, applied to whichever model and tile are at hand, let FrameStep and
    // SignPass serve both kinds of sign.
    ModelPart ModelSet::*part;
    IDirect3DTexture8** ModelSet::*frames;
    uint16_t ModelSet::*count;
    int MapTile::*frame;
    int MapTile::*time;
};

const SignKind kSign = {&ModelSet::sign, &ModelSet::ppSignFrames, &ModelSet::nSignFrames, &MapTile::nSignFrame,
                        &MapTile::tSignFrame};
const SignKind kSecond = {&ModelSet::sign2, &ModelSet::ppSign2Frames, &ModelSet::nSign2Frames,
                          &MapTile::nSign2Frame, &MapTile::tSign2Frame};

// Advances the tile's sign clock (a sign of n frames cycles once in 2 seconds) and
// binds its current frame.
void FrameStep(CMyD3DApplication* app, const SignKind& k, const Building* type, const Building* model, MapTile* t) {
    const int n = model->models.*k.count;
    const int64_t since = std::llabs((int64_t)g_tNow - (int64_t)(t->*k.time));
    // The 0.1 keeps the division valid for a model without frames: n = 0 gives 20000 ms, n = 4
    // about 488 ms.
    if ((double)since > 2000.0 / ((double)n + 0.1)) {
        t->*k.time = (int)g_tNow;
        // Bd_Frame needs n above 0, so an empty list is set to frame 0 here, and Bd_FrameTexture
        // then binds null.
        t->*k.frame = n ? Bd_Frame(t->*k.frame + 1, n) : 0;
        // A finished building that does not work shows its first frame; a stage model keeps
        // stepping.
        if (model == type && !t->bWorking) t->*k.frame = 0;
    }
    app->pd3dDevice->SetTexture(0, Bd_FrameTexture(model->models.*k.frames, n, t->*k.frame));
}

// Every instance with such a sign: its clock and, when visible and near, its part.
void SignPass(CMyD3DApplication* app, const SignKind& k, bool fade) {
    Bd_ForEachType([&](int i, Building* b) {
        const auto hasSign = [&](const Building* m) { return (m->models.*k.part).nVertices != 0; };
        Bd_ForEachModelTile(app, b, hasSign, [&](MapTile* t, Building* model) {
            // The fade follows the distance that the building pass wrote into the tile, so that
            // pass has to run first for a current value. It reaches the colour through
            // D3DTA_TFACTOR, the second colour argument.
            if (fade) app->pd3dDevice->SetRenderState(D3DRS_TEXTUREFACTOR, Bd_Fade(t->fCameraDistance, false));
            // The clock steps before the visibility test, so a sign that comes back into view has
            // not stood still. It also binds the texture that draw_part needs.
            FrameStep(app, k, b, model, t);
            if (!t->bVisible || !Bd_InRange(t)) return;
            set_world(app, i, t);
            const bool idle = Bd_Idle(t);
            if (idle) cons_material_on(app, t);
            draw_part(app, i, t, k.part);
            if (idle) Bd_MaterialOff(app);
        });
    });
}

}  // namespace

void CMyD3DApplication_DrawSigns(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    Bd_AlphaBlendOn(app);
    device->SetVertexShader(KOR_MESH_FVF);
    SignPass(app, kSign, false);
    // The last frame is unbound and blending and the alpha test are switched off, so that later
    // passes do not inherit them.
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
}

void CMyD3DApplication_DrawSecondSigns(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Fog would mix its colour into each sign before the addition and brighten the picture behind
    // it.
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    // The signs add light and must not hide what is drawn behind them later, so they leave no
    // depth.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // The source is multiplied by itself and added to the picture: a channel of 0.5 adds 0.25, and
    // black adds nothing.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device->SetVertexShader(KOR_MESH_FVF);
    SignPass(app, kSecond, true);
    device->SetTexture(0, nullptr);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // Fog comes back only in the normal view; the other render modes go on without it.
    if (g_nRenderMode == 0) device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    Bd_ColorArgsBack(app);
}
