// The model pass: the solid parts of the objects of the store (and of the outer
// land's decor) with alpha from their textures, the tweened part on the vertex
// shader, and the two special cases of a camera inside an object and of an object
// inside a building seen from afar.
#include <cmath>
#include <cstring>

#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "creatures/draw/object_draw_local.h"
#include "creatures/models/object_models.h"
#include "creatures/services/object_services.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"

namespace {

// Render states take a DWORD, so a float must travel as its bit pattern: 0.5f goes in as
// 0x3F000000, where a plain cast would give 0.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, sizeof d);
    return d;
}

void Projection(IDirect3DDevice8* device, float zNear, float zFar) {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, KorApp_FovY(), KorApp_ModelAspect(), zNear, zFar);
    device->SetTransform(D3DTS_PROJECTION, &m);
}

void StandardBlend(IDirect3DDevice8* device) {
    // Fog is turned on in render mode 0 only. In other modes it keeps its state, so fog switched
    // off for a special case in DrawModel stays off.
    if (g_nRenderMode == 0) device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

void ModelsBegin(IDirect3DDevice8* device) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    StandardBlend(device);
    // Alpha comes from the texture alone, and the alpha test below can then drop texels by it.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // Stage 1 stays on only by day with caustics, where it carries the caustic light through the
    // whole pass.
    if (!g_bCaustics || !g_bMainLight) device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void ModelsEnd(IDirect3DDevice8* device) {
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

// Blends two key frames by a sine, so the part swings back and forth without a jump at the ends.
// It uses the texture already on stage 0.
void DrawTween(IDirect3DDevice8* device, TerrainObject* object, const TerrainObjectType* type,
               const uint32_t* pTweenShader) {
    const ModelSet& m = type->models;
    if (m.nTweenFaces == 0 || !pTweenShader || !m.apKeyFrame[0] || !m.apKeyFrame[1] || !m.pTweenUV || !m.pTweenIB)
        return;
    // Time since the last draw of this object, so an object out of sight resumes with one large
    // step; the sine keeps the blend in range.
    const int64_t dt = std::llabs((int64_t)(int32_t)g_tNow - (int64_t)object->tTweenStep);
    object->tTweenStep = (int)g_tNow;
    // The phase is in radians. At speed 10, a 16 ms frame adds 16 * 10 * 0.00005 = 0.008, and a
    // full swing takes about 12.6 seconds.
    object->fTweenPhase += (float)dt * type->fAnimationSpeed * 0.00005f;
    // Maps the sine from -1..1 to 0..1; phase 0 gives an even mix of 0.5.
    const float blend = (std::sin(object->fTweenPhase) + 1.0f) * 0.5f;
    // Software processing and tweening are on for this one draw and put back after it, since the
    // other parts go through the fixed vertex path.
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    device->SetVertexShader(*pTweenShader);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_TWEENING);
    device->SetRenderState(D3DRS_TWEENFACTOR, FloatBits(blend));
    g_nPolyCount += (int)m.nTweenFaces;
    // The three streams are read with the same index, so both key frames and the texture
    // coordinates must list their vertices in the same order.
    device->SetStreamSource(0, m.apKeyFrame[0], 24);
    device->SetStreamSource(1, m.apKeyFrame[1], 24);
    device->SetStreamSource(2, m.pTweenUV, 8);
    device->SetIndices(m.pTweenIB, 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, m.nTweenVertices, 0, m.nTweenFaces);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
}

void DrawModel(TerrainObjects* store, IDirect3DDevice8* device, TerrainObject* object,
               const uint32_t* pTweenShader) {
    if (!object->bVisible || object->nType < 0 || !object->pmWorld) return;
    TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (!type) return;
    // Loading waits until a visible object of the type is to be drawn. It comes before the
    // particle test because particle types draw no model but still need their texture.
    if (!type->bModelsLoaded) {
        TerrainObjects_LoadTypeModels(store, object->nType);
        TerrainObject_LoadParticleTexture(object, store->ppDevice, type);
    }
    if (type->nUseParticles == 1) return;
    // The two cases below exclude each other through bInsideBuilding, so their state changes never
    // mix. With an extent of 10, the camera counts as inside when closer than 8, and only for an
    // object with an empty tag.
    const float d = object->fCameraDistance;
    // The camera is inside the object: it is added over everything, unfogged.
    const bool cameraInside = object->szTag[0] == '\0' && !type->bInsideBuilding && d < 0.8f * type->vExtent[2];
    // An object inside a building seen from afar fades out with the distance.
    const bool distantInside = type->bInsideBuilding && d > 20.0f;
    if (cameraInside) {
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        // The near plane moves from 1.0 to 0.1 so that surfaces right at the camera are not cut
        // away. Depths from this projection do not compare with those already in the buffer, hence
        // the ALWAYS test.
        Projection(device, 0.1f, 15.0f);
        device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    }
    if (distantInside) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // The result is source * (1 - picture) + picture * (1 - source), so a black source leaves
        // the picture unchanged.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_INVDESTCOLOR);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        // 250 at distance 20, 125 at 25, and 0 from 30 on, where the value would turn negative and
        // is clamped. The byte is then copied into all four channels.
        int v = (int)((1.0f - (d - 20.0f) * 0.1f) * 250.0f);
        if (v < 0) v = 0;
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, (DWORD)v * 0x01010101u);
    }
    ObjectDraw_AdvanceTexture(object, type);
    const D3DMATRIX* world = reinterpret_cast<const D3DMATRIX*>(object->pmWorld);
    device->SetTransform(D3DTS_WORLD, world);
    // A type without textures keeps whatever stage 0 holds.
    if (type->nTextures > 0) device->SetTexture(0, ObjectDraw_DayTexture(object, type));
    // Stays in force for all the parts below, until ObjectDraw_NightEnd.
    const bool night = ObjectDraw_NightBegin(device, object, type);
    ModelSet& m = type->models;
    ObjectDraw_Part(device, m.main);
    if (m.rotor.nVertices > 0) {
        D3DXMATRIX turn, turned;
        // The turn is multiplied in before the world matrix, so the rotor spins about the model's
        // own Y axis and is then placed. The plain world matrix must go back afterwards for the
        // tweened part and the sign.
        D3DXMatrixRotationY(&turn, object->fAnimPhase);
        D3DXMatrixMultiply(&turned, &turn, static_cast<const D3DXMATRIX*>(world));
        device->SetTransform(D3DTS_WORLD, &turned);
        ObjectDraw_Part(device, m.rotor);
        device->SetTransform(D3DTS_WORLD, world);
    }
    // Must come before the sign, which replaces the texture on stage 0.
    DrawTween(device, object, type, pTweenShader);
    if (m.sign.nFaces > 0) {
        IDirect3DTexture8* frame =
            ObjectDraw_AdvanceSign(&object->tSignFrame, &object->nSignFrame, m.ppSignFrames, m.nSignFrames);
        device->SetTexture(0, frame);
        ObjectDraw_Part(device, m.sign);
    }
    // The special states are undone for each object, because the next one in the list relies on
    // those of ModelsBegin and on the normal projection and depth test.
    if (cameraInside) {
        StandardBlend(device);
        Projection(device, 1.0f, g_fEffectsViewDistance);
        device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    }
    if (distantInside) {
        StandardBlend(device);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    }
    ObjectDraw_NightEnd(device, night);
}

}  // namespace

// Walks every bucket of the store between one ModelsBegin and ModelsEnd. A null pTweenShader only
// leaves out the tweened parts.
void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ) {
    (void)lookX, (void)lookY, (void)lookZ, (void)eyeX, (void)eyeY, (void)eyeZ;
    IDirect3DDevice8* device = ObjectDraw_Device(store);
    if (!device) return;
    ModelsBegin(device);
    for (int list = 0; list < KOR_BUCKETS; ++list)
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) DrawModel(store, device, o, pTweenShader);
    ModelsEnd(device);
}

// The objects are a plain array, so pNext is not followed. Their types are still looked up in the
// store, so nType must be an index that belongs to it.
void TerrainObjects_DrawExtra(TerrainObjects* store, TerrainObject* objects, int count, uint32_t* pTweenShader) {
    IDirect3DDevice8* device = ObjectDraw_Device(store);
    if (!device || !objects || count <= 0) return;
    ModelsBegin(device);
    for (int i = 0; i < count; ++i) DrawModel(store, device, &objects[i], pTweenShader);
    ModelsEnd(device);
}
