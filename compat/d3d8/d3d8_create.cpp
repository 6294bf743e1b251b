// The device's resource calls: textures, buffers, surfaces, copies between them
// and the render target.
#include "compat/d3d8/d3d8_device.h"

#include <new>

namespace {

// Shared by the texture and buffer calls, so a pool value outside these three fails before any
// object is made.
bool ValidPool(D3DPOOL pool) {
    return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED || pool == D3DPOOL_SYSTEMMEM;
}

// Counts the levels from the full size down to 1 by halving the longer side: 256 by 64 gives 9,
// and 100 by 20 gives 7 (100, 50, 25, 12, 6, 3, 1).
UINT FullChain(UINT w, UINT h) {
    UINT n = 1;
    for (UINT s = w > h ? w : h; s > 1; s >>= 1)
        ++n;
    return n;
}

// Buffers above this are refused rather than attempted (256 MiB, a hundred times the
// largest the game makes).
const UINT kMaxBufferBytes = 1u << 28;

}  // namespace

// The output pointer is nulled before the other checks, so every failure after that leaves the
// caller with null and not with a stale pointer. The other create calls here keep the same rule.
HRESULT KorDevice8::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                  D3DPOOL Pool, IDirect3DTexture8** ppTexture) {
    if (!ppTexture)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    // A null entry means the format is not one offered for colour, and it is refused together with
    // the size limits taken from the caps.
    const KorFormatInfo* fi = KorFormat_Color(Format);
    D3DCAPS8 caps;
    KorCaps_Fill(&caps);
    if (!fi || !ValidPool(Pool) || Width == 0 || Height == 0 || Width > caps.MaxTextureWidth ||
        Height > caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // Render-target and depth textures are not offered; dynamic ones cannot be managed.
    if ((Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) ||
        ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    // Zero levels asks for the whole chain. Asking for more than the chain holds is an error, not
    // clamped: 8 levels for a 64 by 64 texture fails, since 7 is the most.
    UINT full = FullChain(Width, Height);
    if (Levels == 0)
        Levels = full;
    if (Levels > full)
        return D3DERR_INVALIDCALL;
    // Callers of this interface expect an HRESULT, so running out of memory is turned into one
    // here. The throw comes before the assignment, which leaves the output null.
    try {
        *ppTexture = new KorTexture8(this, Width, Height, Levels, Usage, fi, Pool);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT KorDevice8::CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                        IDirect3DVolumeTexture8** pp) {
    if (pp)
        *pp = nullptr;
    return D3DERR_INVALIDCALL;  // the caps offer no volume textures
}

HRESULT KorDevice8::CreateCubeTexture(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture8** pp) {
    if (pp)
        *pp = nullptr;
    return D3DERR_INVALIDCALL;  // the caps offer no cube textures
}

HRESULT KorDevice8::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                       IDirect3DVertexBuffer8** ppVertexBuffer) {
    if (!ppVertexBuffer)
        return D3DERR_INVALIDCALL;
    *ppVertexBuffer = nullptr;
    // Managed buffers cannot be dynamic, the same rule as for textures.
    if (Length == 0 || Length > kMaxBufferBytes || !ValidPool(Pool) ||
        ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    // A zero FVF means the vertex layout is not described, so no size can be checked. Otherwise at
    // least one whole vertex must fit: with a 32-byte vertex, a length of 31 fails, while 40
    // passes because whole multiples are not demanded.
    if (FVF) {
        UINT size = KorFvf_Size(FVF);
        if (size == 0 || Length < size)
            return D3DERR_INVALIDCALL;
    }
    try {
        *ppVertexBuffer = new KorVertexBuffer8(this, Length, Usage, FVF, Pool);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT KorDevice8::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DIndexBuffer8** ppIndexBuffer) {
    if (!ppIndexBuffer)
        return D3DERR_INVALIDCALL;
    *ppIndexBuffer = nullptr;
    // An index is 16 or 32 bits wide and nothing else; the length limits and pool rules match
    // those of vertex buffers.
    if ((Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32) || Length == 0 || Length > kMaxBufferBytes ||
        !ValidPool(Pool) || ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    try {
        *ppIndexBuffer = new KorIndexBuffer8(this, Length, Usage, Format, Pool);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT KorDevice8::CreateRenderTarget(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, BOOL, IDirect3DSurface8** pp) {
    if (pp)
        *pp = nullptr;
    return D3DERR_INVALIDCALL;  // drawing goes to the back buffer only
}

HRESULT KorDevice8::CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, IDirect3DSurface8** pp) {
    if (pp)
        *pp = nullptr;
    return D3DERR_INVALIDCALL;  // the automatic depth buffer is the only one
}

// Takes no pool or usage, and its size limit is a fixed 16384 instead of the texture limits in the
// caps.
HRESULT KorDevice8::CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format, IDirect3DSurface8** ppSurface) {
    if (!ppSurface)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    const KorFormatInfo* fi = KorFormat_Color(Format);
    if (!fi || Width == 0 || Height == 0 || Width > 16384 || Height > 16384)
        return D3DERR_INVALIDCALL;
    try {
        *ppSurface = new KorSurface8(this, Width, Height, fi);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

// Copies pixels without scaling, leaving the format and bounds checks of each rectangle to CopyTo.
HRESULT KorDevice8::CopyRects(IDirect3DSurface8* pSourceSurface, CONST RECT* pSourceRectsArray, UINT cRects,
                              IDirect3DSurface8* pDestinationSurface, CONST POINT* pDestPointsArray) {
    KorSurface8* src = static_cast<KorSurface8*>(pSourceSurface);
    KorSurface8* dst = static_cast<KorSurface8*>(pDestinationSurface);
    // A surface cannot be copied onto itself, and a rectangle array with a count of 0 is an error,
    // not an empty success.
    if (!src || !dst || src == dst || (pSourceRectsArray && cRects == 0))
        return D3DERR_INVALIDCALL;
    // With no rectangles the whole source is copied once, to the first point given or to (0, 0);
    // cRects is not looked at.
    if (!pSourceRectsArray) {
        RECT all = {0, 0, (LONG)src->Width(), (LONG)src->Height()};
        LONG x = pDestPointsArray ? pDestPointsArray[0].x : 0, y = pDestPointsArray ? pDestPointsArray[0].y : 0;
        return src->CopyTo(all, dst, x, y);
    }
    for (UINT i = 0; i < cRects; ++i) {
        const RECT& r = pSourceRectsArray[i];
        // Without points each rectangle lands at its own source position: one starting at (16, 8)
        // goes to (16, 8).
        LONG x = pDestPointsArray ? pDestPointsArray[i].x : r.left, y = pDestPointsArray ? pDestPointsArray[i].y : r.top;
        // The first failure ends the call, and rectangles copied before it stay copied.
        HRESULT hr = src->CopyTo(r, dst, x, y);
        if (FAILED(hr))
            return hr;
    }
    return D3D_OK;
}

HRESULT KorDevice8::UpdateTexture(IDirect3DBaseTexture8* pSourceTexture, IDirect3DBaseTexture8* pDestinationTexture) {
    // Both types are checked before the casts below, because a static_cast from the base interface
    // is valid only for a real two-dimensional texture.
    if (!pSourceTexture || !pDestinationTexture || pSourceTexture->GetType() != D3DRTYPE_TEXTURE ||
        pDestinationTexture->GetType() != D3DRTYPE_TEXTURE)
        return D3DERR_INVALIDCALL;
    KorTexture8* s = static_cast<KorTexture8*>(static_cast<IDirect3DTexture8*>(pSourceTexture));
    KorTexture8* d = static_cast<KorTexture8*>(static_cast<IDirect3DTexture8*>(pDestinationTexture));
    // From system memory into the default pool, of one format, with matching level sizes.
    if (s->Pool() != D3DPOOL_SYSTEMMEM || d->Pool() != D3DPOOL_DEFAULT || s->Format() != d->Format())
        return D3DERR_INVALIDCALL;
    std::vector<KorTexLevel>& sl = s->Levels();
    std::vector<KorTexLevel>& dl = d->Levels();
    // Comparing the top level is enough, since smaller levels are halved from it. The source may
    // have more levels than the destination, and the extra ones are ignored.
    if (sl.size() < dl.size() || sl[0].width != dl[0].width || sl[0].height != dl[0].height)
        return D3DERR_INVALIDCALL;
    // Only the memory copy of each level changes and no GL call is made; the dirty flag marks the
    // level's bits as new.
    for (size_t i = 0; i < dl.size(); ++i) {
        dl[i].bits = sl[i].bits;
        dl[i].bDirty = true;
    }
    return D3D_OK;
}

// A null target keeps the back buffer, the only one there is, but a null depth surface detaches
// depth. A caller changing just the target must therefore pass the depth surface again to keep it.
HRESULT KorDevice8::SetRenderTarget(IDirect3DSurface8* pRenderTarget, IDirect3DSurface8* pNewZStencil) {
    if (pRenderTarget && pRenderTarget != m_pBackBuffer)
        return D3DERR_INVALIDCALL;
    if (pNewZStencil && (pNewZStencil != m_pDepthSurface || !m_pp.EnableAutoDepthStencil))
        return D3DERR_INVALIDCALL;
    MakeCurrent();
    // Without a depth surface the draws neither test nor write depth.
    m_bDepthAttached = pNewZStencil != nullptr;
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Renderbuffer 0 detaches, so the same calls serve for attaching and detaching. The stencil
    // shares the depth renderbuffer and has to follow it.
    GLuint rb = m_bDepthAttached ? m_depthRb : 0;
    g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    if (m_pp.AutoDepthStencilFormat == D3DFMT_D24S8 && m_pp.EnableAutoDepthStencil)
        g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    return D3D_OK;
}

HRESULT KorDevice8::GetRenderTarget(IDirect3DSurface8** ppRenderTarget) {
    if (!ppRenderTarget)
        return D3DERR_INVALIDCALL;
    // The caller owns this reference and must release it before Reset, which refuses to run while
    // the back buffer is held.
    m_pBackBuffer->AddRef();
    *ppRenderTarget = m_pBackBuffer;
    return D3D_OK;
}

HRESULT KorDevice8::GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) {
    if (!ppZStencilSurface)
        return D3DERR_INVALIDCALL;
    *ppZStencilSurface = nullptr;
    // Depends on the current attachment as well as the creation flag: after SetRenderTarget with a
    // null depth surface this reports not found.
    if (!m_pp.EnableAutoDepthStencil || !m_bDepthAttached)
        return D3DERR_NOTFOUND;
    m_pDepthSurface->AddRef();
    *ppZStencilSurface = m_pDepthSurface;
    return D3D_OK;
}
