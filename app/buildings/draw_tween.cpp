// The tweened parts: two key frames blended by the instance's animation phase.
#include <cmath>
#include <cstring>

#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_local.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/runtime/kor_settings.h"

namespace {

// SetRenderState takes a DWORD, but the tween factor is read as the bits of a float. 0.5 has to
// arrive as 0x3F000000; a plain cast would pass 0.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, sizeof d);
    return d;
}

}  // namespace

void CMyD3DApplication_DrawAnimatedBuildings(CMyD3DApplication* app) {
    // Without its declaration (a lost device, or one that refused it) nothing can
    // be tweened, and handle 0 is no vertex format.
    if (!app || !app->pd3dDevice || !app->dwTweenShader) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    Bd_AlphaBlendOn(app);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    device->SetVertexShader(app->dwTweenShader);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_TWEENING);

    Bd_ForEachType([&](int i, Building* b) {
        // Bound once per type, which is why a stage model below has to put this texture back after
        // its own.
        device->SetTexture(0, b->pTexture);
        const auto tweens = [](const Building* m) { return m->models.nTweenVertices != 0; };
        Bd_ForEachModelTile(app, b, tweens, [&](MapTile* t, Building* model) {
            if (!t->bVisible || !Bd_InRange(t)) return;
            if (!g_bMainLight) Bd_NightFrame(app, model, t);
            set_world(app, i, t);
            const float s = std::sin(t->fAnimPhase);
            // With key frame 3 the sine's sign picks the target and its size the amount: s = -0.5
            // goes halfway to frame 3. The change falls at s = 0, where the factor is 0, so
            // nothing jumps. With two frames -1 to 1 becomes 0 to 1, and s = -0.5 gives 0.25.
            float tween = model->models.bHasKeyFrame3 ? std::fabs(s) : (s + 1) * 0.5f;
            const bool idle = Bd_Idle(t);
            if (idle) {
                cons_material_on(app, t);
                // A factor of 0 leaves an idle building in its first key frame, whatever its
                // phase.
                tween = 0;
            }
            device->SetRenderState(D3DRS_TWEENFACTOR, FloatBits(tween));
            if (Bd_Building(t)) {
                device->SetTexture(0, model->pTexture);
                draw_tween(app, &model->models, s);
                device->SetTexture(0, b->pTexture);
            } else {
                draw_tween(app, &b->models, s);
            }
            if (idle) Bd_MaterialOff(app);
        });
    });

    // Tweening must end here, or later meshes with a single set of positions would be blended too.
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    // Hardware vertex processing returns only if both the device flag and the setting allow it.
    if ((app->dwBehaviorFlags & 0x80) && g_bObjectsHW == 1) {
        device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    }
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetTexture(0, nullptr);
    if (!g_bMainLight) device->SetTexture(1, nullptr);
}
