// The glow parts, added onto what is drawn and fading with distance.
#include <cmath>

#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_fade.h"
#include "app/buildings/draw_local.h"
#include "app/models/d3d_mesh.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/runtime/kor_settings.h"

// Adds the glow parts of visible buildings onto the finished picture, darker the farther away they
// are. DrawBuildings sets up additive blending, gives every glow it draws the brightness from
// Bd_Fade as the texture factor, and then puts the device states back. It relies on the visibility
// and distance that the building pass stored in the tiles, so that pass must run first.
uint32_t Bd_Fade(float distance, bool night) {
    const float view = g_fEffectsViewDistance;
    float f = view > 0 ? (1 - distance / view) * 255 : 0;
    // Clamped before it becomes an integer: a distance of NaN or far beyond gives 0.
    if (!(f > 0)) return 0;
    // Keeps n within one byte; a larger value would carry into the neighbouring bytes below.
    if (f > 255) f = 255;
    int n = (int)f;
    if (night) n = (int)((float)n * 0.2f);
    // The multiplication copies n into all four bytes. Distance 30 with a view distance of 120
    // gives 191, so 0xBFBFBFBF; by night 191 becomes 38, so 0x26262626.
    return (uint32_t)n * 0x01010101u;
}

void Bd_ColorArgsBack(CMyD3DApplication* app) {
    app->pd3dDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    app->pd3dDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
}

void CMyD3DApplication_DrawBuildings(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    const bool night = !g_bMainLight;
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    // Glows leave no depth, so one does not hide another behind it.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // The source is multiplied by itself before it is added, so a colour of 0.5 adds only 0.25.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetVertexShader(KOR_MESH_FVF);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);

    Bd_ForEachType([&](int i, Building* b) {
        device->SetTexture(0, b->pTexture);
        const auto glows = [](const Building* m) { return m->models.glow.nVertices != 0; };
        Bd_ForEachModelTile(app, b, glows, [&](MapTile* t, Building* model) {
            if (!t->bVisible) return;
            // Between the view distance and the margin of 2 the factor is already 0.
            if (!(g_fEffectsViewDistance + 2 > t->fCameraDistance || g_nRenderMode != 0)) return;
            device->SetRenderState(D3DRS_TEXTUREFACTOR, Bd_Fade(t->fCameraDistance, night));
            if (night) Bd_NightFrame(app, model, t);
            set_world(app, i, t);
            const bool idle = Bd_Idle(t);
            if (idle) cons_material_on(app, t);
            draw_part(app, i, t, &ModelSet::glow);
            // Restored at once, so the next tile starts from the default material.
            if (idle) Bd_MaterialOff(app);
        });
    });

    if (g_nRenderMode == 0) device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTexture(0, nullptr);
    if (night) device->SetTexture(1, nullptr);
    Bd_ColorArgsBack(app);
}
