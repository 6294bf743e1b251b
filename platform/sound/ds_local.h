// The DirectSound layer's own records: the device object, its voices (buffers) and
// the sound data that a voice and its duplicates share.
#pragma once

#include "platform/sound/al_api.h"
#include "platform/sound/dsal.h"
#include "platform/sound/dsound8.h"

#include <cstdint>

// Every slot that is not implemented answers through this one function.
HRESULT dsal_notimpl();

// Shared by a voice and its duplicates; freed with its last user.
struct DsSoundData {
    int nUsers = 0;
    uint8_t* pMem = nullptr;  // the memory copy of the buffer (dwSize bytes)
    DWORD dwSize = 0;
    ALuint alBuffer = 0;
    ALenum alFormat = 0;
    DWORD dwBlockAlign = 0;   // bytes per sample frame, 1..4
    DWORD dwRate = 0;
};

struct DsDevice;
struct DsVoice;

// The buffer interface of a voice (its first word).
struct DsBufferTable : public IDirectSoundBuffer {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD, LPDWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetVolume(LPLONG) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetPan(LPLONG) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override;
    HRESULT STDMETHODCALLTYPE Initialize(IDirectSound8*, LPCDSBUFFERDESC) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1, LPVOID* ptr2,
                                   LPDWORD bytes2, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD offset) override;
    HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX format) override;
    HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) override;
    HRESULT STDMETHODCALLTYPE SetPan(LONG) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID ptr1, DWORD bytes1, LPVOID ptr2, DWORD bytes2) override;
    HRESULT STDMETHODCALLTYPE Restore() override;
};

// The 3-D interface of a voice (its second word).
struct Ds3DBufferTable : public IDirectSound3DBuffer {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return dsal_notimpl(); }
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetConeAngles(LPDWORD, LPDWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetConeOrientation(D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetConeOutsideVolume(LPLONG) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetMaxDistance(float*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetMinDistance(float*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetMode(LPDWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetConeAngles(DWORD, DWORD, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetConeOrientation(float, float, float, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetConeOutsideVolume(LONG, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetMaxDistance(float distance, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetMinDistance(float distance, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetMode(DWORD, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetPosition(float x, float y, float z, DWORD apply) override;
    // Never called by the game; present so that every slot of the interface answers.
    HRESULT STDMETHODCALLTYPE SetVelocity(float, float, float, DWORD) override { return dsal_notimpl(); }
};

// Deferred 3-D values of a voice.
enum : DWORD { kDeferPosition = 1, kDeferMinDistance = 2, kDeferMaxDistance = 4 };

// A buffer: one OpenAL source on shared sound data (none for the primary buffer).
struct DsVoice final : public DsBufferTable, public Ds3DBufferTable {
    int nRefs = 1;            // shared by both interfaces
    int bPrimary = 0;
    DWORD dwFlags = 0;        // DSBCAPS bits given at creation
    ALuint alSource = 0;
    DsSoundData* pData = nullptr;
    LONG lVolume = 0;         // hundredths of a decibel, -10000..0
    float fGainSent = -1.0f;  // below 0: the next gain update always sends
    float x = 0, y = 0, z = 0;  // DirectSound coordinates
    float fMinDistance = 1.0f;
    float fMaxDistance = 1e9f;
    float dx = 0, dy = 0, dz = 0;
    float fDeferredMin = 0, fDeferredMax = 0;
    DWORD dwDeferred = 0;     // kDefer* bits
    DsDevice* pDevice = nullptr;
    DsVoice* pNext = nullptr;
};

// The device's own interface (its first word).
struct DsDeviceTable : public IDirectSound8 {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return dsal_notimpl(); }
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer,
                                                LPUNKNOWN outer) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                                   IDirectSoundBuffer** duplicate) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override;
};

// The listener interface (the device's second word).
struct DsListenerTable : public IDirectSound3DListener {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return dsal_notimpl(); }
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER params) override;
    HRESULT STDMETHODCALLTYPE GetDistanceFactor(float*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetDopplerFactor(float*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetOrientation(D3DVECTOR*, D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetRolloffFactor(float*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR*) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetDistanceFactor(float, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetDopplerFactor(float, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                             float topZ, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetPosition(float x, float y, float z, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetRolloffFactor(float, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE SetVelocity(float, float, float, DWORD) override { return dsal_notimpl(); }
    HRESULT STDMETHODCALLTYPE CommitDeferredSettings() override;
};

// Deferred listener values.
enum : DWORD { kDeferListenerPosition = 1, kDeferListenerOrientation = 2 };

// The process's one device object.
struct DsDevice final : public DsDeviceTable, public DsListenerTable {
    int nRefs = 1;
    int nListenerRefs = 0;
    DsVoice* pVoices = nullptr;   // newest first
    DsVoice* pPrimary = nullptr;
    float pos[3] = {0, 0, 0};     // DirectSound coordinates
    float front[3] = {0, 0, 1};
    float top[3] = {0, 1, 0};
    float dpos[3] = {0, 0, 0};
    float dfront[3] = {0, 0, 0};
    float dtop[3] = {0, 0, 0};
    DWORD dwDeferred = 0;         // kDeferListener* bits
};

// --- ds_device.cpp ---
// 1 while the effects are muted for a window in the background.
int dsal_is_unfocused();

// --- ds_buffer.cpp: shared by the device and its buffers ---
// Recomputes a voice's gain (volume, distance mute, background mute) and sends it to
// OpenAL when it changed.
void voice_gain(DsVoice* voice);
// Uploads the whole memory copy into a new OpenAL buffer and moves every voice that
// shares the data to it, keeping each one's play state and offset. DS_OK or
// E_OUTOFMEMORY (the data then keeps its old buffer).
HRESULT data_upload(DsDevice* device, DsSoundData* data);
// Unlinks a voice from its device and frees it (and the data with its last user).
void voice_free(DsVoice* voice);
// Takes a voice out of its device's list.
void voice_unlink(DsVoice* voice);
// Frees sound data that no voice uses, with its OpenAL buffer.
void data_delete(DsSoundData* data);
// Whether a voice has the 3-D controls (DSBCAPS_CTRL3D) and a source.
bool voice_is3d(const DsVoice* voice);
