// Frame animation and stage-1 night textures of the object passes.
#include <cstdlib>

#include "colony/services/app_state.h"
#include "creatures/draw/object_draw_local.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"

namespace {

// |g_tNow - t| in milliseconds, without overflow.
int64_t Since(int t) {
    // Both times are widened to 64 bits before subtracting. When the clock wraps from 2147483647
    // to -2147483648 the result is 4294967295, so a waiting frame just moves on and takes a new
    // stamp. A stamp ahead of the clock counts as elapsed time too.
    return std::llabs((int64_t)(int32_t)g_tNow - (int64_t)t);
}

}  // namespace

IDirect3DDevice8* ObjectDraw_Device(const TerrainObjects* store) {
    return store && store->ppDevice ? *store->ppDevice : nullptr;
}

void ObjectDraw_AdvanceTexture(TerrainObject* object, const TerrainObjectType* type) {
    if (type->nTextures <= 0) return;
    // A speed of 4 gives 250 ms a frame. One call moves at most one frame and stamps the current
    // time, so a long pause is not caught up.
    if ((float)Since(object->tTexFrame) > 1000.0f / type->fTextureAnimationSpeed) {
        object->tTexFrame = (int)g_tNow;
        object->nTexFrame = (object->nTexFrame + 1) % type->nTextures;
        // The remainder of a negative number is negative in C++: with 3 textures, a stored -5
        // becomes -4 % 3 = -1.
        if (object->nTexFrame < 0) object->nTexFrame = 0;
    }
}

IDirect3DTexture8* ObjectDraw_DayTexture(const TerrainObject* object, const TerrainObjectType* type) {
    const int f = object->nTexFrame;
    if (!type->ppTextures || f < 0 || f >= type->nTextures) return nullptr;
    return type->ppTextures[f];
}

IDirect3DTexture8* ObjectDraw_AdvanceSign(int* time, int* frame, IDirect3DTexture8* const* frames, uint16_t count) {
    if (count == 0 || !frames) return nullptr;
    // Whole milliseconds: 8 frames take 250 each, 7 take 285.
    if (Since(*time) > 2000 / count) {
        *time = (int)g_tNow;
        *frame = (*frame + 1) % count;
    }
    // Checked even when the frame did not move, because the stored index may not fit this count.
    if (*frame < 0 || *frame >= count) *frame = 0;
    return frames[*frame];
}

bool ObjectDraw_NightBegin(IDirect3DDevice8* device, const TerrainObject* object, const TerrainObjectType* type) {
    // By day stage 1 is left untouched, so a caustic texture bound there survives.
    if (g_bMainLight) return false;
    const int f = object->nTexFrame;
    IDirect3DTexture8* night = nullptr;
    if (type->nTextures > 0 && type->ppNightTextures && f >= 0 && f < type->nTextures)
        night = type->ppNightTextures[f];
    if (night) {
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        device->SetTexture(1, night);
        return true;
    }
    device->SetTexture(1, nullptr);
    return false;
}

void ObjectDraw_NightEnd(IDirect3DDevice8* device, bool usedNight) {
    if (!g_bCaustics || (!g_bMainLight && usedNight))
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void ObjectDraw_Part(IDirect3DDevice8* device, const ModelPart& part) {
    if (part.nFaces == 0 || !part.pVB || !part.pIB) return;
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    device->SetIndices(part.pIB, 0);
    // 32 bytes are position 12, normal 12 and one texture coordinate pair 8; the stride must match
    // the vertex format set above.
    device->SetStreamSource(0, part.pVB, 32);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, part.nVertices, 0, part.nFaces);
    g_nPolyCount += (int)part.nFaces;
}
