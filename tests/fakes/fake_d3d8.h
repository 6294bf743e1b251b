// A recording Direct3D 8 device for tests: vertex and index buffers, textures and
// surfaces live in memory, every call is logged, and chosen calls can be made to fail.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d8.h"

// QueryInterface's answer for an interface an object does not have.
constexpr HRESULT kKorFakeNoInterface = (HRESULT)0x80004002;

// What the device and the resources it made share; it outlives whichever goes first.
struct KorFakeD3DShared {
    std::vector<std::string> log;  // one line per call: name, then its arguments
    std::set<std::string> failing; // names of calls that return D3DERR_INVALIDCALL
    int nLive = 0;                 // resources made and not yet released to 0
    int nLiveTextures = 0;         // of them, textures
    // Lines are only appended, so the log keeps calls of the device and its resources in one
    // common order.
    void Note(const std::string& line) { log.push_back(line); }
    // The name has to match exactly what the caller passes. Buffers ask for plain "Lock" without
    // their tag, so failing "Lock" hits vertex and index buffers alike, while their log lines
    // still tell them apart.
    bool Fails(const char* name) const { return failing.count(name) != 0; }
};

// The parts of IDirect3DResource8 every fake resource shares: reference count,
// priority and the shared log. Resources delete themselves at their last Release.
template <class Iface, D3DRESOURCETYPE kType>
class KorFakeResource : public Iface {
public:
    // A new resource already holds one reference, which belongs to whoever created it, and counts
    // as live at once. The shared pointer is moved into m_shared, so the body has to go through
    // the member; the parameter is null by then.
    KorFakeResource(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared)
        : m_device(device), m_shared(std::move(shared)) {
        ++m_shared->nLive;
        // kType is fixed by the template, so this holds for textures alone. A texture is in both
        // counts: one texture and two buffers give nLive 3 and nLiveTextures 1.
        if (kType == D3DRTYPE_TEXTURE) ++m_shared->nLiveTextures;
    }
    // Refuses every interface, IUnknown included, and leaves the reference count alone. The out
    // pointer is cleared so that a caller who ignores the result finds null instead of an old
    // value.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return kKorFakeNoInterface;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) override {
        if (!ppDevice) return D3DERR_INVALIDCALL;
        *ppDevice = m_device;
        return D3D_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID, CONST void*, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID) override { return E_NOTIMPL; }
    // Hands back the previous priority, as Direct3D does. The value is only stored for
    // GetPriority; nothing in this class acts on it.
    DWORD STDMETHODCALLTYPE SetPriority(DWORD priority) override {
        DWORD old = m_priority;
        m_priority = priority;
        return old;
    }
    DWORD STDMETHODCALLTYPE GetPriority() override { return m_priority; }
    void STDMETHODCALLTYPE PreLoad() override {}
    D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override { return kType; }

    // Reads the count without changing it, so a test can check for a missing or surplus Release.
    int Refs() const { return m_refs; }

protected:
    // Protected, so outside code cannot delete a resource: the delete comes from the Release of a
    // final class, where the static type is the whole object. The counts fall here and not in
    // ReleaseRef, so they follow objects that are really gone.
    ~KorFakeResource() {
        --m_shared->nLive;
        if (kType == D3DRTYPE_TEXTURE) --m_shared->nLiveTextures;
    }
    // Drops one reference and reports what is left, but leaves the deleting to the caller, which
    // knows the full type. A negative count is reported as 0, since -1 cast to ULONG would read as
    // 4294967295.
    ULONG ReleaseRef() {
        int left = --m_refs;
        return (ULONG)(left < 0 ? 0 : left);
    }
    // A plain pointer without a reference. Resources may outlive the device, so construction,
    // destruction and logging go through m_shared and leave this pointer alone; it is good only
    // while the device exists.
    IDirect3DDevice8* m_device;
    // Holding a share keeps the log and the counts alive until the last resource is destroyed,
    // even when the device went first.
    std::shared_ptr<KorFakeD3DShared> m_shared;
    int m_refs = 1;
    DWORD m_priority = 0;
};

// A vertex or index buffer: its bytes, how it was made, and how it was locked.
template <class Iface, D3DRESOURCETYPE kType>
class KorFakeBuffer : public KorFakeResource<Iface, kType> {
public:
    // The bytes start as zeros, so parts a test never wrote read as 0. The tag becomes the first
    // part of each log line of this buffer and is copied into a string, so the caller's text need
    // not stay around.
    KorFakeBuffer(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared, const char* tag,
                  UINT length, DWORD usage, DWORD format, D3DPOOL pool)
        : KorFakeResource<Iface, kType>(device, std::move(shared)),
          bytes(length, 0), nUsage(usage), nFormat(format), nPool(pool), m_tag(tag) {}

    // Locks [offset, offset + size) (size 0: to the end); refused past the end, or
    // when the shared state fails "Lock".
    HRESULT STDMETHODCALLTYPE Lock(UINT offset, UINT size, BYTE** ppbData, DWORD flags) override {
        // Logged before any check, so refused locks show up too. Locking 32 bytes at offset 16
        // with flags 0 logs the tag followed by ".Lock 16 32 0". The "this->" is required because
        // m_shared sits in a base class that depends on the template arguments.
        this->m_shared->Note(m_tag + ".Lock " + std::to_string(offset) + " " + std::to_string(size) + " " +
                             std::to_string(flags));
        // From here on the out pointer is cleared first and filled in only on success, so a
        // refused lock leaves null in it.
        if (!ppbData) return D3DERR_INVALIDCALL;
        *ppbData = nullptr;
        // The sum is made in 64 bits because it could wrap in 32. Offset 16 with size 4294967288
        // would come out as 8 and look as if it fitted; here it is 4294967304 and is refused.
        uint64_t end = size ? (uint64_t)offset + size : (uint64_t)bytes.size();
        // The offset needs its own test, because with size 0 the end is simply the buffer's size.
        // For 64 bytes, (48, 16) ends at 64 and passes, (48, 17) is refused, (64, 0) passes as an
        // empty range and (65, 0) is refused.
        if (this->m_shared->Fails("Lock") || offset > bytes.size() || end > bytes.size()) {
            return D3DERR_INVALIDCALL;
        }
        // nLocks only grows, while nLockDepth falls again with each Unlock. Locks may be nested or
        // overlap; the flags are logged but change nothing. The caller gets a pointer straight
        // into bytes, so writes are visible at once and bytes must not be resized while a lock is
        // held.
        ++nLocks;
        ++nLockDepth;
        *ppbData = bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT STDMETHODCALLTYPE Unlock() override {
        this->m_shared->Note(m_tag + ".Unlock");
        // An Unlock without an open lock is logged and refused, so the depth never drops below
        // zero. The set of failing calls is not consulted here, so Unlock cannot be made to fail
        // that way.
        if (nLockDepth == 0) return D3DERR_INVALIDCALL;
        --nLockDepth;
        return D3D_OK;
    }

    // Public, so tests can read or fill the contents without a Lock, which leaves no trace in the
    // log or the lock counts.
    std::vector<BYTE> bytes;
    DWORD nUsage;
    DWORD nFormat;  // the FVF of a vertex buffer, the D3DFORMAT of an index buffer
    D3DPOOL nPool;
    int nLocks = 0;      // successful locks
    // A value other than 0 at the end of a test means that a Lock was not paired with an Unlock.
    int nLockDepth = 0;  // locks not yet unlocked

protected:
    ~KorFakeBuffer() = default;
    std::string m_tag;
};

// Release and GetDesc live in this final class and not in the template: the delete needs the
// complete type, and the description struct differs between vertex and index buffers.
class KorFakeVertexBuffer final : public KorFakeBuffer<IDirect3DVertexBuffer8, D3DRTYPE_VERTEXBUFFER> {
public:
    using KorFakeBuffer::KorFakeBuffer;
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object, m_refs included, is gone after the
        // delete; nothing may touch a member past that point.
        ULONG left = ReleaseRef();
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
    // The buffer's bytes as records of type T (a copy).
    template <class T>
    std::vector<T> As() const {
        // The division rounds down, so bytes that do not fill a whole record are dropped: 100
        // bytes read as 32-byte records give 3 records and leave out the last 4 bytes.
        std::vector<T> out(bytes.size() / sizeof(T));
        // T has to be trivially copyable, since its objects are filled byte by byte. The test
        // keeps memcpy from being called with the pointers of empty vectors, which may be null.
        if (!out.empty()) memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
        return out;
    }

private:
    // Private, so a vertex buffer cannot be put on the stack or in a plain unique_ptr; it has to
    // be made with new and end through Release.
    ~KorFakeVertexBuffer() = default;
};

// The counterpart for indices, with the same lifetime rules as the vertex buffer; here nFormat
// holds a D3DFORMAT and not an FVF.
class KorFakeIndexBuffer final : public KorFakeBuffer<IDirect3DIndexBuffer8, D3DRTYPE_INDEXBUFFER> {
public:
    using KorFakeBuffer::KorFakeBuffer;
    ULONG STDMETHODCALLTYPE Release() override {
        // As with the vertex buffer, the result is saved first because no member may be read once
        // the object has deleted itself.
        ULONG left = ReleaseRef();
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetDesc(D3DINDEXBUFFER_DESC* desc) override;
    // The buffer's contents as 16-bit indices (a copy).
    std::vector<uint16_t> Indices16() const;

private:
    ~KorFakeIndexBuffer() = default;
};

// Declared ahead because a surface keeps a pointer to its texture, whose class comes after it.
class KorFakeTexture;

// One picture in memory: a texture's level (which keeps the texture alive) or a
// stand-alone image surface.
class KorFakeSurface final : public IDirect3DSurface8 {
public:
    // Surfaces do not build on KorFakeResource: in Direct3D 8 IDirect3DSurface8 derives from
    // IUnknown and not from IDirect3DResource8, so it has no priority, PreLoad or GetType. That is
    // why this class carries its own device pointer, shared state and reference count.
    KorFakeSurface(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared, KorFakeTexture* owner,
                   UINT level, const D3DSURFACE_DESC& desc);
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID, CONST void*, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(REFIID, void** ppContainer) override;
    HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* locked, CONST RECT* rect, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect() override;

private:
    // Private for the same reason as in the buffers: only the class itself can end a surface, so
    // it must be made with new.
    ~KorFakeSurface();
    IDirect3DDevice8* m_device;
    std::shared_ptr<KorFakeD3DShared> m_shared;
    KorFakeTexture* m_owner;  // null for an image surface
    // Tells which of the owner's levels this is, so it has meaning only when m_owner is set.
    UINT m_level;
    D3DSURFACE_DESC m_desc;
    std::vector<BYTE> m_own;  // the bits of an image surface
    int m_refs = 1;
};

// A texture with its chain of levels, each as bytes with a row pitch.
class KorFakeTexture final : public KorFakeResource<IDirect3DTexture8, D3DRTYPE_TEXTURE> {
public:
    KorFakeTexture(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared, UINT width, UINT height,
                   UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ULONG STDMETHODCALLTYPE Release() override;
    DWORD STDMETHODCALLTYPE SetLOD(DWORD lod) override;
    DWORD STDMETHODCALLTYPE GetLOD() override { return m_lod; }
    // Taken from the vector itself, so the count cannot drift from the levels actually held.
    DWORD STDMETHODCALLTYPE GetLevelCount() override { return (DWORD)levels.size(); }
    HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT level, IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE LockRect(UINT level, D3DLOCKED_RECT* locked, CONST RECT* rect, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect(UINT level) override;
    // Accepted without being logged or remembered, so a test cannot tell from the fake that it was
    // called.
    HRESULT STDMETHODCALLTYPE AddDirtyRect(CONST RECT*) override { return D3D_OK; }

    // Each level has its own lock depth, so one level's locks are counted apart from another's.
    // The pitch is a signed INT because D3DLOCKED_RECT declares its Pitch that way.
    struct Level {
        UINT nWidth, nHeight;
        INT nPitch;
        std::vector<BYTE> bytes;
        int nLockDepth = 0;
    };
    std::vector<Level> levels;
    DWORD nUsage;
    D3DFORMAT nFormat;
    D3DPOOL nPool;

private:
    ~KorFakeTexture() = default;
    DWORD m_lod = 0;
};

// Bytes per pixel of a format, or for the block formats bytes per 4 by 4 block
// (bBlock set); 0 for formats the fake does not hold.
UINT KorFake_FormatBytes(D3DFORMAT format, bool* bBlock);

// The two classes need each other: KorFakeD3D gets by with a pointer to the device, while the
// device holds a KorFakeD3D by value and so needs the full class first.
class KorFakeDevice;

// One draw call with what it drew with: its log line and the stage-0 texture, the
// material and the world matrix current at the call.
struct KorFakeDraw {
    std::string line;
    // A raw pointer that this struct does nothing to release. The texture may be gone by the time
    // a test looks at the draw, so compare the address before relying on what it points to.
    IDirect3DBaseTexture8* texture0;
    // The material and the matrix are held by value, so changing the device's state after the draw
    // does not alter what was recorded.
    D3DMATERIAL8 material;
    D3DMATRIX world;
};

// The Direct3D object a device answers GetDirect3D with (when bHasDirect3D is set):
// its format checks accept the device's acceptedFormats, its caps are the device's.
// It lives inside the device; Release never deletes it.
class KorFakeD3D final : public IDirect3D8 {
public:
    // Only stores the pointer. It runs while the device is still being built, so it must not call
    // into the device.
    explicit KorFakeD3D(KorFakeDevice* device) : m_device(device) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++nRefs; }
    // Stops at 0: from the initial 1 the first Release gives 0, and further ones give 0 again.
    // Nothing is deleted, because the object is a member of the device.
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)(nRefs > 0 ? --nRefs : 0); }
    HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void*) override { return E_NOTIMPL; }
    UINT STDMETHODCALLTYPE GetAdapterCount() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER8*) override { return E_NOTIMPL; }
    // Zero modes agrees with EnumAdapterModes, which has none to hand out; a loop over the modes
    // simply does not run.
    UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT) override { return 0; }
    HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT, UINT, D3DDISPLAYMODE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT, D3DDISPLAYMODE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL) override { return E_NOTIMPL; }
    // Logs "CheckDeviceFormat <format>"; D3D_OK for an accepted format, else D3DERR_NOTAVAILABLE.
    HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL,
                                                         D3DMULTISAMPLE_TYPE) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS8* pCaps) override;
    HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT) override { return nullptr; }
    HRESULT STDMETHODCALLTYPE CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                           IDirect3DDevice8** ppDevice) override {
        // Cleared even though the call fails, so a caller who looks at the pointer and not at the
        // result does not take an old one for a device.
        if (ppDevice) *ppDevice = nullptr;
        return E_NOTIMPL;
    }
    // Public, so a test can compare it with the initial 1 and see whether code that took this
    // object through GetDirect3D gave its reference back.
    int nRefs = 1;

private:
    KorFakeDevice* m_device;
};

// The device. It lives where the test puts it (Release never deletes it); the
// resources it made may outlive it. Unimplemented calls answer E_NOTIMPL; the
// state-setting calls are kept so tests can read them back.
class KorFakeDevice final : public IDirect3DDevice8 {
public:
    KorFakeDevice();
    ~KorFakeDevice();
    // Copying is off because d3d holds this device's address: the copy's d3d would still point at
    // the original. Both would also share one log and one set of counts through m_shared.
    KorFakeDevice(const KorFakeDevice&) = delete;
    KorFakeDevice& operator=(const KorFakeDevice&) = delete;

    // --- what tests use ---
    const std::vector<std::string>& Log() const { return m_shared->log; }
    // Empties the log and nothing else: draws, kept states, live counts and the failing names
    // stay. A reference obtained from Log() earlier remains valid and now sees an empty list.
    void ClearLog() { m_shared->log.clear(); }
    void Note(const std::string& line) { m_shared->Note(line); }
    // Lines of the log that begin with prefix.
    int Count(const std::string& prefix) const;
    // Makes every later call of that name fail ("CreateVertexBuffer", "Lock", ...).
    void Fail(const std::string& name) { m_shared->failing.insert(name); }
    // Clears all the names at once; there is no way here to heal a single one. nRefuseResets is
    // separate and keeps its value.
    void Heal() { m_shared->failing.clear(); }
    // Resources made by this device and not yet released.
    int LiveResources() const { return m_shared->nLive; }
    // These are part of LiveResources as well, so the two numbers must not be added together.
    int LiveTextures() const { return m_shared->nLiveTextures; }
    DWORD RenderState(D3DRENDERSTATETYPE state) const;
    // Direct3D 8 passes float states, such as the fog start, as the float's bits in a DWORD: 1.0f
    // travels as 0x3F800000, which RenderState would show as 1065353216.
    float RenderStateFloat(D3DRENDERSTATETYPE state) const;
    // Tells a state that was set to 0 from one with no entry, which a look at the value alone
    // might not.
    bool HasRenderState(D3DRENDERSTATETYPE state) const { return m_renderStates.count(state) != 0; }

    D3DCAPS8 caps;                             // what GetDeviceCaps answers
    bool bHasDirect3D = false;                 // GetDirect3D answers d3d (else E_NOTIMPL)
    std::set<D3DFORMAT> acceptedFormats;       // what d3d's format checks accept; empty: all
    // Gets the address of a device whose later members, m_shared among them, do not exist yet,
    // since members are built in the order of declaration. This works because the constructor of
    // KorFakeD3D only stores the pointer.
    KorFakeD3D d3d{this};
    HRESULT hrCooperative = D3D_OK;            // what TestCooperativeLevel answers
    // The keys are D3DTRANSFORMSTATETYPE values as numbers, so the view matrix is under 2, the
    // projection under 3 and the world matrix under 256 (D3DTS_WORLD).
    std::map<DWORD, D3DMATRIX> transforms;
    // A light's parameters and its on or off state are kept apart, as SetLight and LightEnable are
    // separate calls; an index can be in one map and missing from the other.
    std::map<DWORD, D3DLIGHT8> lights;
    std::map<DWORD, BOOL> lightEnabled;
    // Since no reference is held, an entry does not keep its texture alive. Check that the texture
    // still exists before following the pointer.
    std::map<DWORD, IDirect3DBaseTexture8*> textures;  // per stage; not AddRef'd
    // The key is a pair, so the same state type on two stages makes two entries and neither
    // overwrites the other.
    std::map<std::pair<DWORD, DWORD>, DWORD> stageStates;
    D3DMATERIAL8 material;
    D3DVIEWPORT8 viewport;
    std::map<UINT, std::pair<IDirect3DVertexBuffer8*, UINT>> streams;  // buffer, stride
    IDirect3DIndexBuffer8* pIndices = nullptr;
    // In Direct3D 8 the base vertex comes with SetIndices and not with the draw call. It is added
    // to each index: with a base of 100, index 3 means vertex 103.
    UINT nBaseVertex = 0;
    std::vector<KorFakeDraw> draws;  // every DrawPrimitive and DrawIndexedPrimitive, in order
    // SetVertexShader in Direct3D 8 takes either an FVF code or the handle of a created shader, so
    // this number may be either of the two.
    DWORD dwVertexShader = 0;
    // The swap chain: the parameters of the creation, then of each accepted Reset;
    // GetBackBuffer answers an image surface of their size and format.
    D3DPRESENT_PARAMETERS params;
    // Unlike a name given to Fail, this runs out by itself: with 2, two resets are refused and the
    // one after them can succeed, which suits testing code that retries.
    int nRefuseResets = 0;  // the next resets refused (as when Reset is made to fail)

    // --- IUnknown ---
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    // Logs "Release <references left>" ("Release 0": the final one); never deletes.
    ULONG STDMETHODCALLTYPE Release() override {
        // Stops at 0 instead of going negative. The line is logged after the decrement: one AddRef
        // and two Releases on a new device log "Release 1" and then "Release 0", and a surplus
        // Release logs "Release 0" once more.
        if (m_refs > 0) --m_refs;
        Note("Release " + std::to_string(m_refs));
        return (ULONG)m_refs;
    }

    // --- IDirect3DDevice8, in slot order ---
    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;
    HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;
    HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8** ppD3D8) override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8* pCaps) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
    HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                                  IDirect3DSurface8* pCursorBitmap) override;
    // Returns nothing, so a failure asked for by name could not be seen in its result.
    void STDMETHODCALLTYPE SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace, DWORD Flags) override;
    BOOL STDMETHODCALLTYPE ShowCursor(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                        IDirect3DSwapChain8** pSwapChain) override;
    HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    HRESULT STDMETHODCALLTYPE Present(CONST RECT* pSourceRect, CONST RECT* pDestRect, HWND hDestWindowOverride,
                                      CONST RGNDATA* pDirtyRegion) override;
    HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type,
                                            IDirect3DSurface8** ppBackBuffer) override;
    HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
    void STDMETHODCALLTYPE SetGammaRamp(DWORD Flags, CONST D3DGAMMARAMP* pRamp) override;
    void STDMETHODCALLTYPE GetGammaRamp(D3DGAMMARAMP* pRamp) override;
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
    HRESULT STDMETHODCALLTYPE BeginScene() override;
    HRESULT STDMETHODCALLTYPE EndScene() override;
    HRESULT STDMETHODCALLTYPE Clear(DWORD Count, CONST D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                                    DWORD Stencil) override;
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
    HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                   DWORD Value) override;
    HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) override;
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) override;
    HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT PaletteNumber, CONST PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT* PaletteNumber) override;
    // The count is in primitives, not vertices: 2 means 6 vertices for a triangle list but 4 for a
    // triangle strip.
    HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex,
                                            UINT PrimitiveCount) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT minIndex, UINT NumVertices,
                                                   UINT startIndex, UINT primCount) override;
    HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                              CONST void* pVertexStreamZeroData,
                                              UINT VertexStreamZeroStride) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                                     UINT NumVertexIndices, UINT PrimitiveCount,
                                                     CONST void* pIndexData, D3DFORMAT IndexDataFormat,
                                                     CONST void* pVertexStreamZeroData,
                                                     UINT VertexStreamZeroStride) override;
    HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                              IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE CreateVertexShader(CONST DWORD* pDeclaration, CONST DWORD* pFunction, DWORD* pHandle,
                                                 DWORD Usage) override;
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

private:
    // Logs a line; true when that call was made to fail.
    bool Record(const char* name, const std::string& args = std::string());
    // Record, and the draw with its texture, material and world matrix into draws.
    bool RecordDraw(const char* name, const std::string& args);

    // The device owns one share and each resource another, so the destruction of the device does
    // not free the log and counts that remaining resources still update.
    std::shared_ptr<KorFakeD3DShared> m_shared;
    // Private, unlike the other kept states; tests read it through RenderState, RenderStateFloat
    // and HasRenderState.
    std::map<DWORD, DWORD> m_renderStates;
    int m_refs = 1;
    // Starts at 1, which leaves 0 free; SetPixelShader takes 0 to mean that no pixel shader is
    // set.
    DWORD m_nextHandle = 1;
};
