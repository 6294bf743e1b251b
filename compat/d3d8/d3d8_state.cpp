// The device's state calls: transforms, viewport, material, lights, clip planes,
// render and texture-stage states, bindings, vertex shaders and state blocks.
// While a state block is recorded the calls go into the block, not the device.
#include "compat/d3d8/d3d8_device.h"

#include <cmath>
#include <cstring>

namespace {

// A light that LightEnable makes for an index never set: white, shining along +z.
D3DLIGHT8 DefaultLight() {
    // Fields not set here stay zero, Diffuse.a and Range included. The nonzero Direction lets this
    // light pass ValidLight, so a caller can read it with GetLight and hand it back to SetLight.
    D3DLIGHT8 l = {};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse.r = l.Diffuse.g = l.Diffuse.b = 1.0f;
    l.Direction.z = 1.0f;
    return l;
}

// SetLight stores nothing that fails here, so a light it stores has a known type and the geometry
// that type needs. Fields a type does not use go unchecked: a directional light may carry any
// Range.
bool ValidLight(const D3DLIGHT8& l) {
    if (l.Type != D3DLIGHT_POINT && l.Type != D3DLIGHT_SPOT && l.Type != D3DLIGHT_DIRECTIONAL)
        return false;
    // Spot and directional lights need a direction. Only the exact zero vector is refused; other
    // lengths are accepted and not normalized here.
    if (l.Type != D3DLIGHT_POINT && l.Direction.x == 0.0f && l.Direction.y == 0.0f && l.Direction.z == 0.0f)
        return false;
    if (l.Type != D3DLIGHT_DIRECTIONAL) {
        // The negated comparison also turns away a NaN Range, for which both Range >= 0 and Range
        // < 0 are false.
        if (!(l.Range >= 0.0f) || l.Attenuation0 < 0.0f || l.Attenuation1 < 0.0f || l.Attenuation2 < 0.0f)
            return false;
    }
    // The cone angles must satisfy 0 <= Theta <= Phi <= pi, in radians. The literal rounds to the
    // float nearest pi, so a Phi of exactly (float)pi passes and the next float up fails. A NaN in
    // either angle fails too.
    if (l.Type == D3DLIGHT_SPOT && !(l.Theta >= 0.0f && l.Theta <= l.Phi && l.Phi <= 3.14159275f))
        return false;
    return true;
}

// Null counts as no texture here, so a caller that accepts null as an unbind must test for it
// first.
bool IsTexture(IDirect3DBaseTexture8* t) {
    return t && t->GetType() == D3DRTYPE_TEXTURE;
}

}  // namespace

// ---- transforms, viewport, material ----

HRESULT KorDevice8::SetTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX* pMatrix) {
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    // TargetMask is null unless a block is being recorded. The setters share this pattern: a
    // recorded call marks its entry in the mask, and a direct call tells the pipeline what went
    // stale where that matters. A recorded value without its mask entry would be passed over by
    // both ApplyBlock and CaptureBlock.
    KorDeviceState& s = Target();
    KorStateMask* m = TargetMask();
    DWORD st = (DWORD)State;
    if (st == D3DTS_VIEW) {
        s.view = *pMatrix;
        if (m)
            m->view = true;
        else
            m_pipeline.Bump(KOR_UG_MATRIX), m_pipeline.Bump(KOR_UG_LIGHT);
    } else if (st == D3DTS_PROJECTION) {
        s.proj = *pMatrix;
        if (m)
            m->proj = true;
        else
            m_pipeline.Bump(KOR_UG_MATRIX), m_pipeline.m_bKeyDirty = true;
    } else if (st >= D3DTS_TEXTURE0 && st <= D3DTS_TEXTURE7) {
        s.tex[st - D3DTS_TEXTURE0] = *pMatrix;
        if (m)
            m->tex.set(st - D3DTS_TEXTURE0);
        else
            m_pipeline.Bump(KOR_UG_MISC);
    } else if (st >= 256 && st < 512) {
        // World matrices occupy states 256 to 511, so D3DTS_WORLDMATRIX(3), which is 259, lands in
        // world[3]. All 256 are stored, but only the first one bumps the pipeline.
        s.world[st - 256] = *pMatrix;
        if (m)
            m->world.set(st - 256);
        else if (st == 256)
            m_pipeline.Bump(KOR_UG_MATRIX);
    } else {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    // The getters read m_state even while a block is recorded, so they report the device's values
    // and not what has been recorded so far. An unknown state leaves *pMatrix untouched.
    DWORD st = (DWORD)State;
    if (st == D3DTS_VIEW)
        *pMatrix = m_state.view;
    else if (st == D3DTS_PROJECTION)
        *pMatrix = m_state.proj;
    else if (st >= D3DTS_TEXTURE0 && st <= D3DTS_TEXTURE7)
        *pMatrix = m_state.tex[st - D3DTS_TEXTURE0];
    else if (st >= 256 && st < 512)
        *pMatrix = m_state.world[st - 256];
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT KorDevice8::MultiplyTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX* pMatrix) {
    D3DMATRIX current;
    // GetTransform also vets the state, so an unknown one fails here before current is used
    // uninitialized.
    if (!pMatrix || FAILED(GetTransform(State, &current)))
        return D3DERR_INVALIDCALL;
    // Matrix products do not commute, so the argument order matters: the new matrix goes first,
    // the current one second. Storing the result through SetTransform keeps the recording and
    // pipeline bookkeeping in one place.
    D3DMATRIX r = KorMatrix_Multiply(*pMatrix, current);
    return SetTransform(State, &r);
}

HRESULT KorDevice8::SetViewport(CONST D3DVIEWPORT8* vp) {
    // The sums are made in 64 bits because X = 0xFFFFFFFF with Width = 2 would wrap to 1 in 32
    // bits and seem to fit. The viewport must lie wholly inside the back buffer and have an area.
    // The negated depth test also refuses NaN in MinZ or MaxZ.
    if (!vp || vp->Width == 0 || vp->Height == 0 || (uint64_t)vp->X + vp->Width > m_pp.BackBufferWidth ||
        (uint64_t)vp->Y + vp->Height > m_pp.BackBufferHeight || !(vp->MinZ >= 0.0f && vp->MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    Target().viewport = *vp;
    if (KorStateMask* m = TargetMask())
        m->viewport = true;
    else
        m_pipeline.Bump(KOR_UG_MATRIX), m_pipeline.Bump(KOR_UG_MISC);
    return D3D_OK;
}

HRESULT KorDevice8::GetViewport(D3DVIEWPORT8* pViewport) {
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    *pViewport = m_state.viewport;
    return D3D_OK;
}

HRESULT KorDevice8::SetMaterial(CONST D3DMATERIAL8* pMaterial) {
    if (!pMaterial)
        return D3DERR_INVALIDCALL;
    Target().material = *pMaterial;
    if (KorStateMask* m = TargetMask())
        m->material = true;
    else
        m_pipeline.Bump(KOR_UG_MATERIAL);
    return D3D_OK;
}

HRESULT KorDevice8::GetMaterial(D3DMATERIAL8* pMaterial) {
    if (!pMaterial)
        return D3DERR_INVALIDCALL;
    *pMaterial = m_state.material;
    return D3D_OK;
}

// ---- lights ----

HRESULT KorDevice8::SetLight(DWORD Index, CONST D3DLIGHT8* pLight) {
    if (!pLight || !ValidLight(*pLight))
        return D3DERR_INVALIDCALL;
    KorDeviceState& s = Target();
    // A light first seen here starts disabled. One already present keeps its bEnabled, because
    // only the light part is overwritten; turning it on is left to LightEnable.
    auto it = s.lights.find(Index);
    if (it == s.lights.end())
        it = s.lights.emplace(Index, KorLight{*pLight, FALSE}).first;
    it->second.light = *pLight;
    if (KorStateMask* m = TargetMask()) {
        // True says that the light's parameters were recorded, where LightEnable enters false for
        // the flag alone. ApplyBlock calls SetLight just for the entries that hold true.
        m->lights[Index] = true;
    } else {
        m_pipeline.Bump(KOR_UG_LIGHT);
        m_pipeline.m_bKeyDirty = true;
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetLight(DWORD Index, D3DLIGHT8* pLight) {
    auto it = m_state.lights.find(Index);
    // An index that was never set or enabled is an error, not a default light. The iterator has to
    // be compared with end before it is dereferenced below.
    if (!pLight || it == m_state.lights.end())
        return D3DERR_INVALIDCALL;
    *pLight = it->second.light;
    return D3D_OK;
}

HRESULT KorDevice8::LightEnable(DWORD Index, BOOL Enable) {
    KorDeviceState& s = Target();
    auto it = s.lights.find(Index);
    if (it == s.lights.end()) {
        // A block records the device's light of that index when it has one.
        auto dev = m_state.lights.find(Index);
        KorLight l = dev != m_state.lights.end() && m_pRecording ? dev->second : KorLight{DefaultLight(), FALSE};
        it = s.lights.emplace(Index, l).first;
    }
    // Any nonzero BOOL is folded to TRUE, so an Enable of 5 is read back through GetLightEnable as
    // 1.
    it->second.bEnabled = Enable ? TRUE : FALSE;
    if (KorStateMask* m = TargetMask()) {
        // emplace does nothing when the index is already present, so enabling a light after
        // SetLight in the same block keeps that entry's true. Assigning false would make
        // ApplyBlock drop the recorded parameters.
        m->lights.emplace(Index, false);
    } else {
        m_pipeline.Bump(KOR_UG_LIGHT);
        m_pipeline.m_bKeyDirty = true;
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetLightEnable(DWORD Index, BOOL* pEnable) {
    auto it = m_state.lights.find(Index);
    if (!pEnable || it == m_state.lights.end())
        return D3DERR_INVALIDCALL;
    *pEnable = it->second.bEnabled;
    return D3D_OK;
}

// ---- clip planes and status ----

HRESULT KorDevice8::SetClipPlane(DWORD Index, CONST float* pPlane) {
    if (!pPlane || Index >= KOR_CLIP_PLANES)
        return D3DERR_INVALIDCALL;
    // pPlane must point at four floats, the coefficients of the plane. A direct call only stores
    // them and bumps nothing in the pipeline.
    memcpy(Target().clip[Index], pPlane, sizeof(float) * 4);
    if (KorStateMask* m = TargetMask())
        m->clip.set(Index);
    return D3D_OK;
}

HRESULT KorDevice8::GetClipPlane(DWORD Index, float* pPlane) {
    if (!pPlane || Index >= KOR_CLIP_PLANES)
        return D3DERR_INVALIDCALL;
    memcpy(pPlane, m_state.clip[Index], sizeof(float) * 4);
    return D3D_OK;
}

HRESULT KorDevice8::SetClipStatus(CONST D3DCLIPSTATUS8* pClipStatus) {
    if (!pClipStatus)
        return D3DERR_INVALIDCALL;
    // Clip status lives outside KorDeviceState: it is stored on the device at once even while a
    // block is recorded, and no block captures or applies it.
    m_clipStatus = *pClipStatus;
    return D3D_OK;
}

HRESULT KorDevice8::GetClipStatus(D3DCLIPSTATUS8* pClipStatus) {
    if (!pClipStatus)
        return D3DERR_INVALIDCALL;
    *pClipStatus = m_clipStatus;
    return D3D_OK;
}

// ---- render and texture-stage states ----

HRESULT KorDevice8::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
    // The unsigned cast turns a negative enum value into a large one, so one comparison guards the
    // rs array at both ends.
    if ((UINT)State >= KOR_RS_COUNT)
        return D3DERR_INVALIDCALL;
    Target().rs[State] = Value;
    if (KorStateMask* m = TargetMask()) {
        m->rs.set(State);
    } else {
        // Nothing here looks at which state was set or whether its value changed. A direct call
        // that repeats the old value dirties the key and bumps the three groups just as a real
        // change does.
        m_pipeline.m_bKeyDirty = true;
        m_pipeline.Bump(KOR_UG_FOG);
        m_pipeline.Bump(KOR_UG_MATERIAL);
        m_pipeline.Bump(KOR_UG_MISC);
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
    if (!pValue || (UINT)State >= KOR_RS_COUNT)
        return D3DERR_INVALIDCALL;
    *pValue = m_state.rs[State];
    return D3D_OK;
}

HRESULT KorDevice8::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
    if (Stage >= KOR_STAGES || (UINT)Type >= KOR_TSS_COUNT)
        return D3DERR_INVALIDCALL;
    Target().tss[Stage][Type] = Value;
    if (KorStateMask* m = TargetMask()) {
        // Stages and types share one flat bitset in which the type runs fastest: stage 2, type 5
        // sits at 2 * KOR_TSS_COUNT + 5. CaptureBlock and ApplyBlock undo this with / and %, so
        // the three must change together.
        m->tss.set(Stage * KOR_TSS_COUNT + Type);
    } else {
        m_pipeline.m_bKeyDirty = true;
        m_pipeline.Bump(KOR_UG_MISC);
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
    if (!pValue || Stage >= KOR_STAGES || (UINT)Type >= KOR_TSS_COUNT)
        return D3DERR_INVALIDCALL;
    *pValue = m_state.tss[Stage][Type];
    return D3D_OK;
}

// ---- bindings ----

HRESULT KorDevice8::SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) {
    // Null unbinds the stage. Anything else must be a plain 2D texture, and this is tested before
    // the cast below because static_cast checks nothing: a cube or volume texture would be misread
    // as a KorTexture8.
    if (Stage >= KOR_STAGES || (pTexture && !IsTexture(pTexture)))
        return D3DERR_INVALIDCALL;
    KorTexture8* t = pTexture ? static_cast<KorTexture8*>(static_cast<IDirect3DTexture8*>(pTexture)) : nullptr;
    // A texture of another device is refused, since its GL object is managed through that device's
    // context.
    if (t && t->Device() != this)
        return D3DERR_INVALIDCALL;
    KorBind<KorTexture8>& slot = Target().textures[Stage];
    // This is compared before Set overwrites the slot. Only a change between empty and bound
    // counts, so swapping one texture for another between draws does not dirty the key.
    bool bChanged = (slot.Get() == nullptr) != (t == nullptr);
    slot.Set(t);
    if (KorStateMask* m = TargetMask())
        m->textures.set(Stage);
    else if (bChanged)
        m_pipeline.m_bKeyDirty = true;
    return D3D_OK;
}

HRESULT KorDevice8::GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) {
    if (!ppTexture || Stage >= KOR_STAGES)
        return D3DERR_INVALIDCALL;
    KorTexture8* t = m_state.textures[Stage].Get();
    *ppTexture = t;
    // The caller gets a reference of its own, as is the rule for COM getters, and must release it.
    // An empty stage yields null with D3D_OK.
    if (t)
        t->AddRef();
    return D3D_OK;
}

HRESULT KorDevice8::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData, UINT Stride) {
    if (StreamNumber >= KOR_STREAMS)
        return D3DERR_INVALIDCALL;
    KorVertexBuffer8* vb = static_cast<KorVertexBuffer8*>(pStreamData);
    if (vb && vb->Device() != this)
        return D3DERR_INVALIDCALL;
    KorStream& st = Target().streams[StreamNumber];
    // A null buffer is accepted and clears the stream, while the stride is stored either way.
    // Stream changes neither bump the pipeline nor dirty its key here.
    st.vb.Set(vb);
    st.stride = Stride;
    if (KorStateMask* m = TargetMask())
        m->streams.set(StreamNumber);
    return D3D_OK;
}

HRESULT KorDevice8::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData, UINT* pStride) {
    if (!ppStreamData || !pStride || StreamNumber >= KOR_STREAMS)
        return D3DERR_INVALIDCALL;
    const KorStream& st = m_state.streams[StreamNumber];
    *ppStreamData = st.vb.Get();
    *pStride = st.stride;
    if (st.vb.Get())
        st.vb.Get()->AddRef();
    return D3D_OK;
}

HRESULT KorDevice8::SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) {
    KorIndexBuffer8* ib = static_cast<KorIndexBuffer8*>(pIndexData);
    if (ib && ib->Device() != this)
        return D3DERR_INVALIDCALL;
    KorDeviceState& s = Target();
    s.indices.Set(ib);
    // The base vertex shares one mask flag with the index buffer, so the two are recorded,
    // captured and applied as a pair.
    s.baseVertex = BaseVertexIndex;
    if (KorStateMask* m = TargetMask())
        m->indices = true;
    return D3D_OK;
}

HRESULT KorDevice8::GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) {
    if (!ppIndexData || !pBaseVertexIndex)
        return D3DERR_INVALIDCALL;
    *ppIndexData = m_state.indices.Get();
    *pBaseVertexIndex = m_state.baseVertex;
    if (*ppIndexData)
        (*ppIndexData)->AddRef();
    return D3D_OK;
}

// ---- vertex shaders: declarations only, processed by the fixed-function pipeline ----

HRESULT KorDevice8::CreateVertexShader(CONST DWORD* pDeclaration, CONST DWORD* pFunction, DWORD* pHandle,
                                       DWORD Usage) {
    (void)Usage;
    if (!pHandle || !pDeclaration || pFunction)  // the device runs no shader functions (version 0.0)
        return D3DERR_INVALIDCALL;
    // The declaration comes without a length, so the parser reports in n how many tokens it read,
    // and that count bounds the copy kept for GetVertexShaderDeclaration. A parse error returns
    // before a handle is used up and leaves *pHandle alone.
    KorVertexShaderDecl decl;
    UINT n = 0;
    HRESULT hr = KorDecl_Parse(pDeclaration, &decl.layout, &n);
    if (FAILED(hr))
        return hr;
    decl.tokens.assign(pDeclaration, pDeclaration + n);
    // Flexible vertex format codes are even; shader handles are odd and never reused.
    DWORD handle = (m_nextShader++ << 1) | 1u;
    // With m_nextShader at 5 the handle is 5 * 2 + 1 = 11. SetVertexShader and CurrentLayout test
    // that low bit to choose between this map and a format code.
    m_shaders.emplace(handle, std::move(decl));
    *pHandle = handle;
    return D3D_OK;
}

HRESULT KorDevice8::SetVertexShader(DWORD Handle) {
    if (Handle & 1u) {
        if (!m_shaders.count(Handle))
            return D3DERR_INVALIDCALL;
    } else {
        // The layout is thrown away: building it is only the test that the format code is usable.
        // CurrentLayout builds its own copy when one is needed.
        KorVertexLayout l;
        if (!KorFvf_Layout(Handle, &l))
            return D3DERR_INVALIDCALL;
    }
    Target().vertexShader = Handle;
    if (KorStateMask* m = TargetMask())
        m->vertexShader = true;
    else
        m_pipeline.m_bKeyDirty = true;
    return D3D_OK;
}

HRESULT KorDevice8::GetVertexShader(DWORD* pHandle) {
    if (!pHandle)
        return D3DERR_INVALIDCALL;
    *pHandle = m_state.vertexShader;
    return D3D_OK;
}

HRESULT KorDevice8::DeleteVertexShader(DWORD Handle) {
    // The handle stays set if it is current; draws with it then fail.
    return m_shaders.erase(Handle) ? D3D_OK : D3DERR_INVALIDCALL;
}

const KorVertexLayout* KorDevice8::CurrentLayout() {
    // The returned pointer aims into the device. A declaration's layout stays valid until its
    // handle is deleted, the format-code layout until a call with another code overwrites it. Null
    // means that the current handle has no layout, as after DeleteVertexShader on the handle in
    // use, so callers must test for it.
    DWORD h = m_state.vertexShader;
    if (h & 1u) {
        auto it = m_shaders.find(h);
        return it != m_shaders.end() ? &it->second.layout : nullptr;
    }
    // One format-code layout is cached under its code, so repeated calls with the same code skip
    // KorFvf_Layout.
    if (h != m_fvfLayoutCode) {
        if (!KorFvf_Layout(h, &m_fvfLayout))
            return nullptr;
        m_fvfLayoutCode = h;
    }
    return &m_fvfLayout;
}

HRESULT KorDevice8::SetVertexShaderConstant(DWORD, CONST void*, DWORD) {
    return D3DERR_INVALIDCALL;  // no constant registers without shader functions
}

HRESULT KorDevice8::GetVertexShaderConstant(DWORD, void*, DWORD) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) {
    // The handles in m_shaders are all odd, so asking for the declaration of a format code fails
    // just like asking for an unknown handle.
    auto it = m_shaders.find(Handle);
    if (!pSizeOfData || it == m_shaders.end())
        return D3DERR_INVALIDCALL;
    DWORD bytes = (DWORD)(it->second.tokens.size() * sizeof(DWORD));
    // Callers can ask for the size first by passing null data. For a declaration of 5 tokens that
    // gives 20; a buffer of 16 bytes then gets D3DERR_MOREDATA with 20 in *pSizeOfData, and
    // nothing is copied.
    if (!pData) {
        *pSizeOfData = bytes;
        return D3D_OK;
    }
    if (*pSizeOfData < bytes) {
        *pSizeOfData = bytes;
        return D3DERR_MOREDATA;
    }
    memcpy(pData, it->second.tokens.data(), bytes);
    *pSizeOfData = bytes;
    return D3D_OK;
}

HRESULT KorDevice8::GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) {
    (void)pData;
    if (!pSizeOfData || !m_shaders.count(Handle))
        return D3DERR_INVALIDCALL;
    *pSizeOfData = 0;  // declarations only: there is no function
    return D3D_OK;
}

// ---- pixel shaders: the device has none (version 0.0) ----

HRESULT KorDevice8::CreatePixelShader(CONST DWORD*, DWORD*) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::SetPixelShader(DWORD Handle) {
    if (Handle != 0)
        return D3DERR_INVALIDCALL;
    // Zero stands for no pixel shader and is the one value accepted. It is still marked when
    // recorded, so a block replays it like its other states.
    Target().pixelShader = 0;
    if (KorStateMask* m = TargetMask())
        m->pixelShader = true;
    return D3D_OK;
}

HRESULT KorDevice8::GetPixelShader(DWORD* pHandle) {
    if (!pHandle)
        return D3DERR_INVALIDCALL;
    *pHandle = m_state.pixelShader;
    return D3D_OK;
}

HRESULT KorDevice8::DeletePixelShader(DWORD) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::SetPixelShaderConstant(DWORD, CONST void*, DWORD) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::GetPixelShaderConstant(DWORD, void*, DWORD) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::GetPixelShaderFunction(DWORD, void*, DWORD*) {
    return D3DERR_INVALIDCALL;
}

// ---- state blocks ----

HRESULT KorDevice8::BeginStateBlock() {
    // Only one recording runs at a time: a second one would overwrite the sole pointer to the
    // first block and leak it.
    if (m_pRecording)
        return D3DERR_INVALIDCALL;
    m_pRecording = new KorStateBlock();
    // The block starts as a full copy of the device's state, so a recorded LightEnable finds the
    // device's lights in it. The mask, not these copied values, decides what ApplyBlock sends.
    m_pRecording->s = m_state;
    return D3D_OK;
}

HRESULT KorDevice8::EndStateBlock(DWORD* pToken) {
    if (!pToken || !m_pRecording)
        return D3DERR_INVALIDCALL;
    DWORD token = m_nextBlock++;
    // Ownership passes from the raw pointer to the map entry. Clearing m_pRecording afterwards
    // leaves the block with one owner and sends later calls to the device again. A null pToken is
    // refused above, which leaves the recording running.
    m_blocks[token].reset(m_pRecording);
    m_pRecording = nullptr;
    *pToken = token;
    return D3D_OK;
}

HRESULT KorDevice8::CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) {
    if (!pToken || m_pRecording || (Type != D3DSBT_ALL && Type != D3DSBT_PIXELSTATE && Type != D3DSBT_VERTEXSTATE))
        return D3DERR_INVALIDCALL;
    auto b = std::make_unique<KorStateBlock>();
    // The mask has to be filled before CaptureBlock runs, because that copies only the marked
    // fields.
    KorState_TypeMask(Type, m_state, &b->m);
    CaptureBlock(b.get());
    DWORD token = m_nextBlock++;
    m_blocks[token] = std::move(b);
    *pToken = token;
    return D3D_OK;
}

HRESULT KorDevice8::ApplyStateBlock(DWORD Token) {
    auto it = m_blocks.find(Token);
    if (it == m_blocks.end())
        return D3DERR_INVALIDCALL;
    // This is allowed during a recording, unlike capture and delete. The setters then write to
    // m_pRecording, which enters m_blocks only in EndStateBlock, so the block being read here does
    // not change under the loops.
    ApplyBlock(*it->second);
    return D3D_OK;
}

HRESULT KorDevice8::CaptureStateBlock(DWORD Token) {
    auto it = m_blocks.find(Token);
    if (it == m_blocks.end() || m_pRecording)
        return D3DERR_INVALIDCALL;
    // The mask stays as it is: a capture refreshes the values the block already covers and does
    // not widen it.
    CaptureBlock(it->second.get());
    return D3D_OK;
}

HRESULT KorDevice8::DeleteStateBlock(DWORD Token) {
    if (m_pRecording)
        return D3DERR_INVALIDCALL;
    return m_blocks.erase(Token) ? D3D_OK : D3DERR_INVALIDCALL;
}

void KorDevice8::CaptureBlock(KorStateBlock* b) {
    const KorStateMask& m = b->m;
    KorDeviceState& s = b->s;
    for (int i = 0; i < KOR_RS_COUNT; ++i)
        if (m.rs.test(i))
            s.rs[i] = m_state.rs[i];
    for (int i = 0; i < KOR_STAGES * KOR_TSS_COUNT; ++i)
        if (m.tss.test(i))
            s.tss[i / KOR_TSS_COUNT][i % KOR_TSS_COUNT] = m_state.tss[i / KOR_TSS_COUNT][i % KOR_TSS_COUNT];
    if (m.view)
        s.view = m_state.view;
    if (m.proj)
        s.proj = m_state.proj;
    for (int i = 0; i < KOR_STAGES; ++i)
        if (m.tex.test(i))
            s.tex[i] = m_state.tex[i];
    for (int i = 0; i < 256; ++i)
        if (m.world.test(i))
            s.world[i] = m_state.world[i];
    // A marked light that the device does not have keeps the block's earlier copy. Otherwise
    // parameters and enable flag are copied together, whatever the mask's bool says.
    for (const auto& e : m.lights) {
        auto dev = m_state.lights.find(e.first);
        if (dev != m_state.lights.end())
            s.lights[e.first] = dev->second;
    }
    if (m.material)
        s.material = m_state.material;
    if (m.viewport)
        s.viewport = m_state.viewport;
    for (int i = 0; i < KOR_CLIP_PLANES; ++i)
        if (m.clip.test(i))
            memcpy(s.clip[i], m_state.clip[i], sizeof(s.clip[i]));
    for (int i = 0; i < KOR_STAGES; ++i)
        if (m.textures.test(i))
            s.textures[i] = m_state.textures[i];
    for (int i = 0; i < KOR_STREAMS; ++i)
        if (m.streams.test(i))
            s.streams[i] = m_state.streams[i];
    if (m.indices) {
        s.indices = m_state.indices;
        s.baseVertex = m_state.baseVertex;
    }
    if (m.vertexShader)
        s.vertexShader = m_state.vertexShader;
    if (m.pixelShader)
        s.pixelShader = m_state.pixelShader;
}

void KorDevice8::ApplyBlock(const KorStateBlock& b) {
    // Through the setters, so that a block applied while another is recorded is recorded too.
    const KorStateMask& m = b.m;
    const KorDeviceState& s = b.s;
    // The setters' results are ignored throughout. One that refuses its value, such as
    // SetVertexShader with a handle deleted since the capture, leaves that piece of state as it
    // was, and the remaining pieces are still applied.
    for (int i = 0; i < KOR_RS_COUNT; ++i)
        if (m.rs.test(i))
            SetRenderState((D3DRENDERSTATETYPE)i, s.rs[i]);
    for (int i = 0; i < KOR_STAGES * KOR_TSS_COUNT; ++i)
        if (m.tss.test(i))
            SetTextureStageState(i / KOR_TSS_COUNT, (D3DTEXTURESTAGESTATETYPE)(i % KOR_TSS_COUNT),
                                 s.tss[i / KOR_TSS_COUNT][i % KOR_TSS_COUNT]);
    if (m.view)
        SetTransform(D3DTS_VIEW, &s.view);
    if (m.proj)
        SetTransform(D3DTS_PROJECTION, &s.proj);
    for (int i = 0; i < KOR_STAGES; ++i)
        if (m.tex.test(i))
            SetTransform((D3DTRANSFORMSTATETYPE)(D3DTS_TEXTURE0 + i), &s.tex[i]);
    for (int i = 0; i < 256; ++i)
        if (m.world.test(i))
            SetTransform(D3DTS_WORLDMATRIX(i), &s.world[i]);
    for (const auto& e : m.lights) {
        auto l = s.lights.find(e.first);
        if (l == s.lights.end())
            continue;
        // A block that recorded only LightEnable must not replace the parameters of a light the
        // device already has, so it sends just the flag.
        if (e.second)
            SetLight(e.first, &l->second.light);
        LightEnable(e.first, l->second.bEnabled);
    }
    if (m.material)
        SetMaterial(&s.material);
    if (m.viewport)
        SetViewport(&s.viewport);
    for (int i = 0; i < KOR_CLIP_PLANES; ++i)
        if (m.clip.test(i))
            SetClipPlane(i, s.clip[i]);
    for (int i = 0; i < KOR_STAGES; ++i)
        if (m.textures.test(i))
            SetTexture(i, s.textures[i].Get());
    for (int i = 0; i < KOR_STREAMS; ++i)
        if (m.streams.test(i))
            SetStreamSource(i, s.streams[i].vb.Get(), s.streams[i].stride);
    if (m.indices)
        SetIndices(s.indices.Get(), s.baseVertex);
    if (m.vertexShader)
        SetVertexShader(s.vertexShader);
    if (m.pixelShader)
        SetPixelShader(s.pixelShader);
}

// ---- palettes, validation, information ----

HRESULT KorDevice8::ValidateDevice(DWORD* pNumPasses) {
    if (!pNumPasses)
        return D3DERR_INVALIDCALL;
    // The walk ends at the first stage whose color operation is D3DTOP_DISABLE, which closes the
    // texture cascade, so later stages are not judged. With stages 0 and 1 active and stage 2
    // disabled, two are checked.
    for (int i = 0; i < KOR_STAGES && m_state.tss[i][D3DTSS_COLOROP] != D3DTOP_DISABLE; ++i) {
        DWORD c = m_state.tss[i][D3DTSS_COLOROP], a = m_state.tss[i][D3DTSS_ALPHAOP];
        // D3DTOP_DISABLE is the lowest operation and D3DTOP_LERP the highest, so the range test
        // rejects 0 and junk values. The two bump-map operations lie inside that range and are
        // refused by name. D3DTOP_DISABLE can still occur for alpha, but not for color, where it
        // has ended the loop.
        if (c < D3DTOP_DISABLE || c > D3DTOP_LERP || c == D3DTOP_BUMPENVMAP || c == D3DTOP_BUMPENVMAPLUMINANCE)
            return D3DERR_UNSUPPORTEDCOLOROPERATION;
        if (a < D3DTOP_DISABLE || a > D3DTOP_LERP || a == D3DTOP_BUMPENVMAP || a == D3DTOP_BUMPENVMAPLUMINANCE)
            return D3DERR_UNSUPPORTEDALPHAOPERATION;
    }
    *pNumPasses = 1;
    return D3D_OK;
}

HRESULT KorDevice8::GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) {
    (void)DevInfoID, (void)pDevInfoStruct, (void)DevInfoStructSize;
    return S_FALSE;  // no query is supported
}

HRESULT KorDevice8::SetPaletteEntries(UINT PaletteNumber, CONST PALETTEENTRY* pEntries) {
    if (!pEntries || PaletteNumber > 0xFFFF)
        return D3DERR_INVALIDCALL;
    // pEntries must hold a full palette of 256 entries. The stored vector is therefore always 256
    // long, which GetPaletteEntries relies on. Palettes go straight to the device even while a
    // block is recorded.
    m_palettes[PaletteNumber].assign(pEntries, pEntries + 256);
    return D3D_OK;
}

HRESULT KorDevice8::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) {
    auto it = m_palettes.find(PaletteNumber);
    if (!pEntries || it == m_palettes.end())
        return D3DERR_INVALIDCALL;
    // This writes 256 entries of 4 bytes, 1024 bytes in all, so the caller's array must have room
    // for them.
    memcpy(pEntries, it->second.data(), 256 * sizeof(PALETTEENTRY));
    return D3D_OK;
}

HRESULT KorDevice8::SetCurrentTexturePalette(UINT PaletteNumber) {
    // A palette has to be filled through SetPaletteEntries before it can be made current.
    if (!m_palettes.count(PaletteNumber))
        return D3DERR_INVALIDCALL;
    m_currentPalette = PaletteNumber;
    return D3D_OK;
}

HRESULT KorDevice8::GetCurrentTexturePalette(UINT* PaletteNumber) {
    if (!PaletteNumber)
        return D3DERR_INVALIDCALL;
    *PaletteNumber = m_currentPalette;
    return D3D_OK;
}

// ---- patches: the device draws none ----

HRESULT KorDevice8::DrawRectPatch(UINT, CONST float*, CONST D3DRECTPATCH_INFO*) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::DrawTriPatch(UINT, CONST float*, CONST D3DTRIPATCH_INFO*) {
    return D3DERR_INVALIDCALL;
}

HRESULT KorDevice8::DeletePatch(UINT) {
    return D3DERR_INVALIDCALL;
}
