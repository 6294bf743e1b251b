// DirectSound 8 as the game calls it: the device, secondary and primary buffers,
// 3-D buffers and the 3-D listener, with DirectSound's slot order, structures and
// result codes, played through OpenAL. One device object per process.
#pragma once

#include "platform/d3d8.h"  // D3DVECTOR
#include "platform/win32.h"

// Result codes.
#define DS_OK S_OK
#define DSERR_INVALIDCALL ((HRESULT)0x88780032)
#define DSERR_BADFORMAT ((HRESULT)0x88780064)
#define DSERR_NODRIVER ((HRESULT)0x88780078)
#define DSERR_BUFFERLOST ((HRESULT)0x88780096)

// Buffer creation flags.
#define DSBCAPS_PRIMARYBUFFER 0x00000001
#define DSBCAPS_STATIC 0x00000002
#define DSBCAPS_LOCHARDWARE 0x00000004
#define DSBCAPS_LOCSOFTWARE 0x00000008
#define DSBCAPS_CTRL3D 0x00000010
#define DSBCAPS_CTRLFREQUENCY 0x00000020
#define DSBCAPS_CTRLPAN 0x00000040
#define DSBCAPS_CTRLVOLUME 0x00000080
#define DSBCAPS_GLOBALFOCUS 0x00008000
#define DSBCAPS_MUTE3DATMAXDISTANCE 0x00020000
#define DSBCAPS_LOCDEFER 0x00040000

// Play flags, status bits, lock flags, cooperative levels, 3-D apply flags.
#define DSBPLAY_LOOPING 0x00000001
#define DSBPLAY_TERMINATEBY_TIME 0x00000008
#define DSBPLAY_TERMINATEBY_DISTANCE 0x00000010
#define DSBPLAY_TERMINATEBY_PRIORITY 0x00000020
#define DSBSTATUS_PLAYING 0x00000001
#define DSBSTATUS_BUFFERLOST 0x00000002
#define DSBSTATUS_LOOPING 0x00000004
#define DSBLOCK_ENTIREBUFFER 0x00000002
#define DSSCL_NORMAL 1
#define DSSCL_PRIORITY 2
#define DS3D_IMMEDIATE 0x00000000
#define DS3D_DEFERRED 0x00000001

#define DSBVOLUME_MIN (-10000)
#define DSBVOLUME_MAX 0

// 36 bytes on 32-bit Windows; callers set dwSize to sizeof(DSBUFFERDESC).
typedef struct _DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
} DSBUFFERDESC, *LPDSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

// 64 bytes; callers set dwSize to sizeof(DS3DLISTENER).
typedef struct _DS3DLISTENER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    float flDistanceFactor;
    float flRolloffFactor;
    float flDopplerFactor;
} DS3DLISTENER, *LPDS3DLISTENER;
typedef const DS3DLISTENER* LPCDS3DLISTENER;

// Records only the unimplemented operations take.
typedef struct _DSCAPS DSCAPS, *LPDSCAPS;
typedef struct _DSBCAPS DSBCAPS, *LPDSBCAPS;
typedef struct _DS3DBUFFER DS3DBUFFER, *LPDS3DBUFFER;
typedef const DS3DBUFFER* LPCDS3DBUFFER;

extern const GUID IID_IDirectSound3DBuffer;    // {279AFA86-4981-11CE-A521-0020AF0BE560}
extern const GUID IID_IDirectSound3DListener;  // {279AFA84-4981-11CE-A521-0020AF0BE560}
extern const GUID DS3DALG_NO_VIRTUALIZATION;   // {C241333F-1C1B-11D2-94F5-00C04FC28ACA}

struct IDirectSoundBuffer;
struct IDirectSound8;

// The device: seven slots (the game calls no later one).
struct IDirectSound8 : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer,
                                                        LPUNKNOWN outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                                           IDirectSoundBuffer** duplicate) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) = 0;
};

// A primary or secondary buffer: 21 slots.
struct IDirectSoundBuffer : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD play, LPDWORD write) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVolume(LPLONG volume) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPan(LPLONG pan) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(IDirectSound8* device, LPCDSBUFFERDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1,
                                           LPVOID* ptr2, LPDWORD bytes2, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD offset) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX format) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPan(LONG pan) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFrequency(DWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID ptr1, DWORD bytes1, LPVOID ptr2, DWORD bytes2) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
};

// The 3-D controls of a secondary buffer: 21 slots.
struct IDirectSound3DBuffer : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER params) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeAngles(LPDWORD inside, LPDWORD outside) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeOrientation(D3DVECTOR* orientation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeOutsideVolume(LPLONG volume) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaxDistance(float* distance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMinDistance(float* distance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMode(LPDWORD mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* velocity) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER params, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeAngles(DWORD inside, DWORD outside, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeOrientation(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeOutsideVolume(LONG volume, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMaxDistance(float distance, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMinDistance(float distance, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMode(DWORD mode, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPosition(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVelocity(float x, float y, float z, DWORD apply) = 0;
};

// The listener, reached through the primary buffer: 18 slots.
struct IDirectSound3DListener : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER params) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDistanceFactor(float* factor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDopplerFactor(float* factor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOrientation(D3DVECTOR* front, D3DVECTOR* top) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRolloffFactor(float* factor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* velocity) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER params, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDistanceFactor(float factor, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDopplerFactor(float factor, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOrientation(float frontX, float frontY, float frontZ, float topX,
                                                     float topY, float topZ, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPosition(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRolloffFactor(float factor, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVelocity(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommitDeferredSettings() = 0;
};

typedef IDirectSound8* LPDIRECTSOUND8;
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;
typedef IDirectSound3DBuffer* LPDIRECTSOUND3DBUFFER;
typedef IDirectSound3DListener* LPDIRECTSOUND3DLISTENER;

// --- ds_device.cpp ---
// The process's device object (the GUID is ignored). A second call returns the same
// object with its count raised. CLASS_E_NOAGGREGATION with an outer object,
// E_INVALIDARG without an out pointer, DSERR_NODRIVER when OpenAL or its device
// cannot be had, E_OUTOFMEMORY.
HRESULT WINAPI DirectSoundCreate8(const GUID* device, LPDIRECTSOUND8* out, LPUNKNOWN outer);
// Background mute: after a call with 0 every buffer but the primary is silent, after
// one with nonzero each plays at its own volume again. The music window's focus hook
// calls it (with 0 only while muting in the background is switched on).
void dsal_set_focus(int focused);
