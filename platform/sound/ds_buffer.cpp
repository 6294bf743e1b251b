// DirectSound buffers (voices) and their 3-D controls: one OpenAL source each, on
// sound data that duplicates share.
#include "platform/sound/ds_local.h"

#include <cmath>
#include <cstdlib>

namespace {

// Plays each sound buffer through an OpenAL source and keeps the bytes the caller writes in a
// memory block that several voices may share. The table methods at the end cast themselves back to
// the voice and forward to the dsb_ and ds3d_ functions. Sound travels from Lock, which hands out
// pointers into the memory, to Unlock, which uploads it into a new OpenAL buffer and moves the
// voices on that data over to it. Volume, distance and window focus meet in voice_gain. A primary
// voice has no source or data, so the dsb_ functions test for it before touching either.
DsVoice* Voice(DsBufferTable* table) {
    return static_cast<DsVoice*>(table);
}

// The voice has both tables as bases, so this cast may shift the pointer, which a reinterpret_cast
// would not do.
DsVoice* Voice(Ds3DBufferTable* table) {
    return static_cast<DsVoice*>(table);
}

// The state is preset to AL_INITIAL, so a query that writes nothing reads as not playing.
ALint SourceState(const DsalApi* A, ALuint source) {
    ALint state = AL_INITIAL;
    A->alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The 3-D buffer shares the voice's own reference count, while the listener, reached only from a
// primary voice, adds to the device's listener count. A voice without DSBCAPS_CTRL3D refuses
// whatever interface is asked for.
HRESULT dsb_QueryInterface(DsVoice* v, REFIID riid, void** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (!(v->dwFlags & DSBCAPS_CTRL3D))
        return E_NOINTERFACE;
    if (!v->bPrimary && IsEqualGUID(riid, IID_IDirectSound3DBuffer)) {
        ++v->nRefs;
        *out = static_cast<IDirectSound3DBuffer*>(v);
        return DS_OK;
    }
    if (v->bPrimary && IsEqualGUID(riid, IID_IDirectSound3DListener)) {
        DsDevice* dev = v->pDevice;
        ++dev->nListenerRefs;
        *out = static_cast<IDirectSound3DListener*>(dev);
        return DS_OK;
    }
    return E_NOINTERFACE;
}

ULONG dsb_AddRef(DsVoice* v) {
    return (ULONG)++v->nRefs;
}

// At zero the voice goes together with its source, and the sound data goes too when no other voice
// uses it.
ULONG dsb_Release(DsVoice* v) {
    if (--v->nRefs > 0)
        return (ULONG)v->nRefs;
    voice_free(v);
    return 0;
}

// A paused source reports 0 just like a finished one, which matters because Stop only pauses.
HRESULT dsb_GetStatus(DsVoice* v, LPDWORD status) {
    if (!status)
        return E_INVALIDARG;
    *status = 0;
    if (v->bPrimary)
        return DS_OK;
    const DsalApi* A = dsal_get_api();
    if (SourceState(A, v->alSource) == AL_PLAYING) {
        ALint looping = AL_FALSE;
        A->alGetSourcei(v->alSource, AL_LOOPING, &looping);
        *status = DSBSTATUS_PLAYING | (looping ? DSBSTATUS_LOOPING : 0);
    }
    return DS_OK;
}

// Hands out pointers into the memory copy, in two parts when the range runs past the end. With
// 1000 bytes, offset 900 and length 300, the first part is 100 bytes at 900 and the second is 200
// bytes at the start. The source hears none of it until Unlock uploads.
HRESULT dsb_Lock(DsVoice* v, DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1, LPVOID* ptr2,
                 LPDWORD bytes2, DWORD flags) {
    if (v->bPrimary)
        return DSERR_INVALIDCALL;
    DsSoundData* d = v->pData;
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = d->dwSize;
    if (!ptr1 || !bytes1 || offset >= d->dwSize || bytes == 0 || bytes > d->dwSize)
        return E_INVALIDARG;
    // Comparing with the space left avoids the sum offset + bytes, which could overflow a DWORD.
    DWORD first = bytes < d->dwSize - offset ? bytes : d->dwSize - offset;
    bool wraps = first < bytes;
    if (wraps && (!ptr2 || !bytes2))
        return E_INVALIDARG;
    *ptr1 = d->pMem + offset;
    *bytes1 = first;
    if (wraps) {
        *ptr2 = d->pMem;
        *bytes2 = bytes - first;
    } else {
        if (ptr2)
            *ptr2 = nullptr;
        if (bytes2)
            *bytes2 = 0;
    }
    return DS_OK;
}

HRESULT dsb_Play(DsVoice* v, DWORD reserved, DWORD priority, DWORD flags) {
    if (v->bPrimary)
        return DS_OK;
    if (reserved != 0)
        return E_INVALIDARG;
    // Priority and termination flags only mean something on a voice of deferred location.
    if (!(v->dwFlags & DSBCAPS_LOCDEFER) && (priority != 0 || (flags & ~(DWORD)DSBPLAY_LOOPING)))
        return E_INVALIDARG;
    const DsalApi* A = dsal_get_api();
    // Looping is set even on a playing voice, so a second Play can switch it on or off.
    A->alSourcei(v->alSource, AL_LOOPING, (flags & DSBPLAY_LOOPING) ? AL_TRUE : AL_FALSE);
    // alSourcePlay on a playing source would start it again from the beginning.
    if (SourceState(A, v->alSource) != AL_PLAYING)
        A->alSourcePlay(v->alSource);
    return DS_OK;
}

HRESULT dsb_SetCurrentPosition(DsVoice* v, DWORD offset) {
    if (v->bPrimary)
        return DSERR_INVALIDCALL;
    const DsSoundData* d = v->pData;
    if (offset >= d->dwSize)
        return E_INVALIDARG;
    DWORD block = d->dwBlockAlign;
    // Positions must fall on whole sample frames. With 10 bytes and a block of 4, wholeEnd is 8;
    // an offset of 9 rounds down to 8 and then moves back to 4, the last whole frame.
    DWORD wholeEnd = d->dwSize - d->dwSize % block;
    offset -= offset % block;
    if (offset >= wholeEnd)
        offset = wholeEnd - block;
    const DsalApi* A = dsal_get_api();
    if (SourceState(A, v->alSource) != AL_PLAYING) {
        // Rewinding puts a paused source back at 0, so only another offset has to be set, and it
        // takes effect at the next Play.
        A->alSourceRewind(v->alSource);
        if (offset != 0)
            A->alSourcei(v->alSource, AL_BYTE_OFFSET, (ALint)offset);
    } else {
        A->alSourcei(v->alSource, AL_BYTE_OFFSET, (ALint)offset);
    }
    return DS_OK;
}

HRESULT dsb_SetFormat(DsVoice* v, LPCWAVEFORMATEX) {
    return v->bPrimary ? DS_OK : DSERR_INVALIDCALL;
}

HRESULT dsb_SetVolume(DsVoice* v, LONG volume) {
    if (v->bPrimary)
        return DS_OK;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return E_INVALIDARG;
    v->lVolume = volume;
    voice_gain(v);
    return DS_OK;
}

HRESULT dsb_Stop(DsVoice* v) {
    if (v->bPrimary)
        return DS_OK;
    const DsalApi* A = dsal_get_api();
    if (SourceState(A, v->alSource) == AL_PLAYING)
        A->alSourcePause(v->alSource);  // the play position stays for the next Play
    return DS_OK;
}

// The lengths are ignored because the upload covers the whole memory, not just the locked range.
HRESULT dsb_Unlock(DsVoice* v, LPVOID ptr1, DWORD, LPVOID, DWORD) {
    if (v->bPrimary)
        return DSERR_INVALIDCALL;
    DsSoundData* d = v->pData;
    const uint8_t* p = static_cast<const uint8_t*>(ptr1);
    if (!p || p < d->pMem || p >= d->pMem + d->dwSize)
        return E_INVALIDARG;
    return data_upload(v->pDevice, d);
}

HRESULT dsb_Restore(DsVoice*) {
    return DS_OK;  // buffers are never lost
}

ULONG ds3d_AddRef(DsVoice* v) {
    return dsb_AddRef(v);
}

ULONG ds3d_Release(DsVoice* v) {
    return dsb_Release(v);
}

// A deferred position waits in dx, dy and dz, and x, y and z keep the value in force until
// CommitDeferredSettings copies it over.
HRESULT ds3d_SetPosition(DsVoice* v, float x, float y, float z, DWORD apply) {
    if (apply & DS3D_DEFERRED) {
        v->dx = x, v->dy = y, v->dz = z;
        v->dwDeferred |= kDeferPosition;
        return DS_OK;
    }
    v->x = x, v->y = y, v->z = z;
    // z changes sign because DirectSound's axes are left-handed and OpenAL's are right-handed. The
    // gain follows, as the move may have crossed the maximum distance.
    dsal_get_api()->alSource3f(v->alSource, AL_POSITION, x, y, -z);
    voice_gain(v);
    return DS_OK;
}

// No gain update is needed here, since voice_gain tests only the maximum distance.
HRESULT ds3d_SetMinDistance(DsVoice* v, float distance, DWORD apply) {
    if (apply & DS3D_DEFERRED) {
        v->fDeferredMin = distance;
        v->dwDeferred |= kDeferMinDistance;
        return DS_OK;
    }
    v->fMinDistance = distance;
    dsal_get_api()->alSourcef(v->alSource, AL_REFERENCE_DISTANCE, distance);
    return DS_OK;
}

HRESULT ds3d_SetMaxDistance(DsVoice* v, float distance, DWORD apply) {
    if (apply & DS3D_DEFERRED) {
        v->fDeferredMax = distance;
        v->dwDeferred |= kDeferMaxDistance;
        return DS_OK;
    }
    v->fMaxDistance = distance;
    dsal_get_api()->alSourcef(v->alSource, AL_MAX_DISTANCE, distance);
    voice_gain(v);
    return DS_OK;
}

}  // namespace

bool voice_is3d(const DsVoice* v) {
    return !v->bPrimary && (v->dwFlags & DSBCAPS_CTRL3D);
}

void voice_gain(DsVoice* v) {
    // Volume is in hundredths of a decibel: 0 gives a gain of 1, and -2000 gives 10 to the power
    // -1, or 0.1.
    float gain = (float)pow(10.0, v->lVolume / 2000.0);
    if ((v->dwFlags & DSBCAPS_CTRL3D) && (v->dwFlags & DSBCAPS_MUTE3DATMAXDISTANCE)) {
        const float* l = v->pDevice->pos;
        float ex = v->x - l[0], ey = v->y - l[1], ez = v->z - l[2];
        // Squares are compared to save a root. A voice exactly at the limit stays audible: 3, 4, 0
        // away with a maximum of 5 compares 25 with 25.
        if (ex * ex + ey * ey + ez * ez > v->fMaxDistance * v->fMaxDistance)
            gain = 0.0f;
    }
    if (dsal_is_unfocused())
        gain = 0.0f;
    // A negative fGainSent means nothing has been sent yet; otherwise an unchanged gain costs no
    // call.
    if (v->fGainSent < 0.0f || gain != v->fGainSent) {
        dsal_get_api()->alSourcef(v->alSource, AL_GAIN, gain);
        v->fGainSent = gain;
    }
}

// Builds a new buffer because OpenAL refuses to refill or delete one that a source still holds. If
// no buffer can be had, the old one stays in use.
HRESULT data_upload(DsDevice* dev, DsSoundData* d) {
    const DsalApi* A = dsal_get_api();
    // Clears an older error that would otherwise be blamed on alGenBuffers.
    A->alGetError();
    ALuint buffer = 0;
    A->alGenBuffers(1, &buffer);
    if (A->alGetError() != AL_NO_ERROR)
        return E_OUTOFMEMORY;
    // A trailing partial frame is left out, since alBufferData rejects sizes that are not whole
    // frames.
    DWORD whole = d->dwSize - d->dwSize % d->dwBlockAlign;
    A->alBufferData(buffer, d->alFormat, d->pMem, (ALsizei)whole, (ALsizei)d->dwRate);
    for (DsVoice* v = dev->pVoices; v; v = v->pNext) {
        if (v->pData != d || v->bPrimary)
            continue;
        ALint state = SourceState(A, v->alSource);
        ALint offset = 0;
        if (state != AL_STOPPED)
            A->alGetSourcei(v->alSource, AL_BYTE_OFFSET, &offset);
        // AL_BUFFER cannot be changed on a playing or paused source. Stopping loses the position,
        // so it was read before and is set again below; only a voice that was playing is
        // restarted.
        if (state == AL_PLAYING || state == AL_PAUSED)
            A->alSourceStop(v->alSource);
        A->alSourcei(v->alSource, AL_BUFFER, (ALint)buffer);
        if (offset != 0)
            A->alSourcei(v->alSource, AL_BYTE_OFFSET, offset);
        if (state == AL_PLAYING)
            A->alSourcePlay(v->alSource);
    }
    // The old buffer can go only now that the voices on this data have left it.
    ALuint old = d->alBuffer;
    d->alBuffer = buffer;
    if (old)
        A->alDeleteBuffers(1, &old);
    return DS_OK;
}

void voice_unlink(DsVoice* v) {
    // Walking the links rather than the voices lets the head be removed like any other entry.
    for (DsVoice** p = &v->pDevice->pVoices; *p; p = &(*p)->pNext) {
        if (*p == v) {
            *p = v->pNext;
            break;
        }
    }
    v->pNext = nullptr;
}

void data_delete(DsSoundData* d) {
    if (d->alBuffer)
        dsal_get_api()->alDeleteBuffers(1, &d->alBuffer);
    free(d->pMem);
    delete d;
}

void voice_free(DsVoice* v) {
    DsDevice* dev = v->pDevice;
    voice_unlink(v);
    if (v->bPrimary) {
        if (dev->pPrimary == v)
            dev->pPrimary = nullptr;
        delete v;
        return;
    }
    const DsalApi* A = dsal_get_api();
    A->alSourceStop(v->alSource);
    // Detaching comes before data_delete, because a buffer still held by a source cannot be
    // deleted.
    A->alSourcei(v->alSource, AL_BUFFER, 0);
    A->alDeleteSources(1, &v->alSource);
    if (DsSoundData* d = v->pData; d && --d->nUsers <= 0)
        data_delete(d);
    delete v;
}

HRESULT DsBufferTable::QueryInterface(REFIID riid, void** out) {
    return dsb_QueryInterface(Voice(this), riid, out);
}
ULONG DsBufferTable::AddRef() {
    return dsb_AddRef(Voice(this));
}
ULONG DsBufferTable::Release() {
    return dsb_Release(Voice(this));
}
HRESULT DsBufferTable::GetStatus(LPDWORD status) {
    return dsb_GetStatus(Voice(this), status);
}
HRESULT DsBufferTable::Lock(DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1, LPVOID* ptr2, LPDWORD bytes2,
                            DWORD flags) {
    return dsb_Lock(Voice(this), offset, bytes, ptr1, bytes1, ptr2, bytes2, flags);
}
HRESULT DsBufferTable::Play(DWORD reserved, DWORD priority, DWORD flags) {
    return dsb_Play(Voice(this), reserved, priority, flags);
}
HRESULT DsBufferTable::SetCurrentPosition(DWORD offset) {
    return dsb_SetCurrentPosition(Voice(this), offset);
}
HRESULT DsBufferTable::SetFormat(LPCWAVEFORMATEX format) {
    return dsb_SetFormat(Voice(this), format);
}
HRESULT DsBufferTable::SetVolume(LONG volume) {
    return dsb_SetVolume(Voice(this), volume);
}
HRESULT DsBufferTable::Stop() {
    return dsb_Stop(Voice(this));
}
HRESULT DsBufferTable::Unlock(LPVOID ptr1, DWORD bytes1, LPVOID ptr2, DWORD bytes2) {
    return dsb_Unlock(Voice(this), ptr1, bytes1, ptr2, bytes2);
}
HRESULT DsBufferTable::Restore() {
    return dsb_Restore(Voice(this));
}

// Counts on the same voice as the buffer interface, so the voice lives until the references taken
// through both are released.
ULONG Ds3DBufferTable::AddRef() {
    return ds3d_AddRef(Voice(this));
}
ULONG Ds3DBufferTable::Release() {
    return ds3d_Release(Voice(this));
}
HRESULT Ds3DBufferTable::SetMaxDistance(float distance, DWORD apply) {
    return ds3d_SetMaxDistance(Voice(this), distance, apply);
}
HRESULT Ds3DBufferTable::SetMinDistance(float distance, DWORD apply) {
    return ds3d_SetMinDistance(Voice(this), distance, apply);
}
HRESULT Ds3DBufferTable::SetPosition(float x, float y, float z, DWORD apply) {
    return ds3d_SetPosition(Voice(this), x, y, z, apply);
}
