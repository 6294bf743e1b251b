// DirectInput 8 for the game, on SDL3: the interfaces in their slot order, key codes,
// data formats, GUIDs and result codes (the project's own declarations on every
// build), sdlw_DirectInput8Create, and the services the event pump calls.
#pragma once

#include "platform/win32.h"
#include "platform/window/sdl3_api.h"

// --- result codes ---
#define DI_OK S_OK
// A success code: SUCCEEDED accepts it, while a comparison with DI_OK does not. Poll, and
// Unacquire on a device that is not acquired, return it.
#define DI_NOEFFECT S_FALSE
#ifndef REGDB_E_CLASSNOTREG
// The guards here and below leave the value from the Windows headers in place when they already
// define it.
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#endif
#ifndef CLASS_E_NOAGGREGATION
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#endif
// An alias, like the next four: the names differ but the values are equal, so a switch cannot hold
// both DIERR_INVALIDPARAM and E_INVALIDARG as cases.
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_UNSUPPORTED E_NOTIMPL
#define DIERR_NOINTERFACE E_NOINTERFACE
// What Acquire returns for a foreground device whose window lacks the focus; trying again later is
// the normal answer.
#define DIERR_OTHERAPPHASPRIO E_ACCESSDENIED
#define DIERR_DEVICENOTREG REGDB_E_CLASSNOTREG
// Returned by SetDataFormat and SetCooperativeLevel while the device is acquired; call Unacquire
// first.
#define DIERR_ACQUIRED ((HRESULT)0x800700AA)
// The device was not acquired, or its loss has already been reported.
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000C)
// Acquisition was taken away since the last valid read. The caller should Acquire again.
#define DIERR_INPUTLOST ((HRESULT)0x8007001E)
#define DIERR_OLDDIRECTINPUTVERSION ((HRESULT)0x8007047E)
#define DIERR_BETADIRECTINPUTVERSION ((HRESULT)0x80070481)

// --- cooperative levels and data formats ---
#define DISCL_EXCLUSIVE 0x00000001
// SetCooperativeLevel wants exactly one of exclusive and non-exclusive, and exactly one of
// foreground and background.
#define DISCL_NONEXCLUSIVE 0x00000002
#define DISCL_FOREGROUND 0x00000004
// Accepted only together with DISCL_NONEXCLUSIVE; with DISCL_EXCLUSIVE the device answers
// E_NOTIMPL.
#define DISCL_BACKGROUND 0x00000008
#define DISCL_NOWINKEY 0x00000010

// These two belong in DIDATAFORMAT::dwFlags. The DIDFT_ values belong in
// DIOBJECTDATAFORMAT::dwType and number the axis kinds the other way round: absolute is 1 here but
// 2 there, so the two sets must not be mixed.
#define DIDF_ABSAXIS 0x00000001
#define DIDF_RELAXIS 0x00000002
#define DIDFT_RELAXIS 0x00000001
#define DIDFT_ABSAXIS 0x00000002
// Both axis bits together, 1 | 2, so either kind matches; DIDFT_BUTTON joins 4 | 8 in the same
// way.
#define DIDFT_AXIS 0x00000003
#define DIDFT_PSHBUTTON 0x00000004
#define DIDFT_TGLBUTTON 0x00000008
#define DIDFT_BUTTON 0x0000000C
// Covers the 16 instance bits that DIDFT_MAKEINSTANCE fills, and stands for whichever instance
// fits.
#define DIDFT_ANYINSTANCE 0x00FFFF00
#define DIDFT_OPTIONAL 0x80000000
// Puts the instance number above the type byte: 0x1D becomes 0x1D00, and with DIDFT_BUTTON 0x1D0C.
// The cast limits n to 16 bits, so it cannot reach DIDFT_OPTIONAL.
#define DIDFT_MAKEINSTANCE(n) ((WORD)(n) << 8)

// Says where one axis, button or key goes in the state buffer. Its size depends on the pointer
// width, so dwObjSize must come from sizeof and not from a fixed number.
typedef struct _DIOBJECTDATAFORMAT {
    const GUID* pguid;
    // Byte offset in the state buffer, for example 12 for the first mouse button, after three
    // 4-byte axes.
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
} DIOBJECTDATAFORMAT, *LPDIOBJECTDATAFORMAT;
typedef const DIOBJECTDATAFORMAT* LPCDIOBJECTDATAFORMAT;

// Describes a whole state buffer. SetDataFormat compares both size fields with sizeof and refuses
// a mismatch.
typedef struct _DIDATAFORMAT {
    DWORD dwSize;     // sizeof(DIDATAFORMAT)
    DWORD dwObjSize;  // sizeof(DIOBJECTDATAFORMAT)
    DWORD dwFlags;
    // Bytes in the state buffer; after SetDataFormat, GetDeviceState accepts exactly this cbData.
    DWORD dwDataSize;
    DWORD dwNumObjs;
    // Points to dwNumObjs records.
    LPDIOBJECTDATAFORMAT rgodf;
} DIDATAFORMAT, *LPDIDATAFORMAT;
typedef const DIDATAFORMAT* LPCDIDATAFORMAT;

// 3 x 4 + 4 = 16 bytes. GetDeviceState copies raw bytes into this layout, axes first, so field
// order and sizes must not change.
typedef struct _DIMOUSESTATE {
    LONG lX;
    LONG lY;
    // Wheel movement since the last read, 120 for each notch.
    LONG lZ;
    // 0x80 while down, else 0, in the order left, right, middle, extra 1.
    BYTE rgbButtons[4];
} DIMOUSESTATE, *LPDIMOUSESTATE;

// The same axes with eight buttons: 3 x 4 + 8 = 20 bytes. The size alone tells the device which of
// the two layouts is in use.
typedef struct _DIMOUSESTATE2 {
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[8];
} DIMOUSESTATE2, *LPDIMOUSESTATE2;

// Records of the slots that answer E_NOTIMPL; never filled here.
struct DIDEVCAPS;
struct DIPROPHEADER;
struct DIDEVICEOBJECTDATA;
struct DIDEVICEOBJECTINSTANCEA;
struct DIDEVICEINSTANCEA;
struct DIEFFECT;
struct DIEFFECTINFOA;
struct DIEFFESCAPE;
struct DIFILEEFFECT;
struct DIACTIONFORMATA;
struct DIDEVICEIMAGEINFOHEADERA;
struct DICONFIGUREDEVICESPARAMSA;
struct IDirectInputEffect;
typedef BOOL(CALLBACK* LPDIENUMDEVICESCALLBACKA)(const DIDEVICEINSTANCEA*, LPVOID);
typedef BOOL(CALLBACK* LPDIENUMDEVICEOBJECTSCALLBACKA)(const DIDEVICEOBJECTINSTANCEA*, LPVOID);
typedef BOOL(CALLBACK* LPDIENUMEFFECTSCALLBACKA)(const DIEFFECTINFOA*, LPVOID);
typedef BOOL(CALLBACK* LPDIENUMCREATEDEFFECTOBJECTSCALLBACK)(IDirectInputEffect*, LPVOID);
typedef BOOL(CALLBACK* LPDIENUMEFFECTSINFILECALLBACK)(const DIFILEEFFECT*, LPVOID);
// The struct keyword declares IDirectInputDevice8A here, as its definition only comes further
// down.
typedef BOOL(CALLBACK* LPDIENUMDEVICESBYSEMANTICSCBA)(const DIDEVICEINSTANCEA*, struct IDirectInputDevice8A*,
                                                       DWORD, DWORD, LPVOID);
typedef BOOL(CALLBACK* LPDICONFIGUREDEVICESCALLBACK)(IUnknown*, LPVOID);

// --- interfaces, in slot order ---
struct IDirectInputDevice8A : public IUnknown {
    // The slots of IUnknown come before this one. Callers reach a method by its position, so
    // inserting, removing or reordering a declaration would send calls to the wrong method.
    virtual HRESULT STDMETHODCALLTYPE GetCapabilities(DIDEVCAPS* lpDIDevCaps) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA lpCallback, LPVOID pvRef,
                                                  DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperty(REFGUID rguidProp, DIPROPHEADER* pdiph) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProperty(REFGUID rguidProp, const DIPROPHEADER* pdiph) = 0;
    // Needs a data format first, otherwise DIERR_INVALIDPARAM. S_FALSE means it was already
    // acquired.
    virtual HRESULT STDMETHODCALLTYPE Acquire() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unacquire() = 0;
    // Handles pending events before it reads. For a mouse, each successful call uses up the
    // movement it returns, so a second call straight after it sees only what is new.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD cbData, LPVOID lpvData) = 0;
    // Buffered input is not offered; a press and release that both fall between two reads of the
    // state go unseen.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD cbObjectData, DIDEVICEOBJECTDATA* rgdod,
                                                    LPDWORD pdwInOut, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT lpdf) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE hEvent) = 0;
    // The flags and the window are stored together and take effect at the next Acquire.
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObjectInfo(DIDEVICEOBJECTINSTANCEA* pdidoi, DWORD dwObj,
                                                    DWORD dwHow) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceInfo(DIDEVICEINSTANCEA* pdidi) = 0;
    virtual HRESULT STDMETHODCALLTYPE RunControlPanel(HWND hwndOwner, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE hinst, DWORD dwVersion, REFGUID rguid) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID rguid, const DIEFFECT* lpeff,
                                                   IDirectInputEffect** ppdeff, LPUNKNOWN punkOuter) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA lpCallback, LPVOID pvRef,
                                                  DWORD dwEffType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEffectInfo(DIEFFECTINFOA* pdei, REFGUID rguid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD pdwOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK lpCallback,
                                                               LPVOID pvRef, DWORD fl) = 0;
    virtual HRESULT STDMETHODCALLTYPE Escape(DIEFFESCAPE* pesc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Poll() = 0;
    virtual HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD cbObjectData, const DIDEVICEOBJECTDATA* rgdod,
                                                     LPDWORD pdwInOut, DWORD fl) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR lpszFileName, LPDIENUMEFFECTSINFILECALLBACK pec,
                                                        LPVOID pvRef, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR lpszFileName, DWORD dwEntries,
                                                        DIFILEEFFECT* rgDiFileEft, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildActionMap(DIACTIONFORMATA* lpdiaf, LPCSTR lpszUserName,
                                                     DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActionMap(DIACTIONFORMATA* lpdiaf, LPCSTR lpszUserName,
                                                   DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImageInfo(DIDEVICEIMAGEINFOHEADERA* lpdiDevImageInfoHeader) = 0;
};
typedef IDirectInputDevice8A* LPDIRECTINPUTDEVICE8A;

struct IDirectInput8A : public IUnknown {
    // On success the caller owns one reference to the device. On failure the out pointer, if
    // given, is null.
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice,
                                                   LPUNKNOWN pUnkOuter) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDevices(DWORD dwDevType, LPDIENUMDEVICESCALLBACKA lpCallback,
                                                  LPVOID pvRef, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID rguidInstance) = 0;
    virtual HRESULT STDMETHODCALLTYPE RunControlPanel(HWND hwndOwner, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE hinst, DWORD dwVersion) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindDevice(REFGUID rguidClass, LPCSTR ptszName, GUID* pguidInstance) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR ptszUserName, DIACTIONFORMATA* lpdiActionFormat,
                                                             LPDIENUMDEVICESBYSEMANTICSCBA lpCallback,
                                                             LPVOID pvRef, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK lpdiCallback,
                                                       DICONFIGUREDEVICESPARAMSA* lpdiCDParams, DWORD dwFlags,
                                                       LPVOID pvRefData) = 0;
};
typedef IDirectInput8A* LPDIRECTINPUT8A;

// --- sdlw_dinput_formats.cpp: identifiers and the standard data formats ---
extern const GUID IID_IDirectInput8A;
extern const GUID IID_IDirectInputDevice8A;
// With GUID_SysKeyboard, the only devices CreateDevice can make.
extern const GUID GUID_SysMouse;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_XAxis;
extern const GUID GUID_YAxis;
extern const GUID GUID_ZAxis;
extern const GUID GUID_Key;
// Pass one of these three to SetDataFormat; their sizes are the ones the devices accept.
extern const DIDATAFORMAT c_dfDIMouse;     // 16 bytes: DIMOUSESTATE
extern const DIDATAFORMAT c_dfDIMouse2;    // 20 bytes: DIMOUSESTATE2
extern const DIDATAFORMAT c_dfDIKeyboard;  // 256 bytes, one per key code

// --- sdlw_dinput.cpp ---
// The DirectInput object: version 0x0800 and IID_IDirectInput8A only; starts SDL
// video. E_INVALIDARG for a null out pointer; otherwise it is set (null on failure):
// CLASS_E_NOAGGREGATION, DIERR_OLDDIRECTINPUTVERSION, DIERR_BETADIRECTINPUTVERSION,
// E_NOINTERFACE, E_FAIL (no video, no memory).
HRESULT WINAPI sdlw_DirectInput8Create(HINSTANCE hinst, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut,
                                       LPUNKNOWN punkOuter);
// One SDL event into the keyboard and button state and the acquired mice; focus loss
// and minimising take acquisition from the foreground devices of that window.
void sdlw_di_event(const sdl3::Event* event);
// Every acquired device bound to the window loses acquisition (reported as
// DIERR_INPUTLOST at its next read).
void sdlw_di_window_gone(HWND hWnd);

// --- sdlw_dik.cpp: SDL3 scancodes to key codes ---
constexpr int kSdlwDikCount = 287;
// A reference to the array keeps its length in the type, so sizeof gives the full table and a loop
// can be bounded by it.
extern const BYTE (&sdlw_dik)[kSdlwDikCount];  // by SDL3 scancode; 0 = no key
// The key code of an SDL3 scancode; 0 outside 1..286.
BYTE sdlw_scancode_to_dik(int scancode);

// --- key codes ---
#define DIK_ESCAPE 0x01
// The codes name key positions and fit in a byte, so each one indexes the 256-byte keyboard state.
// In this row a digit's code is the digit plus 1, except 0, which follows 9 as 0x0B.
#define DIK_1 0x02
#define DIK_2 0x03
#define DIK_3 0x04
#define DIK_4 0x05
#define DIK_5 0x06
#define DIK_6 0x07
#define DIK_7 0x08
#define DIK_8 0x09
#define DIK_9 0x0A
#define DIK_0 0x0B
#define DIK_MINUS 0x0C
#define DIK_EQUALS 0x0D
#define DIK_BACK 0x0E
#define DIK_TAB 0x0F
// Letters follow the keyboard rows, not the alphabet, so a code cannot be computed from a
// character.
#define DIK_Q 0x10
#define DIK_W 0x11
#define DIK_E 0x12
#define DIK_R 0x13
#define DIK_T 0x14
#define DIK_Y 0x15
#define DIK_U 0x16
#define DIK_I 0x17
#define DIK_O 0x18
#define DIK_P 0x19
#define DIK_LBRACKET 0x1A
#define DIK_RBRACKET 0x1B
#define DIK_RETURN 0x1C
#define DIK_LCONTROL 0x1D
#define DIK_A 0x1E
#define DIK_S 0x1F
#define DIK_D 0x20
#define DIK_F 0x21
#define DIK_G 0x22
#define DIK_H 0x23
#define DIK_J 0x24
#define DIK_K 0x25
#define DIK_L 0x26
#define DIK_SEMICOLON 0x27
#define DIK_APOSTROPHE 0x28
#define DIK_GRAVE 0x29
#define DIK_LSHIFT 0x2A
#define DIK_BACKSLASH 0x2B
#define DIK_Z 0x2C
#define DIK_X 0x2D
#define DIK_C 0x2E
#define DIK_V 0x2F
#define DIK_B 0x30
#define DIK_N 0x31
#define DIK_M 0x32
#define DIK_COMMA 0x33
#define DIK_PERIOD 0x34
#define DIK_SLASH 0x35
#define DIK_RSHIFT 0x36
#define DIK_MULTIPLY 0x37
// MENU is the Alt key, here the left one.
#define DIK_LMENU 0x38
#define DIK_SPACE 0x39
#define DIK_CAPITAL 0x3A
// F1 to F10 are consecutive, 0x3B to 0x44. F11 and F12 are not: they sit at 0x57 and 0x58, so F1
// plus 10 would give DIK_NUMLOCK.
#define DIK_F1 0x3B
#define DIK_F2 0x3C
#define DIK_F3 0x3D
#define DIK_F4 0x3E
#define DIK_F5 0x3F
#define DIK_F6 0x40
#define DIK_F7 0x41
#define DIK_F8 0x42
#define DIK_F9 0x43
#define DIK_F10 0x44
#define DIK_NUMLOCK 0x45
#define DIK_SCROLL 0x46
// The keypad runs by rows from the top, with subtract and add at the row ends: 7 8 9, 4 5 6, 1 2
// 3, then 0 and decimal.
#define DIK_NUMPAD7 0x47
#define DIK_NUMPAD8 0x48
#define DIK_NUMPAD9 0x49
#define DIK_SUBTRACT 0x4A
#define DIK_NUMPAD4 0x4B
#define DIK_NUMPAD5 0x4C
#define DIK_NUMPAD6 0x4D
#define DIK_ADD 0x4E
#define DIK_NUMPAD1 0x4F
#define DIK_NUMPAD2 0x50
#define DIK_NUMPAD3 0x51
#define DIK_NUMPAD0 0x52
#define DIK_DECIMAL 0x53
#define DIK_OEM_102 0x56
#define DIK_F11 0x57
#define DIK_F12 0x58
#define DIK_F13 0x64
#define DIK_F14 0x65
#define DIK_F15 0x66
#define DIK_KANA 0x70
#define DIK_ABNT_C1 0x73
#define DIK_CONVERT 0x79
#define DIK_NOCONVERT 0x7B
#define DIK_YEN 0x7D
#define DIK_ABNT_C2 0x7E
#define DIK_NUMPADEQUALS 0x8D
#define DIK_PREVTRACK 0x90
#define DIK_NEXTTRACK 0x99
// Many codes from here on are a base key plus 0x80: 0x1C + 0x80 = 0x9C for Enter, 0x1D + 0x80 =
// 0x9D for right Ctrl.
#define DIK_NUMPADENTER 0x9C
#define DIK_RCONTROL 0x9D
#define DIK_MUTE 0xA0
#define DIK_PLAYPAUSE 0xA2
#define DIK_MEDIASTOP 0xA4
#define DIK_VOLUMEDOWN 0xAE
#define DIK_VOLUMEUP 0xB0
#define DIK_WEBHOME 0xB2
#define DIK_NUMPADCOMMA 0xB3
#define DIK_DIVIDE 0xB5
#define DIK_SYSRQ 0xB7
#define DIK_RMENU 0xB8
#define DIK_PAUSE 0xC5
// The navigation keys are their keypad twins plus 0x80: DIK_NUMPAD7 0x47 gives Home 0xC7,
// DIK_NUMPAD8 0x48 gives Up 0xC8. They stay distinct from the keypad in the state.
#define DIK_HOME 0xC7
#define DIK_UP 0xC8
// PRIOR is Page Up and NEXT, below, is Page Down.
#define DIK_PRIOR 0xC9
#define DIK_LEFT 0xCB
#define DIK_RIGHT 0xCD
#define DIK_END 0xCF
#define DIK_DOWN 0xD0
#define DIK_NEXT 0xD1
#define DIK_INSERT 0xD2
#define DIK_DELETE 0xD3
#define DIK_LWIN 0xDB
#define DIK_RWIN 0xDC
#define DIK_APPS 0xDD
#define DIK_POWER 0xDE
#define DIK_SLEEP 0xDF
#define DIK_WAKE 0xE3
#define DIK_WEBSEARCH 0xE5
#define DIK_WEBFAVORITES 0xE6
#define DIK_WEBREFRESH 0xE7
#define DIK_WEBSTOP 0xE8
#define DIK_WEBFORWARD 0xE9
#define DIK_WEBBACK 0xEA
#define DIK_MEDIASELECT 0xED
