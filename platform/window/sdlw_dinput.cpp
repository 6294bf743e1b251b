// The DirectInput 8 object and its mouse and keyboard devices, fed by the SDL event
// pump: whole-program key and button state, motion and wheel for acquired mice,
// acquisition lost with focus.
#include "platform/window/sdlw_dinput.h"

#include "platform/window/sdlw_local.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

const GUID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Event handling updates this whether or not a keyboard device exists or is acquired, and Acquire
// does not clear it, so a key already held at that moment reads as down at once. Entry 0 is not
// written, because code 0 means no key.
BYTE g_KeyState[256];    // by key code: 0x80 while down
// Shared by the mouse devices. A DIMOUSESTATE read copies the first four entries and a
// DIMOUSESTATE2 read all eight, so extra 2, at index 4, is seen only through the larger format.
BYTE g_ButtonState[8];   // left, right, middle, extra 1, extra 2; 5 to 7 stay 0

// QueryInterface of both objects: their own interface or IUnknown.
HRESULT QueryOwn(IUnknown* self, const GUID& own, REFIID riid, void** ppv) {
    if (!ppv)
        return E_INVALIDARG;
    if (riid == own || riid == kIidUnknown) {
        // The caller gets a reference of its own and must Release it.
        self->AddRef();
        *ppv = self;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

class SdlwDevice;
// The list does not own its devices: the constructor links each one in and the last Release takes
// it out. The event functions walk it to find who receives motion, wheel and focus changes.
SdlwDevice* g_pDevices = nullptr;  // newest first

enum DeviceKind { kMouse = 1, kKeyboard = 2 };

// Counted factory for the devices. Each device holds a reference to it, so it outlives the
// caller's own Release for as long as a device exists. Slots without an implementation answer
// E_NOTIMPL but must stay, since callers reach methods by slot position.
class SdlwDirectInput final : public IDirectInput8A {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryOwn(this, IID_IDirectInput8A, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRef); }
    ULONG STDMETHODCALLTYPE Release() override {
        int32_t n = --m_nRef;
        if (n <= 0) {
            delete this;
            return 0;
        }
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice,
                                           LPUNKNOWN pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) override {
        return E_NOTIMPL;
    }
    // Knows the same two GUIDs as CreateDevice; any other gets the code CreateDevice would return
    // for it.
    HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID rguidInstance) override {
        return (rguidInstance == GUID_SysMouse || rguidInstance == GUID_SysKeyboard) ? DI_OK : DIERR_DEVICENOTREG;
    }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD) override { return DI_OK; }
    HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, DIACTIONFORMATA*, LPDIENUMDEVICESBYSEMANTICSCBA,
                                                     LPVOID, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, DICONFIGUREDEVICESPARAMSA*, DWORD,
                                               LPVOID) override {
        return E_NOTIMPL;
    }

private:
    // Starts at 1: that reference belongs to whoever called sdlw_DirectInput8Create.
    int32_t m_nRef = 1;
};

// One mouse or keyboard. The expected order is SetDataFormat, SetCooperativeLevel, Acquire, then
// GetDeviceState over and over. The first two are refused while acquired, so format, flags and
// window cannot change under a running acquisition. After a loss the caller must Acquire again.
class SdlwDevice final : public IDirectInputDevice8A {
public:
    SdlwDevice(DeviceKind kind, SdlwDirectInput* owner) : m_kind(kind), m_pOwner(owner) {
        owner->AddRef();
        m_pNext = g_pDevices;
        g_pDevices = this;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryOwn(this, IID_IDirectInputDevice8A, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRef); }
    ULONG STDMETHODCALLTYPE Release() override {
        int32_t n = --m_nRef;
        if (n > 0)
            return static_cast<ULONG>(n);
        // Must come before the unlinking and the delete, as it needs m_hWnd and m_dwFlags; without
        // it the window would stay in relative mouse mode with no device left to end it.
        if (m_bAcquired)
            RelativeModeOff();
        // Walks the links rather than the devices, so the head and a middle entry are removed by
        // the same assignment. A device left in the list would be touched by the next event after
        // its memory is gone.
        for (SdlwDevice** p = &g_pDevices; *p; p = &(*p)->m_pNext)
            if (*p == this) {
                *p = m_pNext;
                break;
            }
        // Copied out because the member dies with the device. The owner is released last, since
        // this may be its final reference and delete it too.
        SdlwDirectInput* owner = m_pOwner;
        delete this;
        owner->Release();
        return 0;
    }
    HRESULT STDMETHODCALLTYPE GetCapabilities(DIDEVCAPS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetProperty(REFGUID, DIPROPHEADER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetProperty(REFGUID, const DIPROPHEADER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Acquire() override;
    // Also forgets a loss not yet reported: after this call a read returns DIERR_NOTACQUIRED, not
    // DIERR_INPUTLOST.
    HRESULT STDMETHODCALLTYPE Unacquire() override {
        if (!m_bAcquired) {
            m_bLost = false;
            return DI_NOEFFECT;
        }
        RelativeModeOff();
        m_bAcquired = false;
        m_bLost = false;
        return DI_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD cbData, LPVOID lpvData) override;
    HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, DIDEVICEOBJECTDATA*, LPDWORD, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT lpdf) override;
    HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetObjectInfo(DIDEVICEOBJECTINSTANCEA*, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDeviceInfo(DIDEVICEINSTANCEA*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return DI_OK; }
    HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, const DIEFFECT*, IDirectInputEffect** ppdeff,
                                           LPUNKNOWN) override {
        if (ppdeff)
            *ppdeff = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEffectInfo(DIEFFECTINFOA*, REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID,
                                                       DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Escape(DIEFFESCAPE*) override { return E_NOTIMPL; }
    // Nothing to fetch here, as GetDeviceState pumps the events itself; the result only tells
    // whether the device is acquired.
    HRESULT STDMETHODCALLTYPE Poll() override { return m_bAcquired ? DI_NOEFFECT : DIERR_NOTACQUIRED; }
    HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, const DIDEVICEOBJECTDATA*, LPDWORD, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR, DWORD, DIFILEEFFECT*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BuildActionMap(DIACTIONFORMATA*, LPCSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActionMap(DIACTIONFORMATA*, LPCSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetImageInfo(DIDEVICEIMAGEINFOHEADERA*) override { return E_NOTIMPL; }

    // Called by the event pump.
    void LoseAcquisition() {
        // Runs while m_hWnd is still set, so the mouse is freed if the window can still be found.
        // Motion already summed is left in place; reads fail from now on and the next Acquire
        // zeroes it.
        RelativeModeOff();
        m_bAcquired = false;
        m_bLost = true;
    }
    void AddMotion(double dx, double dy) {
        // One NaN or infinity would stay in the sum and spoil each later read until the next
        // Acquire, so such values are dropped. Motion that arrives while not acquired is not saved
        // up.
        if (m_kind == kMouse && m_bAcquired && std::isfinite(dx) && std::isfinite(dy)) {
            m_fMotionX += dx;
            m_fMotionY += dy;
        }
    }
    void AddWheel(double dz) {
        if (m_kind == kMouse && m_bAcquired && std::isfinite(dz))
            m_fWheel += dz;
    }
    bool IsAcquired() const { return m_bAcquired; }
    bool IsForeground() const { return (m_dwFlags & DISCL_FOREGROUND) != 0; }
    HWND Window() const { return m_hWnd; }
    SdlwDevice* Next() const { return m_pNext; }

private:
    // Only this combination switches the window's relative mouse mode; a keyboard or a
    // non-exclusive mouse leaves it alone.
    bool IsExclusiveMouse() const { return m_kind == kMouse && (m_dwFlags & DISCL_EXCLUSIVE); }
    void RelativeModeOff() {
        if (!IsExclusiveMouse())
            return;
        // The lookup can come back null, for instance when the window is gone, and then there is
        // no mode to reset.
        if (sdl3::Window* w = sdlw_window_of(m_hWnd))
            sdlw_sdl.SDL_SetWindowRelativeMouseMode(w, false);
    }
    // The whole part of an accumulator, held in 32 bits; the rest stays for later.
    static LONG TakeWhole(double& accumulator) {
        // SDL motion can be fractional while the state holds integers. Three events of 0.4 sum to
        // 1.2: the read returns 1 and keeps 0.2, so slow movement adds up instead of being rounded
        // away.
        int32_t whole = Sdlw_TruncToInt32(accumulator);
        accumulator -= whole;
        return whole;
    }

    int32_t m_nRef = 1;
    DeviceKind m_kind;
    // Doubles as the exact cbData that GetDeviceState demands: 16 or 20 for a mouse, 256 for a
    // keyboard.
    DWORD m_dwDataSize = 0;  // 0 until a format is set
    // While still 0 the device counts as neither foreground nor exclusive, so Acquire asks for no
    // focus and does not touch the mouse mode.
    DWORD m_dwFlags = 0;
    HWND m_hWnd = nullptr;
    bool m_bAcquired = false;
    // Set by LoseAcquisition and cleared by the first valid read, by Unacquire or by a successful
    // Acquire.
    bool m_bLost = false;  // acquisition taken away and not yet reported
    // Sums since the last read or Acquire; the wheel sum is in WHEEL_DELTA units, not notches.
    double m_fMotionX = 0.0;
    double m_fMotionY = 0.0;
    double m_fWheel = 0.0;
    SdlwDirectInput* m_pOwner;
    SdlwDevice* m_pNext = nullptr;
};

HRESULT SdlwDirectInput::CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice,
                                      LPUNKNOWN pUnkOuter) {
    if (!lplpDirectInputDevice)
        return DIERR_INVALIDPARAM;
    *lplpDirectInputDevice = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    DeviceKind kind;
    if (rguid == GUID_SysMouse)
        kind = kMouse;
    else if (rguid == GUID_SysKeyboard)
        kind = kKeyboard;
    else
        return REGDB_E_CLASSNOTREG;
    // The new device starts with one reference, which passes to the caller, and takes its own
    // reference on this object.
    SdlwDevice* device = new (std::nothrow) SdlwDevice(kind, this);
    if (!device)
        return E_FAIL;
    *lplpDirectInputDevice = device;
    return DI_OK;
}

HRESULT SdlwDevice::Acquire() {
    if (m_dwDataSize == 0)
        return DIERR_INVALIDPARAM;
    // A repeated call changes nothing: motion gathered so far is kept and S_FALSE still counts as
    // success.
    if (m_bAcquired)
        return S_FALSE;
    sdl3::Window* window = sdlw_window_of(m_hWnd);
    // A foreground device needs an existing window that has the keyboard focus right now. A caller
    // that lost acquisition therefore keeps getting E_ACCESSDENIED until the player returns to the
    // window. Background devices skip the test.
    if (IsForeground() && (!window || !(sdlw_sdl.SDL_GetWindowFlags(window) & sdl3::WINDOW_INPUT_FOCUS)))
        return E_ACCESSDENIED;
    m_bAcquired = true;
    m_bLost = false;
    // Drops what was left from an earlier acquisition, so the first read does not jump.
    m_fMotionX = m_fMotionY = m_fWheel = 0.0;
    if (IsExclusiveMouse() && window)
        sdlw_sdl.SDL_SetWindowRelativeMouseMode(window, true);
    return DI_OK;
}

HRESULT SdlwDevice::GetDeviceState(DWORD cbData, LPVOID lpvData) {
    // Comes first so the result includes events still queued. A focus loss among them clears
    // m_bAcquired before the test below, and this same call reports it.
    sdlw_pump();
    if (!lpvData || m_dwDataSize == 0 || cbData != m_dwDataSize)
        return DIERR_INVALIDPARAM;
    if (!m_bAcquired) {
        // A loss is reported once: the first read returns DIERR_INPUTLOST, the following ones
        // DIERR_NOTACQUIRED until Acquire succeeds. A call with a wrong size returns earlier and
        // does not use up the report.
        if (m_bLost) {
            m_bLost = false;
            return DIERR_INPUTLOST;
        }
        return DIERR_NOTACQUIRED;
    }
    BYTE* out = static_cast<BYTE*>(lpvData);
    if (m_kind == kKeyboard) {
        std::memcpy(out, g_KeyState, sizeof(g_KeyState));
        return DI_OK;
    }
    // Taking the whole parts also subtracts them, so the axes are relative to the previous read.
    // Two mouse devices each have their own sums and do not steal motion from each other.
    LONG axes[3] = {TakeWhole(m_fMotionX), TakeWhole(m_fMotionY), TakeWhole(m_fWheel)};
    std::memcpy(out, axes, sizeof(axes));
    // The buttons fill what remains after the 12 bytes of axes: 16 - 12 = 4 or 20 - 12 = 8.
    // SetDataFormat admits no other mouse sizes, so the copy stays within g_ButtonState.
    std::memcpy(out + sizeof(axes), g_ButtonState, cbData - sizeof(axes));
    return DI_OK;
}

HRESULT SdlwDevice::SetDataFormat(LPCDIDATAFORMAT lpdf) {
    if (m_bAcquired)
        return DIERR_ACQUIRED;
    if (!lpdf || lpdf->dwSize != sizeof(DIDATAFORMAT) || lpdf->dwObjSize != sizeof(DIOBJECTDATAFORMAT))
        return DIERR_INVALIDPARAM;
    // Only the sizes decide. The object list is not read, and GetDeviceState lays data out as the
    // standard structures whatever the list says.
    bool fits = m_kind == kMouse ? (lpdf->dwDataSize == sizeof(DIMOUSESTATE) || lpdf->dwDataSize == sizeof(DIMOUSESTATE2))
                                 : lpdf->dwDataSize == sizeof(g_KeyState);
    if (!fits)
        return DIERR_INVALIDPARAM;
    m_dwDataSize = lpdf->dwDataSize;
    return DI_OK;
}

HRESULT SdlwDevice::SetCooperativeLevel(HWND hwnd, DWORD dwFlags) {
    if (m_bAcquired)
        return DIERR_ACQUIRED;
    bool exclusive = dwFlags & DISCL_EXCLUSIVE, nonExclusive = dwFlags & DISCL_NONEXCLUSIVE;
    bool foreground = dwFlags & DISCL_FOREGROUND, background = dwFlags & DISCL_BACKGROUND;
    // Exactly one flag of each pair is required, and 0x1F is all five flags together. Exclusive
    // with foreground (0x05) passes; 0x03 fails for naming both exclusive modes and no focus mode.
    if (exclusive == nonExclusive || foreground == background || dwFlags > 0x1F)
        return DIERR_INVALIDPARAM;
    if (exclusive && background)
        return E_NOTIMPL;
    // Background devices may name a window that SDL does not know, because Acquire does not need
    // its focus.
    if (foreground && !sdlw_window_of(hwnd))
        return DIERR_INVALIDPARAM;
    m_dwFlags = dwFlags;
    m_hWnd = hwnd;
    return DI_OK;
}

// DirectInput's button order: left, right, middle, then the extra buttons.
int ButtonIndex(uint8_t sdlButton) {
    // SDL counts left 1, middle 2, right 3, so the last two swap places: SDL button 3 gives index
    // 1, button 2 gives index 2. Other numbers give -1 and are ignored by the caller.
    static const int kIndex[5] = {0, 2, 1, 3, 4};
    return (sdlButton >= 1 && sdlButton <= 5) ? kIndex[sdlButton - 1] : -1;
}

}  // namespace

HRESULT WINAPI sdlw_DirectInput8Create(HINSTANCE, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut,
                                       LPUNKNOWN punkOuter) {
    if (!ppvOut)
        return E_INVALIDARG;
    *ppvOut = nullptr;
    if (punkOuter)
        return CLASS_E_NOAGGREGATION;
    if (dwVersion < 0x0800)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (dwVersion > 0x0800)
        return DIERR_BETADIRECTINPUTVERSION;
    if (riidltf != IID_IDirectInput8A)
        return E_NOINTERFACE;
    // Left until the arguments have passed, so a refused call does not start SDL video.
    if (!sdlw_video())
        return E_FAIL;
    SdlwDirectInput* di = new (std::nothrow) SdlwDirectInput();
    if (!di)
        return E_FAIL;
    *ppvOut = static_cast<IDirectInput8A*>(di);
    return DI_OK;
}

void sdlw_di_event(const sdl3::Event* event) {
    if (!event)
        return;
    switch (event->type) {
    case sdl3::EVENT_KEY_DOWN:
    case sdl3::EVENT_KEY_UP:
        // Code 0 stands for a scancode without a key and is skipped. A repeated key-down event
        // just stores 0x80 again.
        if (BYTE code = sdlw_scancode_to_dik(event->key.scancode))
            g_KeyState[code] = event->type == sdl3::EVENT_KEY_DOWN ? 0x80 : 0;
        break;
    case sdl3::EVENT_MOUSE_MOTION:
        for (SdlwDevice* d = g_pDevices; d; d = d->Next())
            d->AddMotion(event->motion.xrel, event->motion.yrel);
        break;
    case sdl3::EVENT_MOUSE_BUTTON_DOWN:
    case sdl3::EVENT_MOUSE_BUTTON_UP: {
        int index = ButtonIndex(event->button.button);
        if (index >= 0)
            g_ButtonState[index] = event->type == sdl3::EVENT_MOUSE_BUTTON_DOWN ? 0x80 : 0;
        break;
    }
    case sdl3::EVENT_MOUSE_WHEEL: {
        // DirectInput counts one notch as WHEEL_DELTA, 120. A fine wheel step of 0.25 becomes 30,
        // and with the flipped direction -30.
        double notches = double(event->wheel.y) * WHEEL_DELTA;
        if (event->wheel.direction == sdl3::MOUSEWHEEL_FLIPPED)
            notches = -notches;
        for (SdlwDevice* d = g_pDevices; d; d = d->Next())
            d->AddWheel(notches);
        break;
    }
    case sdl3::EVENT_WINDOW_FOCUS_LOST:
    case sdl3::EVENT_WINDOW_MINIMIZED:
        // SDL uses 0 for no window, so such an event must not be matched against a device whose
        // window has no ID.
        if (event->window.windowID == 0)
            break;
        for (SdlwDevice* d = g_pDevices; d; d = d->Next())
            if (d->IsAcquired() && d->IsForeground() && Sdlw_WindowId(d->Window()) == event->window.windowID)
                d->LoseAcquisition();
        break;
    default:
        break;
    }
}

void sdlw_di_window_gone(HWND hWnd) {
    // Unlike focus loss, this also takes background devices, since the window they are bound to no
    // longer exists.
    for (SdlwDevice* d = g_pDevices; d; d = d->Next())
        if (d->IsAcquired() && d->Window() == hWnd)
            d->LoseAcquisition();
}
