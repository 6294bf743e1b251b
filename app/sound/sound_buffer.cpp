// One loaded sound: its DirectSound buffers (the one made from the file and its
// duplicates), the 3-D controls of the first, and the wave file kept for refilling.
#include "app/sound/sound_manager.h"

#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/sound/wave_file.h"

// Keeps one wave file and its DirectSound buffers together from construction to release. The
// constructor fills the first buffer from the file; CSound_Play later picks an idle buffer,
// restores and refills it if its memory was lost, and starts it. Filling always rewinds the shared
// wave file first, so refills do not depend on earlier reads. Positions and distances are deferred
// and take effect when the manager commits the listener's settings.
HRESULT CSound_ctor(CSound* s, IDirectSoundBuffer** buffers, DWORD size, DWORD count, CWaveFile* wave) {
    memset(s, 0, sizeof(*s));
    s->lOwnerId = -1;
    // A count of 0 still allocates one entry, so a null result means failure and nothing else.
    IDirectSoundBuffer** copy = static_cast<IDirectSoundBuffer**>(calloc(count ? count : 1, sizeof(*copy)));
    if (!copy)
        return E_OUTOFMEMORY;
    for (DWORD i = 0; i < count; ++i)
        copy[i] = buffers[i];
    // These fields are set before the fill below, which reads the buffer size and the wave file
    // from the record.
    s->apBuffers = copy;
    s->dwBufferSize = size;
    s->dwNumBuffers = count;
    s->pWaveFile = wave;
    // Just the first buffer is filled, because DirectSound duplicates share the sound memory of
    // their original.
    if (count > 0)
        CSound_FillBufferWithSound(s, copy[0], 0);
    for (DWORD i = 0; i < count; ++i)
        copy[i]->SetCurrentPosition(0);
    return S_OK;
}

// The pointers are cleared as they are released, so a second call finds nothing left to free.
void CSound_dtor(CSound* s) {
    CSound_Stop(s);
    for (DWORD i = 0; s->apBuffers && i < s->dwNumBuffers; ++i) {
        if (s->apBuffers[i])
            s->apBuffers[i]->Release();
    }
    if (s->pBuffer3D)
        s->pBuffer3D->Release();
    s->pBuffer3D = nullptr;
    free(s->apBuffers);
    s->apBuffers = nullptr;
    s->dwNumBuffers = 0;
    if (s->pWaveFile) {
        CWaveFile_dtor(s->pWaveFile);
        free(s->pWaveFile);
        s->pWaveFile = nullptr;
    }
    // Joins the two neighbours. The manager's head pointer is not known here, so
    // CSoundManager_FreeSound moves it before it destroys the first sound.
    if (s->pPrev)
        s->pPrev->pNext = s->pNext;
    if (s->pNext)
        s->pNext->pPrev = s->pPrev;
    s->pNext = s->pPrev = nullptr;
}

void CSound_DeletingDtor(CSound* s, unsigned flags) {
    CSound_dtor(s);
    if (flags & 1)
        free(s);
}

HRESULT CSound_Play(CSound* s, DWORD priority, DWORD flags) {
    if (!s->apBuffers || s->dwNumBuffers == 0)
        return CO_E_NOTINITIALIZED;
    IDirectSoundBuffer* buffer = CSound_GetFreeBuffer(s);
    if (!buffer)
        return E_FAIL;
    int restored = 0;
    // S_FALSE, meaning nothing was lost, is a success code and passes the test below.
    HRESULT hr = CSound_RestoreBuffer(s, buffer, &restored);
    if (FAILED(hr))
        return hr;
    // Restoring gives back the memory but not its contents, so the data must be written again
    // before playing.
    if (restored) {
        hr = CSound_FillBufferWithSound(s, buffer, 0);
        if (FAILED(hr))
            return hr;
        CSound_Reset(s);
    }
    // Without a restore the buffer is not rewound: a stopped one goes on from where it was.
    return buffer->Play(0, priority, flags);
}

// S_OK is 0, so the ORed result stays 0 as long as every buffer succeeds. With several different
// failures it need not equal any single code.
HRESULT CSound_Stop(CSound* s) {
    HRESULT hr = S_OK;
    for (DWORD i = 0; s->apBuffers && i < s->dwNumBuffers; ++i)
        hr |= s->apBuffers[i]->Stop();
    return hr;
}

HRESULT CSound_Reset(CSound* s) {
    HRESULT hr = S_OK;
    for (DWORD i = 0; s->apBuffers && i < s->dwNumBuffers; ++i)
        hr |= s->apBuffers[i]->SetCurrentPosition(0);
    return hr;
}

IDirectSoundBuffer* CSound_GetFreeBuffer(CSound* s) {
    if (!s->apBuffers || s->dwNumBuffers == 0)
        return nullptr;
    for (DWORD i = 0; i < s->dwNumBuffers; ++i) {
        DWORD status = 0;
        s->apBuffers[i]->GetStatus(&status);
        if (!(status & DSBSTATUS_PLAYING))
            return s->apBuffers[i];
    }
    // Every buffer is playing, so one in use is handed out. The cast to DWORD keeps the remainder
    // within 0 to dwNumBuffers - 1. The draw advances the zr_rand sequence.
    return s->apBuffers[(DWORD)zr_rand() % s->dwNumBuffers];
}

int CSound_IsSoundPlaying(CSound* s) {
    for (DWORD i = 0; s->apBuffers && i < s->dwNumBuffers; ++i) {
        DWORD status = 0;
        s->apBuffers[i]->GetStatus(&status);
        if (status & DSBSTATUS_PLAYING)
            return 1;
    }
    return 0;
}

HRESULT CSound_RestoreBuffer(CSound*, IDirectSoundBuffer* buffer, int* restored) {
    if (!buffer)
        return E_INVALIDARG;
    if (restored)
        *restored = 0;
    DWORD status = 0;
    HRESULT hr = buffer->GetStatus(&status);
    if (FAILED(hr))
        return hr;
    if (!(status & DSBSTATUS_BUFFERLOST))
        return S_FALSE;
    while ((hr = buffer->Restore()) == DSERR_BUFFERLOST)
        KorClock_Sleep(10);
    if (restored)
        *restored = 1;
    return S_OK;
}

HRESULT CSound_FillBufferWithSound(CSound* s, IDirectSoundBuffer* buffer, int repeat) {
    if (!buffer || !s->pWaveFile)
        return CO_E_NOTINITIALIZED;
    // A lost buffer cannot be locked, so it is restored first; no flag is needed because the whole
    // buffer is written anyway.
    HRESULT hr = CSound_RestoreBuffer(s, buffer, nullptr);
    if (FAILED(hr))
        return hr;
    void* locked = nullptr;
    DWORD lockedBytes = 0;
    hr = buffer->Lock(0, s->dwBufferSize, &locked, &lockedBytes, nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    CWaveFile* w = s->pWaveFile;
    BYTE* out = static_cast<BYTE*>(locked);
    // 8-bit PCM is unsigned with its middle at 0x80; wider PCM samples are signed and silent at 0.
    const int silence = (w->pwfx && w->pwfx->wBitsPerSample == 8) ? 0x80 : 0;
    CWaveFile_ResetFile(w);
    DWORD done = 0;
    // A read that fails (a file shorter than its data chunk says) counts as nothing read.
    if (FAILED(CWaveFile_Read(w, out, lockedBytes, &done)))
        done = 0;
    if (done == 0) {
        memset(out, silence, lockedBytes);
    } else if (done < lockedBytes) {
        // A 400-byte file in a 1000-byte buffer is read as 400, 400 and 200 bytes with repeat set;
        // without it the last 600 bytes are silence.
        if (repeat) {
            while (done < lockedBytes) {
                DWORD more = 0;
                CWaveFile_ResetFile(w);
                if (FAILED(CWaveFile_Read(w, out + done, lockedBytes - done, &more)) || more == 0)
                    break;  // a file that yields nothing again would loop for ever
                done += more;
            }
        }
        if (done < lockedBytes)
            memset(out + done, silence, lockedBytes - done);
    }
    buffer->Unlock(locked, lockedBytes, nullptr, 0);
    return S_OK;
}

// Volume starts to fall beyond the minimum distance and falls no further beyond the maximum. Class
// 3 therefore fades between 2.5 and 20 units, class 1 between 11 and 120. Any class other than 1
// to 3 gets 10 and 120.
HRESULT CSound_SetDistances(CSound* s, int distanceClass) {
    IDirectSound3DBuffer* b = s->pBuffer3D;
    if (!b)
        return CO_E_NOTINITIALIZED;
    b->SetMaxDistance(120.0f, DS3D_DEFERRED);
    b->SetMinDistance(10.0f, DS3D_DEFERRED);
    switch (distanceClass) {
    case 1:
        b->SetMaxDistance(120.0f, DS3D_DEFERRED);
        return b->SetMinDistance(11.0f, DS3D_DEFERRED);
    case 2:
        b->SetMaxDistance(75.0f, DS3D_DEFERRED);
        return b->SetMinDistance(6.0f, DS3D_DEFERRED);
    case 3:
        b->SetMaxDistance(20.0f, DS3D_DEFERRED);
        return b->SetMinDistance(2.5f, DS3D_DEFERRED);
    default:
        b->SetMaxDistance(120.0f, DS3D_DEFERRED);
        return b->SetMinDistance(10.0f, DS3D_DEFERRED);
    }
}

// A sound without 3-D controls is refused with an error code, so callers may try it on any sound.
HRESULT CSound_SetPosition(CSound* s, float x, float y, float z) {
    if (!s->pBuffer3D)
        return CO_E_NOTINITIALIZED;
    return s->pBuffer3D->SetPosition(x, y, z, DS3D_DEFERRED);
}

HRESULT CSound_SetVolume(CSound* s, LONG volume) {
    if (!s->apBuffers || s->dwNumBuffers == 0)
        return CO_E_NOTINITIALIZED;
    return s->apBuffers[0]->SetVolume(volume);
}

HRESULT CSound_Get3DBufferInterface(CSound* s) {
    if (!s->apBuffers || s->dwNumBuffers == 0)
        return CO_E_NOTINITIALIZED;
    void* p = nullptr;
    // The query adds a reference, which CSound_dtor releases. On failure pBuffer3D is null, and
    // the position and distance calls then return CO_E_NOTINITIALIZED.
    HRESULT hr = s->apBuffers[0]->QueryInterface(IID_IDirectSound3DBuffer, &p);
    s->pBuffer3D = SUCCEEDED(hr) ? static_cast<IDirectSound3DBuffer*>(p) : nullptr;
    return hr;
}
