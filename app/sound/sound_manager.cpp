// The sound-effect manager: the DirectSound object, the 3-D listener that follows the
// camera, and the list of loaded sounds with its 30-ms upkeep.
#include "app/sound/sound_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

// Owns the DirectSound device, the 3-D listener and a doubly linked list of loaded sounds.
// Initialize must succeed before the primary buffer can be set up or the listener fetched. After
// that, Update is the regular pass: it moves the listener, commits the deferred 3-D changes,
// counts the sounds and restarts, pauses or frees them. Idle sounds stay listed for a while so
// that FindFreeSound can reuse them. Every removal goes through FreeSound, which keeps the list
// head valid.
CSoundManager* g_pSoundManager = nullptr;
int g_nSoundPriority = 0;
const GUID g_ZeroSoundArgs = {};

namespace {

// A quarter turn in radians.
const float kHalfPi = 1.5707963705062866f;

// The primary buffer, as both the format and the listener steps make it;
// CO_E_NOTINITIALIZED without a device.
HRESULT CreatePrimary(CSoundManager* m, IDirectSoundBuffer** primary) {
    if (!m || !m->pDS)
        return CO_E_NOTINITIALIZED;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    return m->pDS->CreateSoundBuffer(&desc, primary, nullptr);
}

// The listener goes before the device it came from. Both pointers are cleared, so calling this
// again, or before any device exists, does nothing.
void ReleaseDevice(CSoundManager* m) {
    if (m->pListener)
        m->pListener->Release();
    m->pListener = nullptr;
    if (m->pDS)
        m->pDS->Release();
    m->pDS = nullptr;
}

int FreeAll(CSoundManager* m) {
    int n = 0;
    // FreeSound returns the next sound, since s itself is gone after the call.
    for (CSound* s = m->pSounds; s; ++n)
        s = CSoundManager_FreeSound(m, s);
    return n;
}

void LogExit(const char* format, int count) {
    if (!g_bLogEnabled)
        return;
    char line[64];
    snprintf(line, sizeof(line), format, count);
    WriteLog(line, 0);
}

// The listener at the eye, looking at the look-at point, its top tilted up from the
// view direction about the horizontal axis across the heading.
void MoveListener(CSoundManager* m) {
    D3DXVECTOR3 front(g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2);
    D3DXVECTOR3 axis(cosf(g_fCamera6), 0.0f, sinf(g_fCamera6));
    D3DXMATRIX rotation;
    // With g_fCamera6 at 0 the axis is (1, 0, 0); a front of (0, 0, 1) turned by minus a quarter
    // turn gives the top (0, 1, 0), straight up. The top stays at a right angle to the front when
    // the camera pitches.
    D3DXMatrixRotationAxis(&rotation, &axis, -kHalfPi);
    D3DXVECTOR3 top;
    D3DXVec3TransformCoord(&top, &front, &rotation);
    m->pListener->SetOrientation(front.x, front.y, front.z, top.x, top.y, top.z, DS3D_DEFERRED);
    m->pListener->SetPosition(g_fCamera0, g_fCamera1, g_fCamera2, DS3D_DEFERRED);
    // Applies the orientation and position together with the sound positions and distances
    // deferred since the last pass. Without a listener those changes stay pending.
    m->pListener->CommitDeferredSettings();
}

// The subtraction is done in 64 bits because unsigned 32-bit values would wrap: 100 and 105 give
// 5, not 4294967291.
int64_t AbsDiff(uint32_t a, uint32_t b) {
    int64_t d = (int64_t)a - (int64_t)b;
    return d < 0 ? -d : d;
}

}  // namespace

CSoundManager* CSoundManager_Construct(CSoundManager* m) {
    memset(m, 0, sizeof(*m));
    return m;
}

HRESULT CSoundManager_Initialize(CSoundManager* m, HWND window, DWORD level, DWORD channels, DWORD rate,
                                 DWORD bits) {
    if (!m)
        return E_INVALIDARG;
    // A listener belongs to the device it came from.
    ReleaseDevice(m);
    HRESULT hr = DirectSoundCreate8(nullptr, &m->pDS, nullptr);
    if (FAILED(hr)) {
        // Keeps a failed creation from leaving a pointer that ReleaseDevice would later release.
        m->pDS = nullptr;
        return hr;
    }
    hr = m->pDS->SetCooperativeLevel(window, level);
    if (FAILED(hr))
        return hr;
    CSoundManager_SetPrimaryBufferFormat(m, channels, rate, bits);
    return S_OK;
}

HRESULT CSoundManager_SetPrimaryBufferFormat(CSoundManager* m, DWORD channels, DWORD rate, DWORD bits) {
    IDirectSoundBuffer* primary = nullptr;
    HRESULT hr = CreatePrimary(m, &primary);
    if (FAILED(hr))
        return hr;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = (WORD)channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = (WORD)bits;
    // Bytes of one sample across all channels: 16 bits and 2 channels give 4, and at a rate of
    // 22050 that makes 88200 bytes per second.
    format.nBlockAlign = (WORD)(bits / 8 * channels);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    hr = primary->SetFormat(&format);
    primary->Release();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CSoundManager_Get3DListenerInterface(CSoundManager* m) {
    IDirectSoundBuffer* primary = nullptr;
    HRESULT hr = CreatePrimary(m, &primary);
    if (FAILED(hr))
        return hr;
    // The old listener is given up just after the primary buffer was made, so a failure before
    // this point leaves it in use.
    if (m->pListener)
        m->pListener->Release();
    void* listener = nullptr;
    hr = primary->QueryInterface(IID_IDirectSound3DListener, &listener);
    primary->Release();
    m->pListener = SUCCEEDED(hr) ? static_cast<IDirectSound3DListener*>(listener) : nullptr;
    if (FAILED(hr))
        return hr;
    // DirectSound requires the size field to be set before it fills the structure.
    m->listenerParams.dwSize = sizeof(DS3DLISTENER);
    hr = m->pListener->GetAllParameters(&m->listenerParams);
    return FAILED(hr) ? hr : S_OK;
}

CSound* CSoundManager_FindFreeSound(CSoundManager* m, const char* file, int b3D) {
    if (!m || !file)
        return nullptr;
    for (CSound* s = m->pSounds; s; s = s->pNext) {
        if (s->dwNumBuffers != 0 && CSound_IsSoundPlaying(s))
            continue;
        // The flag is reduced to 0 or 1 to match the stored b3D. The name comparison is
        // case-sensitive, and szFile holds the name after substitution.
        if (s->b3D == (b3D ? 1 : 0) && s->bLoop == 0 && strcmp(s->szFile, file) == 0)
            return s;
    }
    return nullptr;
}

void CSoundManager_SetSoundPosition(CSoundManager* m, int32_t ownerId, float x, float y, float z) {
    if (!m)
        return;
    for (CSound* s = m->pSounds; s; s = s->pNext) {
        // The result is ignored: a 2-D sound of this owner has no 3-D buffer and simply refuses
        // the position.
        if (s->lOwnerId == ownerId)
            CSound_SetPosition(s, x, y, z);
    }
}

void CSoundManager_SetVolume(CSoundManager* m, LONG volume) {
    if (!m)
        return;
    for (CSound* s = m->pSounds; s; s = s->pNext)
        CSound_SetVolume(s, volume);
}

void CSoundManager_Update(CSoundManager* m) {
    if (!m)
        return;
    if (m->pListener)
        MoveListener(m);
    // Counted afresh in each pass; a sound freed further down is still included in this pass's
    // numbers.
    m->nOneShot = m->nLooping = m->nTotal = 0;
    for (CSound* s = m->pSounds; s;) {
        ++m->nTotal;
        if (s->bLoop)
            ++m->nLooping;
        else
            ++m->nOneShot;
        if (CSound_IsSoundPlaying(s)) {
            if (s->bLoop && !g_bSfxEnabled)
                CSound_Stop(s);  // paused: the next Play resumes where it was
        } else if (s->bLoop) {
            if (g_bSfxEnabled) {
                // Each restarted 3-D loop gets a higher priority than the one before, until the
                // counter wraps from 29999 to 0. The priority counts when DirectSound must end one
                // sound to make room for another.
                g_nSoundPriority = (g_nSoundPriority + 1) % 30000;
                if (s->b3D)
                    CSound_Play(s, (DWORD)g_nSoundPriority, DSBPLAY_TERMINATEBY_DISTANCE |
                                                                DSBPLAY_TERMINATEBY_PRIORITY | DSBPLAY_LOOPING);
                else
                    CSound_Play(s, 0, DSBPLAY_LOOPING);
            }
        } else if ((!s->b3D && s->fLength >= 3.0f) || AbsDiff(g_tNow, s->tLastUse) >= 20000) {
            // An idle 2-D sound of 3 seconds or more goes at once; other idle one-shots stay until
            // g_tNow is 20000 away from their last use. FreeSound already returns the next sound,
            // so the step at the loop's end must be skipped.
            s = CSoundManager_FreeSound(m, s);
            continue;
        }
        s = s->pNext;
    }
}

// The next pointer is read before the record is freed, and the head is moved when s is the first
// sound. CSound_dtor links the neighbours together.
CSound* CSoundManager_FreeSound(CSoundManager* m, CSound* s) {
    CSound* next = s->pNext;
    if (m && m->pSounds == s)
        m->pSounds = next;
    CSound_DeletingDtor(s, 1);
    return next;
}

void CSoundManager_DeleteAllSounds(CSoundManager* m) {
    if (!m)
        return;
    // FreeAll runs as an argument, so the sounds are freed even when logging is off.
    LogExit("Del.al. snd: %d", FreeAll(m));
}

void CSoundManager_dtor(CSoundManager* m) {
    if (!m)
        return;
    // The sounds release their buffers before the device that made them is released.
    int n = FreeAll(m);
    ReleaseDevice(m);
    LogExit("Del. snd: %d", n);
}
