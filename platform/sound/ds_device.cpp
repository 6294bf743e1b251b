// The DirectSound device object: creation, buffers and duplicates, the 3-D listener
// and the background mute.
#include "platform/sound/ds_local.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Creates the process's one sound device and, through it, the voices that play and the listener
// that 3-D voices are heard from. DirectSoundCreate8 loads the library and acquires a context
// before a voice can exist, and the last device Release frees the voices before giving the context
// back. Creating a buffer makes sound data plus a voice, while duplicating adds only a voice on
// the same data. Listener changes apply at once or wait, marked in dwDeferred, for
// CommitDeferredSettings, which also applies the waiting voice changes. The focus state lives
// outside the device and outlasts it.
const GUID IID_IDirectSound3DBuffer = {0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectSound3DListener = {0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID DS3DALG_NO_VIRTUALIZATION = {0xC241333F, 0x1C1B, 0x11D2, {0x94, 0xF5, 0x00, 0xC0, 0x4F, 0xC2, 0x8A, 0xCA}};

namespace {

DsDevice* g_dev;   // the process's device object, null while none exists
int g_unfocused;   // 1 while the effects are muted for a window in the background

// The minimum is the size of the largest accepted frame, 16-bit stereo, so a buffer holds at least
// one whole frame. SetCurrentPosition relies on this when it steps back one frame from the end.
const DWORD kMinBufferBytes = 4;
// The limit also keeps sizes positive when they are cast to the signed ALsizei.
const DWORD kMaxBufferBytes = 0x0FFFFFFF;

DsDevice* Device(DsDeviceTable* table) {
    return static_cast<DsDevice*>(table);
}

DsDevice* Device(DsListenerTable* table) {
    return static_cast<DsDevice*>(table);
}

// Goes down through the table class to reach the voice, so the pointer must come from this layer;
// nothing checks that at run time.
DsVoice* VoiceOf(IDirectSoundBuffer* buffer) {
    return static_cast<DsVoice*>(static_cast<DsBufferTable*>(buffer));
}

// New voices go to the front of the list. pDevice must be set here because voice_unlink finds the
// list through it.
void LinkVoice(DsDevice* dev, DsVoice* voice) {
    voice->pDevice = dev;
    voice->pNext = dev->pVoices;
    dev->pVoices = voice;
}

// Puts a new or duplicated voice's source into its starting state.
void SourceSetup(DsVoice* voice) {
    const DsalApi* A = dsal_get_api();
    ALuint s = voice->alSource;
    if (voice->dwFlags & DSBCAPS_CTRL3D) {
        A->alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        A->alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        A->alSourcef(s, AL_REFERENCE_DISTANCE, voice->fMinDistance);
        A->alSourcef(s, AL_MAX_DISTANCE, voice->fMaxDistance);
        A->alSource3f(s, AL_POSITION, voice->x, voice->y, -voice->z);
    } else {
        // A voice without 3-D control sits on the listener with no rolloff, so moving the listener
        // does not change how it sounds.
        A->alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        A->alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        A->alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    A->alSourcei(s, AL_LOOPING, AL_FALSE);
    if (voice->pData && voice->pData->alBuffer)
        A->alSourcei(s, AL_BUFFER, (ALint)voice->pData->alBuffer);
    // Marks the gain as never sent, so voice_gain sends it whatever the value; a voice made while
    // the window is in the background starts muted.
    voice->fGainSent = -1.0f;
    voice_gain(voice);
}

// A new voice on existing data with a source of its own; null (and nothing linked)
// when memory or the source cannot be had.
DsVoice* NewVoice(DsDevice* dev, DsSoundData* data, DWORD flags) {
    DsVoice* voice = new (std::nothrow) DsVoice();
    if (!voice)
        return nullptr;
    const DsalApi* A = dsal_get_api();
    LinkVoice(dev, voice);
    // Clears an older error so that the check below judges alGenSources alone.
    A->alGetError();
    A->alGenSources(1, &voice->alSource);
    if (A->alGetError() != AL_NO_ERROR) {
        voice_unlink(voice);
        delete voice;
        return nullptr;
    }
    // The user count rises only after the source exists, so a failure leaves the data as it was
    // and the caller decides whether to delete it.
    ++data->nUsers;
    voice->dwFlags = flags;
    voice->pData = data;
    return voice;
}

// Accepts only PCM with one or two channels of 8 or 16 bits, at 100 to 200000 samples per second,
// which AlFormat can then map without an error case.
HRESULT CheckFormat(const WAVEFORMATEX* f) {
    if (f->wFormatTag != WAVE_FORMAT_PCM || f->nChannels < 1 || f->nChannels > 2 ||
        (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) || f->nSamplesPerSec < 100 ||
        f->nSamplesPerSec > 200000)
        return DSERR_BADFORMAT;
    return DS_OK;
}

ALenum AlFormat(WORD channels, WORD bits) {
    if (channels == 1)
        return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// A device has at most one primary voice. Asking again returns the same one with another reference
// and replaces its flags with the new ones. It gets no source and no data, and a size or format in
// the description is refused.
HRESULT CreatePrimary(DsDevice* dev, const DSBUFFERDESC* desc, IDirectSoundBuffer** out) {
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat)
        return E_INVALIDARG;
    if (DsVoice* primary = dev->pPrimary) {
        ++primary->nRefs;
        primary->dwFlags = desc->dwFlags;
        *out = primary;
        return DS_OK;
    }
    DsVoice* primary = new (std::nothrow) DsVoice();
    if (!primary)
        return E_OUTOFMEMORY;
    primary->bPrimary = 1;
    primary->dwFlags = desc->dwFlags;
    LinkVoice(dev, primary);
    dev->pPrimary = primary;
    *out = primary;
    return DS_OK;
}

ULONG ds_AddRef(DsDevice* dev) {
    return (ULONG)++dev->nRefs;
}

ULONG ds_Release(DsDevice* dev) {
    if (--dev->nRefs > 0)
        return (ULONG)dev->nRefs;
    // Voices go whatever their own counts say, so buffer pointers still held by the caller are
    // dead after this. The loop ends because voice_free unlinks the head each time.
    while (dev->pVoices)
        voice_free(dev->pVoices);
    // The context must outlast the voices, since deleting sources and buffers needs it.
    dsal_ctx_release();
    if (g_dev == dev)
        g_dev = nullptr;
    delete dev;
    return 0;
}

// Builds in the order memory, OpenAL buffer, voice, source settings, and each failure undoes what
// came before it. The output is null unless the whole chain succeeds, once the arguments have
// passed the first checks.
HRESULT ds_CreateSoundBuffer(DsDevice* dev, LPCDSBUFFERDESC desc, IDirectSoundBuffer** out, LPUNKNOWN outer) {
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Our own record's size: 36 bytes on 32-bit builds, more where pointers are wider.
    if (!out || !desc || desc->dwSize != sizeof(DSBUFFERDESC))
        return E_INVALIDARG;
    *out = nullptr;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER)
        return CreatePrimary(dev, desc, out);

    const WAVEFORMATEX* f = desc->lpwfxFormat;
    if (!f || desc->dwBufferBytes < kMinBufferBytes || desc->dwBufferBytes > kMaxBufferBytes)
        return E_INVALIDARG;
    HRESULT hr = CheckFormat(f);
    if (FAILED(hr))
        return hr;
    // OpenAL places only mono sounds in space, so a stereo buffer cannot have 3-D control; panning
    // cannot be combined with it either.
    if ((desc->dwFlags & DSBCAPS_CTRL3D) && (f->nChannels != 1 || (desc->dwFlags & DSBCAPS_CTRLPAN)))
        return E_INVALIDARG;

    DsSoundData* data = new (std::nothrow) DsSoundData();
    if (!data)
        return E_OUTOFMEMORY;
    data->pMem = static_cast<uint8_t*>(malloc(desc->dwBufferBytes));
    if (!data->pMem) {
        delete data;
        return E_OUTOFMEMORY;
    }
    // Silence is the midpoint 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones.
    memset(data->pMem, f->wBitsPerSample == 8 ? 0x80 : 0, desc->dwBufferBytes);
    data->dwSize = desc->dwBufferBytes;
    // Bytes in one frame: 16-bit stereo gives 16 / 8 * 2 = 4.
    data->dwBlockAlign = (DWORD)(f->wBitsPerSample / 8) * f->nChannels;
    data->dwRate = f->nSamplesPerSec;
    data->alFormat = AlFormat(f->nChannels, f->wBitsPerSample);

    // Uploading before the voice exists means no source has to be switched over; SourceSetup
    // attaches the buffer afterwards.
    hr = data_upload(dev, data);
    if (FAILED(hr)) {
        data_delete(data);
        return hr;
    }
    DsVoice* voice = NewVoice(dev, data, desc->dwFlags);
    if (!voice) {
        data_delete(data);
        return E_OUTOFMEMORY;
    }
    SourceSetup(voice);
    *out = voice;
    return DS_OK;
}

// The copy shares the sound data, so a later Unlock on either voice changes both. It has its own
// source, volume and position, and it starts out not playing, whatever the original is doing.
HRESULT ds_DuplicateSoundBuffer(DsDevice* dev, IDirectSoundBuffer* original, IDirectSoundBuffer** out) {
    if (!original || !out)
        return E_INVALIDARG;
    *out = nullptr;
    DsVoice* from = VoiceOf(original);
    if (from->bPrimary)
        return DSERR_INVALIDCALL;
    DsVoice* voice = NewVoice(dev, from->pData, from->dwFlags);
    if (!voice)
        return E_OUTOFMEMORY;
    // These must be copied before SourceSetup, which sends them to the source.
    voice->lVolume = from->lVolume;
    voice->x = from->x;
    voice->y = from->y;
    voice->z = from->z;
    voice->fMinDistance = from->fMinDistance;
    voice->fMaxDistance = from->fMaxDistance;
    SourceSetup(voice);
    *out = voice;
    return DS_OK;
}

// Accepts any level without using it; muting in the background goes through dsal_set_focus
// instead.
HRESULT ds_SetCooperativeLevel(DsDevice*, HWND, DWORD) {
    return DS_OK;
}

// Gain of every 3-D voice, after the listener or a deferred value moved.
void UpdateGains3D(DsDevice* dev) {
    for (DsVoice* v = dev->pVoices; v; v = v->pNext)
        if (voice_is3d(v))
            voice_gain(v);
}

void SendListenerPosition(DsDevice* dev) {
    dsal_get_api()->alListener3f(AL_POSITION, dev->pos[0], dev->pos[1], -dev->pos[2]);
}

// OpenAL takes the front and top vectors as six floats in one array. Both z values are negated, as
// for positions, to change from left-handed to right-handed axes.
void SendListenerOrientation(DsDevice* dev) {
    const ALfloat v[6] = {dev->front[0], dev->front[1], -dev->front[2], dev->top[0], dev->top[1], -dev->top[2]};
    dsal_get_api()->alListenerfv(AL_ORIENTATION, v);
}

ULONG lis_AddRef(DsDevice* dev) {
    return (ULONG)++dev->nListenerRefs;
}

// The listener lives as long as the device; its count never frees anything.
ULONG lis_Release(DsDevice* dev) {
    // Stops at 0, so extra Release calls cannot make the count negative.
    if (dev->nListenerRefs > 0)
        --dev->nListenerRefs;
    return (ULONG)dev->nListenerRefs;
}

// Reports the values in force, not those still deferred. Velocity and the three factors are
// constants, as nothing here stores them.
HRESULT lis_GetAllParameters(DsDevice* dev, LPDS3DLISTENER p) {
    if (!p || p->dwSize != sizeof(DS3DLISTENER))
        return E_INVALIDARG;
    p->vPosition = {dev->pos[0], dev->pos[1], dev->pos[2]};
    p->vVelocity = {0.0f, 0.0f, 0.0f};
    p->vOrientFront = {dev->front[0], dev->front[1], dev->front[2]};
    p->vOrientTop = {dev->top[0], dev->top[1], dev->top[2]};
    p->flDistanceFactor = 1.0f;
    p->flRolloffFactor = 1.0f;
    p->flDopplerFactor = 1.0f;
    return DS_OK;
}

// A deferred orientation goes to its own arrays, so the current one stays in force until the
// commit. Turning the listener changes no distance, so the gains need no update.
HRESULT lis_SetOrientation(DsDevice* dev, const float front[3], const float top[3], DWORD apply) {
    float* f = (apply & DS3D_DEFERRED) ? dev->dfront : dev->front;
    float* t = (apply & DS3D_DEFERRED) ? dev->dtop : dev->top;
    memcpy(f, front, 3 * sizeof(float));
    memcpy(t, top, 3 * sizeof(float));
    if (apply & DS3D_DEFERRED)
        dev->dwDeferred |= kDeferListenerOrientation;
    else
        SendListenerOrientation(dev);
    return DS_OK;
}

HRESULT lis_SetPosition(DsDevice* dev, float x, float y, float z, DWORD apply) {
    if (apply & DS3D_DEFERRED) {
        dev->dpos[0] = x, dev->dpos[1] = y, dev->dpos[2] = z;
        dev->dwDeferred |= kDeferListenerPosition;
        return DS_OK;
    }
    dev->pos[0] = x, dev->pos[1] = y, dev->pos[2] = z;
    SendListenerPosition(dev);
    // Moving the listener can take voices across their maximum distance, so the gains must be
    // worked out again.
    UpdateGains3D(dev);
    return DS_OK;
}

// Applies the waiting values of the listener and of each voice, then clears the flags so that a
// second commit does not send them again. Values without a flag are left alone.
HRESULT lis_CommitDeferredSettings(DsDevice* dev) {
    const DsalApi* A = dsal_get_api();
    if (dev->dwDeferred & kDeferListenerPosition) {
        memcpy(dev->pos, dev->dpos, sizeof(dev->pos));
        SendListenerPosition(dev);
    }
    if (dev->dwDeferred & kDeferListenerOrientation) {
        memcpy(dev->front, dev->dfront, sizeof(dev->front));
        memcpy(dev->top, dev->dtop, sizeof(dev->top));
        SendListenerOrientation(dev);
    }
    dev->dwDeferred = 0;
    for (DsVoice* v = dev->pVoices; v; v = v->pNext) {
        if (v->dwDeferred & kDeferPosition) {
            v->x = v->dx, v->y = v->dy, v->z = v->dz;
            A->alSource3f(v->alSource, AL_POSITION, v->x, v->y, -v->z);
        }
        if (v->dwDeferred & kDeferMinDistance) {
            v->fMinDistance = v->fDeferredMin;
            A->alSourcef(v->alSource, AL_REFERENCE_DISTANCE, v->fMinDistance);
        }
        if (v->dwDeferred & kDeferMaxDistance) {
            v->fMaxDistance = v->fDeferredMax;
            A->alSourcef(v->alSource, AL_MAX_DISTANCE, v->fMaxDistance);
        }
        v->dwDeferred = 0;
    }
    // Gains come last and once, because the distance test needs both the listener and the voices
    // in their new places.
    UpdateGains3D(dev);
    return DS_OK;
}

}  // namespace

HRESULT dsal_notimpl() {
    return E_NOTIMPL;
}

// The first call builds the device, and later calls return the same one with another reference,
// whatever device GUID they pass.
HRESULT WINAPI DirectSoundCreate8(const GUID*, LPDIRECTSOUND8* out, LPUNKNOWN outer) {
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (g_dev) {
        ++g_dev->nRefs;
        *out = g_dev;
        return DS_OK;
    }
    if (!dsal_load())
        return DSERR_NODRIVER;
    DsDevice* dev = new (std::nothrow) DsDevice();
    if (!dev)
        return E_OUTOFMEMORY;
    if (!dsal_ctx_acquire()) {
        delete dev;
        return DSERR_NODRIVER;
    }
    // Recorded only after the context is acquired, so a failed attempt leaves nothing behind and
    // the next call tries again.
    g_dev = dev;
    *out = dev;
    return DS_OK;
}

void dsal_set_focus(int focused) {
    int unfocused = focused ? 0 : 1;
    if (unfocused == g_unfocused)
        return;
    // Stored even when no device exists, so voices created later still pick up the mute.
    g_unfocused = unfocused;
    if (!g_dev || !dsal_get_api())
        return;
    // Primary voices are skipped because they have no source. The others keep their lVolume, from
    // which voice_gain restores the level when focus returns.
    for (DsVoice* v = g_dev->pVoices; v; v = v->pNext)
        if (!v->bPrimary)
            voice_gain(v);
}

int dsal_is_unfocused() {
    return g_unfocused;
}

ULONG DsDeviceTable::AddRef() {
    return ds_AddRef(Device(this));
}
ULONG DsDeviceTable::Release() {
    return ds_Release(Device(this));
}
HRESULT DsDeviceTable::CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer, LPUNKNOWN outer) {
    return ds_CreateSoundBuffer(Device(this), desc, buffer, outer);
}
HRESULT DsDeviceTable::DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) {
    return ds_DuplicateSoundBuffer(Device(this), original, duplicate);
}
HRESULT DsDeviceTable::SetCooperativeLevel(HWND window, DWORD level) {
    return ds_SetCooperativeLevel(Device(this), window, level);
}

ULONG DsListenerTable::AddRef() {
    return lis_AddRef(Device(this));
}
ULONG DsListenerTable::Release() {
    return lis_Release(Device(this));
}
HRESULT DsListenerTable::GetAllParameters(LPDS3DLISTENER params) {
    return lis_GetAllParameters(Device(this), params);
}
HRESULT DsListenerTable::SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                        float topZ, DWORD apply) {
    // Packs the six floats into arrays because lis_SetOrientation copies each vector whole.
    const float front[3] = {frontX, frontY, frontZ};
    const float top[3] = {topX, topY, topZ};
    return lis_SetOrientation(Device(this), front, top, apply);
}
HRESULT DsListenerTable::SetPosition(float x, float y, float z, DWORD apply) {
    return lis_SetPosition(Device(this), x, y, z, apply);
}
HRESULT DsListenerTable::CommitDeferredSettings() {
    return lis_CommitDeferredSettings(Device(this));
}
