// The Direct3D 8 device on an OpenGL context: the back buffer is a framebuffer
// object in Direct3D's orientation (row 0 at the top), shown by Present.
#pragma once

#include "compat/d3d8/d3d8_local.h"
#include "compat/d3d8/d3d8_pipeline.h"

#include <SDL2/SDL.h>

// The GL state last set, so that a draw changes only what differs.
struct KorGlCache {
    // Starts false because the fields below have no initialisers: comparing against them before a
    // first full fill would read garbage and could skip a GL call that is needed. Code that
    // changes GL state without updating this record has to clear the flag, or a later draw would
    // trust a value that is no longer set.
    bool bValid = false;
    GLint viewport[4], scissor[4];
    float depthRange[2];
    GLenum cull, frontFace, polygonMode, shade, depthFunc, blendSrc, blendDst, blendOp;
    bool cullOn, depthOn, depthWrite, blendOn, stencilOn, dither, offsetOn;
    GLenum stencilFunc, stencilFail, stencilZFail, stencilPass;
    // Signed, unlike the two masks below, to match the argument types of glStencilFunc and
    // glStencilMask.
    GLint stencilRef;
    GLuint stencilMask, stencilWriteMask;
    GLuint colorMask;
    float offsetUnits;
    bool pointSprite;
    GLuint clipMask;
    GLuint attribMask;  // vertex attribute arrays enabled
};

// A vertex shader made from a declaration (fixed-function processing of its streams).
struct KorVertexShaderDecl {
    KorVertexLayout layout;
    // The declaration itself is kept beside the layout made from it, as GetVertexShaderDeclaration
    // answers in these tokens and not in the layout's terms.
    std::vector<DWORD> tokens;
};

// Implements the whole device interface over one SDL window and one GL context. Setters write
// through Target, so the same call either changes the device or is noted in a state block being
// recorded. The draw methods share the private Draw, which has arguments for vertices and indices
// in buffers as well as in the caller's memory. The object is reference counted and its destructor
// is private, so it has to live on the heap and be ended through Release.
class KorDevice8 final : public IDirect3DDevice8 {
public:
    // A constructor has no result to return, so the steps that can fail are left to Init. The
    // creator holds the first reference from the start, and gives up a device whose Init failed
    // with Release, as delete is closed to it.
    KorDevice8(KorD3D8* d3d, SDL_Window* window, HWND hFocus, DWORD behavior);
    // Makes the context and the back buffer; false with the device unusable.
    HRESULT Init(D3DPRESENT_PARAMETERS* pp);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDirect3DDevice8, in slot order (d3d8_device.cpp unless noted)
    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;
    HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;
    // By COM's rule an interface pointer handed out carries a reference of its own, which the
    // caller releases. The same goes for the other Get methods that return an interface.
    HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8** ppD3D8) override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8* pCaps) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
    HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                                  IDirect3DSurface8* pCursorBitmap) override;
    void STDMETHODCALLTYPE SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace, DWORD Flags) override;
    BOOL STDMETHODCALLTYPE ShowCursor(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                        IDirect3DSwapChain8** pSwapChain) override;
    // Direct3D 8 refuses a reset while resources in D3DPOOL_DEFAULT are alive, which is what
    // m_nDefaultResources counts. Success is the way out of the lost state, including one set by
    // ForceLost.
    HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    // OpenGL numbers a window's rows from the bottom while the back buffer has row 0 at the top,
    // so the picture has to be turned over on its way to the window: with 480 rows, back buffer
    // row 0 belongs in window row 479.
    HRESULT STDMETHODCALLTYPE Present(CONST RECT* pSourceRect, CONST RECT* pDestRect, HWND hDestWindowOverride,
                                      CONST RGNDATA* pDirtyRegion) override;
    HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type,
                                            IDirect3DSurface8** ppBackBuffer) override;
    HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
    void STDMETHODCALLTYPE SetGammaRamp(DWORD Flags, CONST D3DGAMMARAMP* pRamp) override;
    void STDMETHODCALLTYPE GetGammaRamp(D3DGAMMARAMP* pRamp) override;
    // resources (d3d8_create.cpp)
    HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                            D3DPOOL Pool, IDirect3DTexture8** ppTexture) override;
    HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                                  D3DFORMAT Format, D3DPOOL Pool,
                                                  IDirect3DVolumeTexture8** ppVolumeTexture) override;
    HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                                D3DPOOL Pool, IDirect3DCubeTexture8** ppCubeTexture) override;
    HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                                 IDirect3DVertexBuffer8** ppVertexBuffer) override;
    HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                                IDirect3DIndexBuffer8** ppIndexBuffer) override;
    HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format,
                                                 D3DMULTISAMPLE_TYPE MultiSample, BOOL Lockable,
                                                 IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                        D3DMULTISAMPLE_TYPE MultiSample,
                                                        IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                 IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8* pSourceSurface, CONST RECT* pSourceRectsArray,
                                        UINT cRects, IDirect3DSurface8* pDestinationSurface,
                                        CONST POINT* pDestPointsArray) override;
    HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture8* pSourceTexture,
                                            IDirect3DBaseTexture8* pDestinationTexture) override;
    HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8* pDestSurface) override;
    HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* pRenderTarget,
                                              IDirect3DSurface8* pNewZStencil) override;
    HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8** ppRenderTarget) override;
    HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) override;
    // frame (d3d8_device.cpp)
    HRESULT STDMETHODCALLTYPE BeginScene() override;
    HRESULT STDMETHODCALLTYPE EndScene() override;
    HRESULT STDMETHODCALLTYPE Clear(DWORD Count, CONST D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                                    DWORD Stencil) override;
    // state (d3d8_state.cpp)
    HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE SetViewport(CONST D3DVIEWPORT8* pViewport) override;
    HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT8* pViewport) override;
    HRESULT STDMETHODCALLTYPE SetMaterial(CONST D3DMATERIAL8* pMaterial) override;
    HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL8* pMaterial) override;
    HRESULT STDMETHODCALLTYPE SetLight(DWORD Index, CONST D3DLIGHT8* pLight) override;
    HRESULT STDMETHODCALLTYPE GetLight(DWORD Index, D3DLIGHT8* pLight) override;
    HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index, BOOL Enable) override;
    HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index, BOOL* pEnable) override;
    HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD Index, CONST float* pPlane) override;
    HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index, float* pPlane) override;
    HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
    HRESULT STDMETHODCALLTYPE BeginStateBlock() override;
    HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD* pToken) override;
    HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) override;
    HRESULT STDMETHODCALLTYPE SetClipStatus(CONST D3DCLIPSTATUS8* pClipStatus) override;
    HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS8* pClipStatus) override;
    HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) override;
    HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) override;
    HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                   DWORD* pValue) override;
    HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
    HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) override;
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) override;
    HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT PaletteNumber, CONST PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT* PaletteNumber) override;
    // drawing (d3d8_draw.cpp)
    HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex,
                                            UINT PrimitiveCount) override;
    // There is no base vertex argument; the base is the one given to SetIndices and is added to
    // each index. With a base of 100, index 5 fetches vertex 105. minIndex and NumVertices
    // describe the indices before that addition: 4 and 10 promise indices from 4 to 13.
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT minIndex, UINT NumVertices,
                                                   UINT startIndex, UINT primCount) override;
    // The count is of primitives, so the number of vertices read from the caller's memory depends
    // on the type: 10 triangles take 30 vertices as a list but 12 as a strip or fan.
    HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                              CONST void* pVertexStreamZeroData,
                                              UINT VertexStreamZeroStride) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                                     UINT NumVertexIndices, UINT PrimitiveCount,
                                                     CONST void* pIndexData, D3DFORMAT IndexDataFormat,
                                                     CONST void* pVertexStreamZeroData,
                                                     UINT VertexStreamZeroStride) override;
    // d3d8_process.cpp
    HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                              IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) override;
    // vertex and pixel shaders (d3d8_state.cpp)
    HRESULT STDMETHODCALLTYPE CreateVertexShader(CONST DWORD* pDeclaration, CONST DWORD* pFunction, DWORD* pHandle,
                                                 DWORD Usage) override;
    // Takes either a handle from CreateVertexShader or a plain FVF code, which is why the device
    // keeps both m_shaders and m_fvfLayout. In Direct3D 8 an FVF code has bit 0 clear: 0x112, for
    // instance, is position 0x002, normal 0x010 and one texture coordinate set 0x100.
    HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD* pHandle) override;
    HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD Register, CONST void* pConstantData,
                                                      DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register, void* pConstantData,
                                                      DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData,
                                              UINT Stride) override;
    HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData,
                                              UINT* pStride) override;
    HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) override;
    HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) override;
    HRESULT STDMETHODCALLTYPE CreatePixelShader(CONST DWORD* pFunction, DWORD* pHandle) override;
    HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD* pHandle) override;
    HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD Register, CONST void* pConstantData,
                                                     DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register, void* pConstantData,
                                                     DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT Handle, CONST float* pNumSegs,
                                            CONST D3DRECTPATCH_INFO* pRectPatchInfo) override;
    HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT Handle, CONST float* pNumSegs,
                                           CONST D3DTRIPATCH_INFO* pTriPatchInfo) override;
    HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override;

    // For the layer's own objects.
    void MakeCurrent();
    // To be paired with ResourceDestroyed over a resource's life. The device keeps plain pointers
    // in m_managed, which do not keep a resource alive.
    void ResourceCreated(KorResourceCore* r);
    // Has to be called before the resource's memory goes, since a pointer left in m_managed would
    // dangle and a later walk of the list would follow it.
    void ResourceDestroyed(KorResourceCore* r);
    // Reads a rectangle of the back buffer (rows from the top) as 0xAARRGGBB-ordered BGRA bytes.
    void ReadBackBuffer(const RECT& r, BYTE* dst, UINT pitch);
    // pitch is the distance in bytes from one row of src to the next and may exceed the row
    // itself: with four-byte pixels a rectangle 100 wide uses 400 bytes a row, and a pitch of 512
    // leaves 112 unused.
    void WriteBackBuffer(const RECT& r, const BYTE* src, UINT pitch);
    bool BackBufferLockable() const { return (m_pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0; }
    // The size comes back as stored in m_pp. A windowed Direct3D device may ask for width or
    // height 0 to mean the window's client area, so the real size has to be in m_pp before this is
    // relied on.
    UINT BackBufferWidth() const { return m_pp.BackBufferWidth; }
    UINT BackBufferHeight() const { return m_pp.BackBufferHeight; }
    D3DFORMAT BackBufferFormat() const { return m_pp.BackBufferFormat; }
    // AutoDepthStencilFormat counts just when EnableAutoDepthStencil is set; otherwise the field
    // may hold anything, and D3DFMT_UNKNOWN stands for no automatic depth buffer. With the flag
    // FALSE and D3DFMT_D24S8 in the field, the answer is still D3DFMT_UNKNOWN.
    D3DFORMAT DepthFormat() const { return m_pp.EnableAutoDepthStencil ? m_pp.AutoDepthStencilFormat : D3DFMT_UNKNOWN; }
    // The test hook: the device behaves as lost until Reset (canReset: Reset may be tried at once).
    void ForceLost(bool canReset) { m_lost = canReset ? LOST_NOTRESET : LOST_LOST; }
    // Gives the device's own state even while a block is being recorded, unlike Target. A write
    // through this reference therefore takes effect on the device and leaves no mark in the
    // recording.
    KorDeviceState& State() { return m_state; }
    // The layout that SetVertexShader chose; null when none is valid.
    const KorVertexLayout* CurrentLayout();
    bool SoftwareProcessing() const;

private:
    // Private so that no outside code can delete a device that others still hold references to.
    ~KorDevice8();
    // LOST_LOST means that Reset cannot succeed yet, LOST_NOTRESET that it may be tried. They
    // match the two failures an application tells apart through TestCooperativeLevel: wait and ask
    // again, or release its default-pool resources and reset.
    enum LostState { LOST_NONE, LOST_LOST, LOST_NOTRESET };
    // Can fail with some of the GL objects made and others not. Those not made keep the name 0,
    // which the glDelete functions ignore, so a partial set can still be freed.
    HRESULT MakeBackBuffer();
    // GL names belong to a context, so this device's context has to be current; otherwise the
    // deletion would act on another context's objects or on none.
    void FreeBackBuffer();
    // pp is not const because Direct3D reports the values it settled on, such as a size given as
    // 0, through the caller's own structure.
    HRESULT ApplyPresentParameters(D3DPRESENT_PARAMETERS* pp, bool bCreating);
    void UpdateLost();
    // The state block being recorded, or the device state.
    KorDeviceState& Target() { return m_pRecording ? m_pRecording->s : m_state; }
    // Null outside a recording, so a setter has to test it before marking anything. It decides on
    // the same pointer as Target, so a value and its mark land in the same block: during a
    // recording the value goes to s and the mark to m, and m_state stays as it was.
    KorStateMask* TargetMask() { return m_pRecording ? &m_pRecording->m : nullptr; }
    // The block's mask m tells which values in s belong to it. The rest of s was not recorded, and
    // copying it would overwrite device state that the block has no say in.
    void ApplyBlock(const KorStateBlock& b);
    void CaptureBlock(KorStateBlock* b);
    // Drawing (d3d8_draw.cpp).
    HRESULT Draw(D3DPRIMITIVETYPE type, UINT primCount, UINT startVertex, const void* upVertices, UINT upStride,
                 const void* indices, UINT indexSize, UINT firstIndex, GLuint indexBuffer, UINT minIndex,
                 UINT numVertices);
    bool BindStreams(const KorVertexLayout& layout, UINT firstVertex, UINT lastVertex, const void* upVertices,
                     UINT upStride);
    void ApplyRasterState(const KorPipelineKey& key);
    void ApplySamplers(const KorPipelineKey& key);
    // Takes the index buffer because the test is made on the triangles' indices; the ones worth
    // drawing are gathered in m_cullIndices, leaving the application's buffer as it is.
    bool CullsOutOfView(D3DPRIMITIVETYPE type, const KorVertexLayout& layout, KorIndexBuffer8* ib, UINT startIndex);

    // The one reference to begin with is the creator's, so no AddRef is needed after construction.
    ULONG m_nRef = 1;
    KorD3D8* m_pD3D;
    SDL_Window* m_pWindow;
    SDL_GLContext m_context = nullptr;
    D3DDEVICE_CREATION_PARAMETERS m_create;
    D3DPRESENT_PARAMETERS m_pp;
    // 0 means not made yet. For a framebuffer this matters twice over, as binding 0 selects the
    // window's own framebuffer: drawing before m_fbo exists would go to the window, upside down,
    // and not to the back buffer.
    GLuint m_fbo = 0, m_colorRb = 0, m_depthRb = 0;
    GLuint m_resolveFbo = 0, m_resolveRb = 0;  // multisampled back buffers resolve here
    // glReadPixels cannot read a multisampled framebuffer, so with samples in use the picture has
    // to be resolved before its pixels can be fetched.
    UINT m_samples = 0;
    KorSurface8* m_pBackBuffer = nullptr;
    KorSurface8* m_pDepthSurface = nullptr;
    LostState m_lost = LOST_NONE;
    bool m_bInScene = false;
    // Has to return to 0 before Reset can go through, so a creation or destruction that went
    // uncounted would either block Reset for good or let it pass too early.
    UINT m_nDefaultResources = 0;
    std::vector<KorResourceCore*> m_managed;  // managed resources, for ResourceManagerDiscardBytes
    bool m_bWatchFocus = false;               // a full-screen device is lost with its window's focus
    // Direct3D 8 lets SetRenderTarget take a null depth surface, after which drawing goes on
    // without a depth buffer, though the back buffer's own still exists.
    bool m_bDepthAttached = true;
    GLuint m_blitFbo = 0, m_blitTex = 0;      // writes into the back buffer go through these

    // The state in force. Values set between BeginStateBlock and EndStateBlock do not reach it
    // until the block is applied.
    KorDeviceState m_state;
    // Null when nothing is being recorded, and thereby the switch that Target and TargetMask test.
    // It is a plain pointer, so a recording still open when the device goes is not freed by the
    // member itself.
    KorStateBlock* m_pRecording = nullptr;
    // Owns the finished blocks by token; erasing an entry frees its block.
    std::map<DWORD, std::unique_ptr<KorStateBlock>> m_blocks;
    // Counting starts at 1, which leaves 0 free as a token that names no block.
    DWORD m_nextBlock = 1;
    // A std::map does not move its elements on insertion, so a pointer to a layout in it survives
    // the creation of further shaders and ends when its own entry is erased.
    std::map<DWORD, KorVertexShaderDecl> m_shaders;
    DWORD m_nextShader = 1;
    // The layout of the FVF code last translated, kept so that setting the same code again needs
    // no new translation. It is valid just for m_fvfLayoutCode, and the two have to change
    // together.
    KorVertexLayout m_fvfLayout;
    // The starting value has bit 0 set and so is no FVF code; the first real code cannot match it
    // by chance and use the empty layout.
    DWORD m_fvfLayoutCode = 0xFFFFFFFF;
    std::map<UINT, std::vector<PALETTEENTRY>> m_palettes;
    // Starts at 0 while m_palettes starts empty, so the current palette may have no entries yet
    // and a lookup can miss.
    UINT m_currentPalette = 0;
    D3DCLIPSTATUS8 m_clipStatus = {0, 0};
    D3DGAMMARAMP m_gamma;

    KorPipelineCache m_pipeline;
    // A member and not a local, so the vector can keep its storage from one draw to the next. Its
    // contents belong to the draw in hand.
    std::vector<BYTE> m_cullIndices;  // the indices a draw keeps of its triangle list
    // Describes this device's context alone. Should the context be replaced, bValid has to go back
    // to false, as a new context begins with GL's defaults.
    KorGlCache m_gl;
};

// The one test seam of the library: makes a device behave as lost, as a full-screen
// device does when its window loses the focus.
extern "C" void KorD3D8_TestForceLost(IDirect3DDevice8* device, BOOL canReset);
