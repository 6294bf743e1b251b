// The device's life: context and back buffer, loss and Reset, Present, Clear and
// scenes, and the calls that only report.
#include "compat/d3d8/d3d8_device.h"

#include <algorithm>
#include <cstring>

namespace {

// The offscreen and dummy drivers have no real window focus, and a null name means that video is
// not initialised. In these cases the device does not watch focus, or it could count as lost from
// the start.
bool IsFixedDisplayDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0;
}

// X8R8G8B8 is kept in four bytes, as renderers handle best; its alpha stays 1.0 (cleared
// so, never written) so that blends reading the destination alpha see what Direct3D gives.
GLenum ColorStorage(D3DFORMAT f) {
    switch (f) {
    case D3DFMT_R5G6B5: return GL_RGB565;
    case D3DFMT_X1R5G5B5: return GL_RGB5;
    default: return GL_RGBA8;
    }
}

GLenum DepthStorage(D3DFORMAT f) {
    switch (f) {
    case D3DFMT_D16: return GL_DEPTH_COMPONENT16;
    case D3DFMT_D24X8: return GL_DEPTH_COMPONENT24;
    default: return GL_DEPTH24_STENCIL8;
    }
}

}  // namespace

// Exported under a plain C name, so a test can look it up and put the device into the lost state
// without a real focus change.
extern "C" __attribute__((visibility("default"))) void KorD3D8_TestForceLost(IDirect3DDevice8* device,
                                                                             BOOL canReset) {
    if (device)
        static_cast<KorDevice8*>(device)->ForceLost(canReset != FALSE);
}

// Only records the parameters and takes a reference on the parent object. Everything that can fail
// is left to Init, which can return an error.
KorDevice8::KorDevice8(KorD3D8* d3d, SDL_Window* window, HWND hFocus, DWORD behavior)
    : m_pD3D(d3d), m_pWindow(window) {
    m_pD3D->AddRef();
    m_create.AdapterOrdinal = 0;
    m_create.DeviceType = D3DDEVTYPE_HAL;
    m_create.hFocusWindow = hFocus;
    m_create.BehaviorFlags = behavior;
    memset(&m_pp, 0, sizeof(m_pp));
    // A straight ramp from 8 to 16 bits: 0 stays 0, 128 gives 32896 and 255 gives 65535.
    for (int i = 0; i < 256; ++i)
        m_gamma.red[i] = m_gamma.green[i] = m_gamma.blue[i] = (WORD)(i * 257);
    m_bWatchFocus = !IsFixedDisplayDriver();
}

// Must run once before any other use of the device, since it makes the context, the GL entry
// points and the two surfaces that other methods use unchecked.
HRESULT KorDevice8::Init(D3DPRESENT_PARAMETERS* pp) {
    // SDL reads these attributes when the context is created, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    m_context = SDL_GL_CreateContext(m_pWindow);
    if (!m_context)
        return D3DERR_NOTAVAILABLE;
    // The context has to be current before the entry points are loaded, and everything after that
    // draws through g_Gl.
    SDL_GL_MakeCurrent(m_pWindow, m_context);
    if (!KorGl_Load())
        return D3DERR_NOTAVAILABLE;
    // These two objects stand for the buffers and live as long as the device. The GL storage
    // behind them is made in MakeBackBuffer and replaced on each Reset.
    m_pBackBuffer = new KorSurface8(this, KorSurface8::KIND_BACKBUFFER);
    m_pDepthSurface = new KorSurface8(this, KorSurface8::KIND_DEPTH);
    return ApplyPresentParameters(pp, true);
}

KorDevice8::~KorDevice8() {
    // The order matters: releasing resources can delete GL objects, which needs a current context.
    // So blocks, bindings and buffers go first, then the context, and the reference on the parent
    // last.
    MakeCurrent();
    delete m_pRecording;
    m_blocks.clear();
    KorState_Defaults(&m_state, false, false, 1, 1);  // gives back every bound resource
    m_pipeline.Clear();
    FreeBackBuffer();
    delete m_pBackBuffer;
    delete m_pDepthSurface;
    if (m_context) {
        SDL_GL_MakeCurrent(m_pWindow, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    m_pD3D->Release();
}

// Called before GL work because another context may have been made current meanwhile; it skips the
// switch when this one already is.
void KorDevice8::MakeCurrent() {
    if (m_context && SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_pWindow, m_context);
}

// Resources report their own birth and death here. The count of default-pool ones decides whether
// Reset may go on, and the managed list is what ResourceManagerDiscardBytes evicts.
void KorDevice8::ResourceCreated(KorResourceCore* r) {
    if (r->Pool() == D3DPOOL_DEFAULT)
        ++m_nDefaultResources;
    if (r->Pool() == D3DPOOL_MANAGED)
        m_managed.push_back(r);
}

void KorDevice8::ResourceDestroyed(KorResourceCore* r) {
    if (r->Pool() == D3DPOOL_DEFAULT && m_nDefaultResources)
        --m_nDefaultResources;
    if (r->Pool() == D3DPOOL_MANAGED)
        m_managed.erase(std::remove(m_managed.begin(), m_managed.end(), r), m_managed.end());
}

// In mixed mode the render state decides and can change between draws; a pure hardware device
// answers false whatever that state says.
bool KorDevice8::SoftwareProcessing() const {
    DWORD b = m_create.BehaviorFlags;
    return (b & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ||
           ((b & D3DCREATE_MIXED_VERTEXPROCESSING) && m_state.rs[D3DRS_SOFTWAREVERTEXPROCESSING]);
}

// ---- IUnknown ----

HRESULT KorDevice8::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (IsEqualGUID(riid, IID_IDirect3DDevice8) || IsEqualGUID(riid, kIidUnknown)) {
        *ppv = static_cast<IDirect3DDevice8*>(this);
        // A successful query hands out a new reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG KorDevice8::AddRef() {
    return ++m_nRef;
}

ULONG KorDevice8::Release() {
    if (m_nRef == 0)
        return 0;
    // The count is kept in a local because the object is gone after the delete.
    ULONG n = --m_nRef;
    if (n == 0)
        delete this;
    return n;
}

// ---- back buffer ----

void KorDevice8::FreeBackBuffer() {
    // A name of 0 means not made. All names are zeroed at the end, so the method can run again or
    // after a partly failed MakeBackBuffer without deleting twice.
    GLuint fbos[] = {m_fbo, m_resolveFbo, m_blitFbo};
    GLuint rbs[] = {m_colorRb, m_depthRb, m_resolveRb};
    for (GLuint f : fbos)
        if (f)
            g_Gl.DeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r)
            g_Gl.DeleteRenderbuffers(1, &r);
    if (m_blitTex)
        g_Gl.DeleteTextures(1, &m_blitTex);
    m_fbo = m_resolveFbo = m_blitFbo = m_colorRb = m_depthRb = m_resolveRb = m_blitTex = 0;
    // The record of GL state may refer to objects just deleted, so it must be set again before the
    // next draw.
    m_gl.bValid = false;
}

// Builds the offscreen framebuffer that all drawing goes to, from m_pp. On failure it leaves what
// it has made for the next FreeBackBuffer; on success m_fbo stays bound.
HRESULT KorDevice8::MakeBackBuffer() {
    FreeBackBuffer();
    const GLsizei w = (GLsizei)m_pp.BackBufferWidth, h = (GLsizei)m_pp.BackBufferHeight;
    GLint maxSamples = 0;
    if (m_pp.MultiSampleType != D3DMULTISAMPLE_NONE)
        g_Gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The enumeration's value is the sample count, lowered to what GL offers: asking for 8 where 4
    // is the most gives 4. NONE gives 0, which selects plain storage below.
    m_samples = (UINT)std::min<GLint>((GLint)m_pp.MultiSampleType, maxSamples);
    // Colour and depth share this helper because a framebuffer is complete only when its
    // attachments have the same number of samples.
    auto storage = [&](GLuint rb, GLenum format) {
        g_Gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
        if (m_samples)
            g_Gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, (GLsizei)m_samples, format, w, h);
        else
            g_Gl.RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    };
    g_Gl.GenFramebuffers(1, &m_fbo);
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    g_Gl.GenRenderbuffers(1, &m_colorRb);
    storage(m_colorRb, ColorStorage(m_pp.BackBufferFormat));
    g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRb);
    // Checked before depth is attached, so a failure here can only come from the colour format.
    if (g_Gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // 16-bit colour is not renderable everywhere; 8 bits a channel always is.
        storage(m_colorRb, GL_RGBA8);
    }
    if (m_pp.EnableAutoDepthStencil) {
        g_Gl.GenRenderbuffers(1, &m_depthRb);
        storage(m_depthRb, DepthStorage(m_pp.AutoDepthStencilFormat));
        g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
        // One renderbuffer holds both depth and stencil, so it is attached at both points.
        if (m_pp.AutoDepthStencilFormat == D3DFMT_D24S8)
            g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    }
    m_bDepthAttached = m_pp.EnableAutoDepthStencil != FALSE;
    if (g_Gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return D3DERR_OUTOFVIDEOMEMORY;
    // A multisampled buffer cannot be read or scaled directly. Present and ReadBackBuffer first
    // copy it into this single-sample one.
    if (m_samples) {
        g_Gl.GenFramebuffers(1, &m_resolveFbo);
        g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        g_Gl.GenRenderbuffers(1, &m_resolveRb);
        g_Gl.BindRenderbuffer(GL_RENDERBUFFER, m_resolveRb);
        g_Gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        g_Gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveRb);
        if (g_Gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return D3DERR_OUTOFVIDEOMEMORY;
    }
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // A new back buffer starts black, as a new Direct3D back buffer shows nothing else.
    g_Gl.Disable(GL_SCISSOR_TEST);
    // glClear obeys the write masks and the scissor, so these are opened first or part of the new
    // buffer would keep undefined contents.
    g_Gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g_Gl.DepthMask(GL_TRUE);
    // Only a format with real alpha starts at 0; for the others alpha has to read as 1.
    g_Gl.ClearColor(0, 0, 0, m_pp.BackBufferFormat == D3DFMT_A8R8G8B8 ? 0.0f : 1.0f);
    g_Gl.ClearDepth(1.0);
    g_Gl.ClearStencil(0);
    g_Gl.Clear(GL_COLOR_BUFFER_BIT | (m_depthRb ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    m_gl.bValid = false;
    return D3D_OK;
}

// Shared by Init and Reset. It validates a copy and changes the device only after all the checks,
// so a refused request leaves buffers and window as they were. The caller's structure is written
// back on success alone, with the defaults filled in.
HRESULT KorDevice8::ApplyPresentParameters(D3DPRESENT_PARAMETERS* pp, bool bCreating) {
    if (!pp)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *pp;
    // A count of 0 asks for one back buffer.
    if (p.BackBufferCount == 0)
        p.BackBufferCount = 1;
    if (p.BackBufferCount > D3DPRESENT_BACK_BUFFERS_MAX)
        return D3DERR_INVALIDCALL;
    if (p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY_VSYNC)
        return D3DERR_INVALIDCALL;
    if ((p.SwapEffect == D3DSWAPEFFECT_COPY || p.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC) && p.BackBufferCount != 1)
        return D3DERR_INVALIDCALL;
    // Multisampling needs the discard effect and a back buffer that is not lockable;
    // WriteBackBuffer relies on the latter.
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE &&
        (!KorCaps_MultiSample(p.MultiSampleType) || p.SwapEffect != D3DSWAPEFFECT_DISCARD ||
         (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)))
        return D3DERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil && !KorFormat_IsDepth(p.AutoDepthStencilFormat))
        return D3DERR_INVALIDCALL;
    // Zero sizes in a window mean the drawable's size, at least 1: 0 by 0 in an 800 by 600 window
    // gives 800 by 600.
    if (p.Windowed) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_pWindow, &w, &h);
        if (p.BackBufferWidth == 0)
            p.BackBufferWidth = (UINT)std::max(w, 1);
        if (p.BackBufferHeight == 0)
            p.BackBufferHeight = (UINT)std::max(h, 1);
        if (p.BackBufferFormat == D3DFMT_UNKNOWN)
            p.BackBufferFormat = m_pD3D->Desktop().Format;
        if (p.FullScreen_RefreshRateInHz != 0)
            return D3DERR_INVALIDCALL;
    } else {
        // Full screen must match a listed mode exactly in size. A refresh rate of 0 matches any,
        // and a back buffer with alpha is accepted on a mode without it, since a display shows no
        // alpha.
        bool bMode = std::any_of(m_pD3D->Modes().begin(), m_pD3D->Modes().end(), [&](const D3DDISPLAYMODE& m) {
            return m.Width == p.BackBufferWidth && m.Height == p.BackBufferHeight &&
                   (m.Format == p.BackBufferFormat ||
                    (m.Format == D3DFMT_X8R8G8B8 && p.BackBufferFormat == D3DFMT_A8R8G8B8)) &&
                   (p.FullScreen_RefreshRateInHz == 0 || m.RefreshRate == p.FullScreen_RefreshRateInHz);
        });
        if (!bMode)
            return D3DERR_INVALIDCALL;
    }
    if (!KorFormat_IsBackBuffer(p.BackBufferFormat) || p.BackBufferWidth > 16384 || p.BackBufferHeight > 16384)
        return D3DERR_INVALIDCALL;

    MakeCurrent();
    // Kept so that a failed Reset can build the earlier buffers again. While creating there is
    // nothing to go back to.
    D3DPRESENT_PARAMETERS old = m_pp;
    m_pp = p;
    HRESULT hr = MakeBackBuffer();
    if (FAILED(hr)) {
        if (!bCreating) {
            m_pp = old;
            MakeBackBuffer();
        }
        return hr;
    }
    if (p.Windowed) {
        SDL_SetWindowFullscreen(m_pWindow, 0);
    } else {
        // The mode is set before switching, because SDL uses the stored mode when the window
        // enters full screen.
        SDL_DisplayMode dm = {};
        dm.w = (int)p.BackBufferWidth;
        dm.h = (int)p.BackBufferHeight;
        dm.refresh_rate = (int)p.FullScreen_RefreshRateInHz;
        SDL_SetWindowDisplayMode(m_pWindow, &dm);
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN);
    }
    // A window synchronises with the display only with COPY_VSYNC; full screen by its interval.
    bool bVsync = p.Windowed ? p.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC
                             : p.FullScreen_PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
    SDL_GL_SetSwapInterval(bVsync ? 1 : 0);

    // Every state, binding and transform is lost here, so the application must set them again
    // after a Reset.
    bool bSoftware = (m_create.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    KorState_Defaults(&m_state, p.EnableAutoDepthStencil != FALSE, bSoftware, p.BackBufferWidth,
                      p.BackBufferHeight);
    // The state was rewritten directly and not through the setters, so everything derived from it
    // is marked stale by hand.
    m_pipeline.BumpAll();
    m_pipeline.m_bKeyDirty = true;
    m_gl.bValid = false;
    *pp = p;
    return D3D_OK;
}

// ---- loss and Reset ----

void KorDevice8::UpdateLost() {
    // Only a full-screen device on a driver with real focus is lost this way. Losing focus leads
    // to LOST_LOST and regaining it to LOST_NOTRESET; only a successful Reset leads back to
    // LOST_NONE.
    if (!m_bWatchFocus || m_pp.Windowed)
        return;
    Uint32 flags = SDL_GetWindowFlags(m_pWindow);
    bool bAway = (flags & SDL_WINDOW_MINIMIZED) || !(flags & SDL_WINDOW_INPUT_FOCUS);
    if (bAway)
        m_lost = LOST_LOST;
    else if (m_lost == LOST_LOST)
        m_lost = LOST_NOTRESET;
}

HRESULT KorDevice8::TestCooperativeLevel() {
    // Refreshed here so that an application polling this call sees the focus come back and learns
    // that it may Reset.
    UpdateLost();
    switch (m_lost) {
    case LOST_LOST: return D3DERR_DEVICELOST;
    case LOST_NOTRESET: return D3DERR_DEVICENOTRESET;
    default: return D3D_OK;
    }
}

HRESULT KorDevice8::Reset(D3DPRESENT_PARAMETERS* pp) {
    if (!pp)
        return D3DERR_INVALIDCALL;
    UpdateLost();
    // While the window is still away a Reset cannot work, and the state is left untouched.
    if (m_lost == LOST_LOST)
        return D3DERR_DEVICELOST;
    MakeCurrent();
    delete m_pRecording;
    m_pRecording = nullptr;
    // The state goes back to its defaults first, which lets go of every bound resource;
    // then nothing of the default pool may be left, nor a held back or depth buffer.
    KorState_Defaults(&m_state, m_pp.EnableAutoDepthStencil != FALSE, false, m_pp.BackBufferWidth,
                      m_pp.BackBufferHeight);
    // One vertex buffer of the default pool left alive is enough to refuse. The device state has
    // already gone back to its defaults by then, so a failed Reset still costs the caller its
    // settings.
    if (m_nDefaultResources > 0 || m_pBackBuffer->OwnRefs() > 0 || m_pDepthSurface->OwnRefs() > 0) {
        m_lost = LOST_NOTRESET;
        return D3DERR_INVALIDCALL;
    }
    HRESULT hr = ApplyPresentParameters(pp, false);
    if (FAILED(hr)) {
        // Keeps Present refusing until a later Reset succeeds.
        m_lost = LOST_NOTRESET;
        return hr;
    }
    m_bInScene = false;
    m_lost = LOST_NONE;
    return D3D_OK;
}

// ---- frames ----

HRESULT KorDevice8::BeginScene() {
    // Scenes do not nest: a second begin without an end is an error and changes nothing.
    if (m_bInScene)
        return D3DERR_INVALIDCALL;
    m_bInScene = true;
    return D3D_OK;
}

HRESULT KorDevice8::EndScene() {
    if (!m_bInScene)
        return D3DERR_INVALIDCALL;
    m_bInScene = false;
    MakeCurrent();
    g_Gl.Flush();
    return D3D_OK;
}

HRESULT KorDevice8::Clear(DWORD Count, CONST D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
    if ((Count && !pRects) || !(Flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
        return D3DERR_INVALIDCALL;
    // Asking to clear depth or stencil that is not attached fails the whole call before anything
    // is cleared, colour included.
    const bool bDepth = m_pp.EnableAutoDepthStencil && m_bDepthAttached;
    if ((Flags & D3DCLEAR_ZBUFFER) && !bDepth)
        return D3DERR_INVALIDCALL;
    if ((Flags & D3DCLEAR_STENCIL) && !(bDepth && m_pp.AutoDepthStencilFormat == D3DFMT_D24S8))
        return D3DERR_INVALIDCALL;
    MakeCurrent();
    GLbitfield bits = 0;
    if (Flags & D3DCLEAR_TARGET) {
        bits |= GL_COLOR_BUFFER_BIT;
        // The colour is packed as ARGB: 0x00FF8000 gives red 1.0, green 128 / 255 and blue 0. Its
        // alpha counts only when the back buffer has alpha.
        g_Gl.ClearColor(((Color >> 16) & 255) / 255.0f, ((Color >> 8) & 255) / 255.0f, (Color & 255) / 255.0f,
                        m_pp.BackBufferFormat == D3DFMT_A8R8G8B8 ? (Color >> 24) / 255.0f : 1.0f);
        // GL applies the write masks to clears while Direct3D does not, so each buffer being
        // cleared has its mask opened first.
        g_Gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (Flags & D3DCLEAR_ZBUFFER) {
        bits |= GL_DEPTH_BUFFER_BIT;
        g_Gl.ClearDepth(std::min(std::max(Z, 0.0f), 1.0f));
        g_Gl.DepthMask(GL_TRUE);
    }
    if (Flags & D3DCLEAR_STENCIL) {
        bits |= GL_STENCIL_BUFFER_BIT;
        g_Gl.ClearStencil((GLint)(Stencil & 0xFF));
        g_Gl.StencilMask(0xFF);
    }
    // Direct3D clears the viewport, cut by each rectangle given.
    const D3DVIEWPORT8& vp = m_state.viewport;
    const LONG vx0 = (LONG)vp.X, vy0 = (LONG)vp.Y, vx1 = (LONG)(vp.X + vp.Width), vy1 = (LONG)(vp.Y + vp.Height);
    g_Gl.Enable(GL_SCISSOR_TEST);
    // Without rectangles one pass covers the viewport.
    DWORD n = Count ? Count : 1;
    for (DWORD i = 0; i < n; ++i) {
        LONG x0 = vx0, y0 = vy0, x1 = vx1, y1 = vy1;
        if (Count) {
            x0 = std::max(x0, pRects[i].x1), y0 = std::max(y0, pRects[i].y1);
            x1 = std::min(x1, pRects[i].x2), y1 = std::min(y1, pRects[i].y2);
        }
        // With a viewport 640 wide, a rectangle from 600 to 700 is cut to 600..640, and one
        // starting at 640 is skipped. GL rejects a negative scissor size, which would leave the
        // previous rectangle in force.
        if (x0 >= x1 || y0 >= y1)
            continue;
        g_Gl.Scissor(x0, y0, x1 - x0, y1 - y0);
        g_Gl.Clear(bits);
    }
    // The masks, scissor and clear values were changed behind the recorded GL state, so it must be
    // sent again before the next draw.
    m_gl.bValid = false;
    return D3D_OK;
}

HRESULT KorDevice8::Present(CONST RECT* pSourceRect, CONST RECT* pDestRect, HWND hDestWindowOverride,
                            CONST RGNDATA* pDirtyRegion) {
    (void)hDestWindowOverride, (void)pDirtyRegion;
    // A lost device shows nothing and reports it, which is how an application's frame loop learns
    // of the loss.
    UpdateLost();
    if (m_lost != LOST_NONE)
        return D3DERR_DEVICELOST;
    MakeCurrent();
    GLuint src = m_fbo;
    const GLint bw = (GLint)m_pp.BackBufferWidth, bh = (GLint)m_pp.BackBufferHeight;
    // The scissor also cuts blits, so one left over from a clear would trim the picture.
    g_Gl.Disable(GL_SCISSOR_TEST);
    if (m_samples) {
        g_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        g_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        g_Gl.BlitFramebuffer(0, 0, bw, bh, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = m_resolveFbo;
    }
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &ww, &wh);
    // Null rectangles mean the whole back buffer and the whole window, so a window of another size
    // gets a stretched picture.
    RECT s = pSourceRect ? *pSourceRect : RECT{0, 0, bw, bh};
    RECT d = pDestRect ? *pDestRect : RECT{0, 0, ww, wh};
    g_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, src);
    g_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size the nearest filter copies pixels exactly; linear is only for stretching. The
    // destination is flipped: in a window 600 high, top 0 and bottom 600 become 600 and 0.
    bool bSame = s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
    // Row 0 of the back buffer is the top; row 0 of the window is its bottom.
    g_Gl.BlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, wh - d.top, d.right, wh - d.bottom,
                         GL_COLOR_BUFFER_BIT, bSame ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(m_pWindow);
    // Drawing code expects the offscreen framebuffer to be bound, not the window.
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    m_gl.bValid = false;
    return D3D_OK;
}

// Copies a rectangle of the back buffer into dst in the back buffer's own format, top row first,
// pitch bytes apart. The rectangle must not be empty and must lie inside the buffer.
void KorDevice8::ReadBackBuffer(const RECT& r, BYTE* dst, UINT pitch) {
    MakeCurrent();
    const GLint bw = (GLint)m_pp.BackBufferWidth, bh = (GLint)m_pp.BackBufferHeight;
    GLuint src = m_fbo;
    if (m_samples) {
        g_Gl.Disable(GL_SCISSOR_TEST);
        g_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        g_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        g_Gl.BlitFramebuffer(0, 0, bw, bh, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = m_resolveFbo;
        m_gl.bValid = false;
    }
    g_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, src);
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    const KorFormatInfo* fi = KorFormat_Color(m_pp.BackBufferFormat);
    // Pixels are read as four bytes whatever the format and converted one by one, which avoids
    // depending on GL's 16-bit layouts.
    std::vector<BYTE> rgba((size_t)w * h * 4);
    g_Gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g_Gl.ReadPixels(r.left, r.top, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rgba.data());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const BYTE* p = &rgba[((size_t)y * w + x) * 4];
            // Bytes arrive as blue, green, red, alpha: 10 20 30 FF in hexadecimal becomes
            // 0xFF302010.
            DWORD argb = (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
            KorFormat_Write(fi, dst + (size_t)y * pitch + (size_t)x * fi->nBytes, argb);
        }
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}

void KorDevice8::WriteBackBuffer(const RECT& r, const BYTE* src, UINT pitch) {
    if (m_samples)
        return;  // a multisampled back buffer is never lockable
    // The back buffer is a renderbuffer, which takes no direct upload. The pixels go into a
    // texture first and are then blitted to their place.
    MakeCurrent();
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    const KorFormatInfo* fi = KorFormat_Color(m_pp.BackBufferFormat);
    std::vector<BYTE> rgba((size_t)w * h * 4);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            DWORD argb = KorFormat_Read(fi, src + (size_t)y * pitch + (size_t)x * fi->nBytes);
            memcpy(&rgba[((size_t)y * w + x) * 4], &argb, 4);
        }
    // Made on first use and kept until FreeBackBuffer, since many programs never write to the back
    // buffer.
    if (!m_blitFbo) {
        g_Gl.GenFramebuffers(1, &m_blitFbo);
        g_Gl.GenTextures(1, &m_blitTex);
    }
    g_Gl.ActiveTexture(GL_TEXTURE0);
    g_Gl.BindTexture(GL_TEXTURE_2D, m_blitTex);
    g_Gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, rgba.data());
    g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // With no smaller levels supplied, limiting the texture to level 0 keeps it complete.
    g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    g_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_blitFbo);
    g_Gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_blitTex, 0);
    g_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    g_Gl.Disable(GL_SCISSOR_TEST);
    g_Gl.BlitFramebuffer(0, 0, w, h, r.left, r.top, r.right, r.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Texture unit 0, its binding and the scissor were changed here, so the recorded GL state no
    // longer holds.
    m_gl.bValid = false;
}

HRESULT KorDevice8::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** pp) {
    if (!pp)
        return D3DERR_INVALIDCALL;
    *pp = nullptr;
    // One surface stands for all back buffers, so each index below the count gives the same
    // object.
    if (BackBuffer >= m_pp.BackBufferCount || Type != D3DBACKBUFFER_TYPE_MONO)
        return D3DERR_INVALIDCALL;
    m_pBackBuffer->AddRef();
    *pp = m_pBackBuffer;
    return D3D_OK;
}

HRESULT KorDevice8::GetFrontBuffer(IDirect3DSurface8* pDestSurface) {
    // The picture shown is the back buffer as last presented; it is copied as it is now,
    // which is that picture until the next frame draws into it.
    KorSurface8* d = static_cast<KorSurface8*>(pDestSurface);
    // Only an image surface in A8R8G8B8 at least as large as the back buffer will do; a larger one
    // is filled from its top left corner.
    if (!d || d->GetKind() != KorSurface8::KIND_IMAGE || d->Format()->format != D3DFMT_A8R8G8B8 ||
        d->Width() < m_pp.BackBufferWidth || d->Height() < m_pp.BackBufferHeight)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT lr;
    if (FAILED(d->LockRect(&lr, nullptr, 0)))
        return D3DERR_INVALIDCALL;
    const KorFormatInfo* fi = KorFormat_Color(m_pp.BackBufferFormat);
    // ReadBackBuffer writes the back buffer's format, so the picture goes through this buffer and
    // is then widened to 32 bits: a 16-bit 640 by 480 picture takes 614400 bytes here.
    std::vector<BYTE> rows((size_t)m_pp.BackBufferWidth * m_pp.BackBufferHeight * fi->nBytes);
    ReadBackBuffer(RECT{0, 0, (LONG)m_pp.BackBufferWidth, (LONG)m_pp.BackBufferHeight}, rows.data(),
                   m_pp.BackBufferWidth * fi->nBytes);
    for (UINT y = 0; y < m_pp.BackBufferHeight; ++y)
        for (UINT x = 0; x < m_pp.BackBufferWidth; ++x) {
            DWORD argb = KorFormat_Read(fi, &rows[((size_t)y * m_pp.BackBufferWidth + x) * fi->nBytes]);
            memcpy((BYTE*)lr.pBits + (size_t)y * lr.Pitch + (size_t)x * 4, &argb, 4);
        }
    d->UnlockRect();
    return D3D_OK;
}

// ---- calls that report ----

UINT KorDevice8::GetAvailableTextureMem() {
    // A fixed 256 MiB that does not fall as textures are made, so it cannot be used to measure
    // what is left.
    return 256u << 20;
}

HRESULT KorDevice8::ResourceManagerDiscardBytes(DWORD Bytes) {
    (void)Bytes;  // any count evicts everything, as 0 asks
    // Only managed resources are listed, so the other pools are unaffected.
    for (KorResourceCore* r : m_managed)
        r->Evict();
    return D3D_OK;
}

HRESULT KorDevice8::GetDirect3D(IDirect3D8** ppD3D8) {
    if (!ppD3D8)
        return D3DERR_INVALIDCALL;
    m_pD3D->AddRef();
    *ppD3D8 = m_pD3D;
    return D3D_OK;
}

HRESULT KorDevice8::GetDeviceCaps(D3DCAPS8* pCaps) {
    if (!pCaps)
        return D3DERR_INVALIDCALL;
    KorCaps_Fill(pCaps);
    return D3D_OK;
}

HRESULT KorDevice8::GetDisplayMode(D3DDISPLAYMODE* pMode) {
    if (!pMode)
        return D3DERR_INVALIDCALL;
    // A window reports the desktop's mode. Full screen reports the back buffer's size, with 60 for
    // an unstated refresh rate and without alpha, which display modes do not have.
    if (m_pp.Windowed) {
        *pMode = m_pD3D->Desktop();
    } else {
        *pMode = {m_pp.BackBufferWidth, m_pp.BackBufferHeight,
                  m_pp.FullScreen_RefreshRateInHz ? m_pp.FullScreen_RefreshRateInHz : 60,
                  m_pp.BackBufferFormat == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : m_pp.BackBufferFormat};
    }
    return D3D_OK;
}

HRESULT KorDevice8::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
    if (!pParameters)
        return D3DERR_INVALIDCALL;
    *pParameters = m_create;
    return D3D_OK;
}

HRESULT KorDevice8::SetCursorProperties(UINT, UINT, IDirect3DSurface8* pCursorBitmap) {
    return pCursorBitmap ? D3D_OK : D3DERR_INVALIDCALL;  // the window layer draws the cursor
}

void KorDevice8::SetCursorPosition(UINT, UINT, DWORD) {}

BOOL KorDevice8::ShowCursor(BOOL) {
    return FALSE;
}

HRESULT KorDevice8::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS*, IDirect3DSwapChain8** pSwapChain) {
    if (pSwapChain)
        *pSwapChain = nullptr;
    return D3DERR_INVALIDCALL;  // one window, one swap chain
}

HRESULT KorDevice8::GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) {
    if (!pRasterStatus)
        return D3DERR_INVALIDCALL;
    // Claims to be in the vertical blank at all times, so a loop waiting for the blank ends at
    // once, while one waiting for it to pass would not end.
    pRasterStatus->InVBlank = TRUE;
    pRasterStatus->ScanLine = 0;
    return D3D_OK;
}

void KorDevice8::SetGammaRamp(DWORD Flags, CONST D3DGAMMARAMP* pRamp) {
    (void)Flags;
    // The ramp is only stored for GetGammaRamp to return; the picture does not change. A null ramp
    // is ignored.
    if (pRamp)
        m_gamma = *pRamp;
}

void KorDevice8::GetGammaRamp(D3DGAMMARAMP* pRamp) {
    if (pRamp)
        *pRamp = m_gamma;
}
