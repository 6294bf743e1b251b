// The additive pass: the glowing parts of the objects and their second signs, added
// to the picture without fog or depth writes, fading with the distance.
#include <cstring>

#include "colony/services/app_state.h"
#include "creatures/draw/object_draw_local.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_settings.h"

namespace {

void DrawGlow(IDirect3DDevice8* device, TerrainObject* object, TerrainObjectType* type) {
    // Runs before the daylight test, so the frames of rays keep time at night as well. If the
    // model pass already moved the frame at this same g_tNow, the elapsed time is 0 and it does
    // not move twice.
    ObjectDraw_AdvanceTexture(object, type);
    // Light rays are a daylight effect.
    if (!g_bMainLight && strcmp(type->szModel, "rays") == 0) return;
    int v = 0;
    // With a view distance of 100, an object 50 away gets 0.5 * 230 = 115 and one at 150 gets
    // -115, raised to 0 below. A view distance of 0 leaves v at 0.
    if (g_fEffectsViewDistance > 0.0f) v = (int)((1.0f - object->fCameraDistance / g_fEffectsViewDistance) * 230.0f);
    if (v < 0) v = 0;
    // The multiplication copies the byte into all four channels: 115 is 0x73, giving 0x73737373.
    // This needs v to stay within 255.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, (DWORD)v * 0x01010101u);
    device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(object->pmWorld));
    device->SetTexture(0, type->nTextures > 0 ? ObjectDraw_DayTexture(object, type) : nullptr);
    const bool night = ObjectDraw_NightBegin(device, object, type);
    ModelSet& m = type->models;
    ObjectDraw_Part(device, m.glow);
    // The sign replaces only stage 0. A night texture on stage 1 stays for it too, which is why
    // ObjectDraw_NightEnd comes after both parts.
    if (m.sign2.nFaces > 0) {
        IDirect3DTexture8* frame =
            ObjectDraw_AdvanceSign(&object->tSign2Frame, &object->nSign2Frame, m.ppSign2Frames, m.nSign2Frames);
        device->SetTexture(0, frame);
        ObjectDraw_Part(device, m.sign2);
    }
    ObjectDraw_NightEnd(device, night);
}

}  // namespace

void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ) {
    (void)pTweenShader, (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
    IDirect3DDevice8* device = ObjectDraw_Device(store);
    if (!device) return;
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // The source is multiplied by itself and added to the picture, so dark texels fade faster than
    // bright ones and black adds nothing.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Without depth writes, one glowing surface cannot hide another drawn later.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    if (!g_bCaustics || !g_bMainLight) device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    for (int list = 0; list < KOR_BUCKETS; ++list) {
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) {
            TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            // Models are not loaded here, unlike in DrawModel; ObjectDraw_Part passes over parts
            // that have no faces or buffers.
            if (!o->bVisible || !type || !o->pmWorld || type->nUseParticles == 1) continue;
            DrawGlow(device, o, type);
        }
    }
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // The second colour argument must return to diffuse: this pass set it to the texture factor,
    // and ModelsBegin does not set it again.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}
