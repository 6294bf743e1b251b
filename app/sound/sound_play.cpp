// Playing and stopping the sounds of owners: an idle sound of the same file is
// reused, otherwise the file is loaded from "music_tracks" into a new sound.
#include "app/sound/sound_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "platform/sound/wave_file.h"

namespace {

// The buffer flags every sound gets on top of the caller's.
const DWORD kFlags2D = DSBCAPS_CTRLVOLUME | DSBCAPS_LOCSOFTWARE;
const DWORD kFlags3D = DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME | DSBCAPS_MUTE3DATMAXDISTANCE | DSBCAPS_LOCDEFER;

// The texts a failed load logs, by where it failed.
struct LoadLogs {
    const char* array;
    const char* wave;
    const char* buffer;
};
const LoadLogs kLogs2D = {"DSB_OUTOFMEMORY", "DSW_OUTOFMEMORY", "DS_BUFFERTOOSMALL"};
const LoadLogs kLogs3D = {"DS3D_BUFFERTOOSMALL", "DS3DW_OUTOFMEMORY", "DS3D_BUFFERTOOSMALL"};

void LogFailure(const char* what, const char* file) {
    if (!g_bLogEnabled)
        return;
    WriteLog(what, 1);
    WriteLog(file, 1);
}

int32_t OwnerOrNew(int32_t ownerId) {
    return ownerId < 0 ? ++g_lIdGenerator : ownerId;
}

// The name a request uses, or null when nothing may play: no name, "sound.wav", or
// a name too long to keep in the sound (it could never be found again for reuse).
const char* RequestName(const char* file) {
    if (!file || !file[0] || strcmp(file, "sound.wav") == 0)
        return nullptr;
    const char* name = SoundName_Substitute(file);
    return strlen(name) < sizeof(CSound::szFile) ? name : nullptr;
}

// Loads the file into a new sound at the head of the list with count buffers made
// with the flags and algorithm; null on any failure (logged as the texts say), with
// everything made for it released. The emulated directory is the game folder after.
CSound* LoadSound(CSoundManager* m, const char* name, DWORD flags, const GUID& algorithm, int count,
                  const LoadLogs& logs) {
    char dir[KOR_PATH_SIZE];
    KorDir_Set(KorPath_Game(dir, sizeof(dir), "music_tracks", nullptr));
    CSound* sound = nullptr;
    IDirectSoundBuffer** buffers = nullptr;
    CWaveFile* wave = nullptr;
    int made = 0;
    if (!m->pDS || count < 1)
        goto done;
    buffers = static_cast<IDirectSoundBuffer**>(calloc((size_t)count, sizeof(*buffers)));
    if (!buffers) {
        LogFailure(logs.array, name);
        goto done;
    }
    wave = static_cast<CWaveFile*>(calloc(1, sizeof(CWaveFile)));
    if (!wave) {
        LogFailure(logs.wave, name);
        goto done;
    }
    CWaveFile_ctor(wave);
    if (FAILED(CWaveFile_Open(wave, name, nullptr, WAVEFILE_READ)) || CWaveFile_GetSize(wave) == 0 || !wave->pwfx)
        goto done;
    {
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof(DSBUFFERDESC);
        desc.dwFlags = flags;
        desc.dwBufferBytes = CWaveFile_GetSize(wave);
        desc.lpwfxFormat = wave->pwfx;
        desc.guid3DAlgorithm = algorithm;
        if (FAILED(m->pDS->CreateSoundBuffer(&desc, &buffers[0], nullptr))) {
            buffers[0] = nullptr;
            LogFailure(logs.buffer, name);
            goto done;
        }
        made = 1;
        for (; made < count; ++made) {
            if (FAILED(m->pDS->DuplicateSoundBuffer(buffers[0], &buffers[made]))) {
                buffers[made] = nullptr;
                goto done;
            }
        }
    }
    sound = static_cast<CSound*>(calloc(1, sizeof(CSound)));
    if (!sound || FAILED(CSound_ctor(sound, buffers, CWaveFile_GetSize(wave), (DWORD)count, wave))) {
        free(sound);
        sound = nullptr;
        goto done;
    }
    wave = nullptr;  // the sound owns the file and the buffers now
    made = 0;
    sound->pNext = m->pSounds;
    if (m->pSounds)
        m->pSounds->pPrev = sound;
    m->pSounds = sound;
done:
    for (int i = 0; i < made; ++i)
        buffers[i]->Release();
    free(buffers);
    if (wave) {
        CWaveFile_dtor(wave);
        free(wave);
    }
    KorDir_Set(g_szGameDir);
    return sound;
}

// Whole seconds of sound; 0 for a format that gives no byte rate.
float LengthOf(const CSound* s) {
    const WAVEFORMATEX* f = s->pWaveFile ? s->pWaveFile->pwfx : nullptr;
    if (!f || f->nAvgBytesPerSec == 0)
        return 0.0f;
    return (float)(s->dwBufferSize / f->nAvgBytesPerSec);
}

void NoteLoad(const CSoundManager* m, const CSound* headBefore, const char* event, const char* name,
              double start) {
    if (m->pSounds != headBefore)
        kor_timing_note(event, name, 0, start);
}

}  // namespace

float PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count) {
    CSoundManager* m = g_pSoundManager;
    if (!m)
        return -1.0f;
    const double start = kor_time_ms();
    if (!g_bSfxEnabled)
        return -1.0f;
    const char* name = RequestName(file);
    if (!name)
        return -1.0f;
    ownerId = OwnerOrNew(ownerId);
    if (CSound* s = CSoundManager_FindFreeSound(m, name, 0)) {
        s->b3D = 0;
        CSound_Reset(s);
        CSound_SetVolume(s, g_lEffectsVolume);
        s->lOwnerId = ownerId;
        s->bLoop = loop;
        s->tLastUse = g_tNow;
        if (!loop)
            CSound_Play(s, 0, 0);
        return s->fLength;
    }
    CSound* headBefore = m->pSounds;
    CSound* s = LoadSound(m, name, flags | kFlags2D, algorithm, count, kLogs2D);
    NoteLoad(m, headBefore, "sound load", name, start);
    if (!s)
        return -1.0f;
    CSound_SetVolume(s, g_lEffectsVolume);
    s->lOwnerId = ownerId;
    s->bLoop = loop;
    snprintf(s->szFile, sizeof(s->szFile), "%s", name);
    s->b3D = 0;
    s->tLastUse = g_tNow;
    if (!loop)
        CSound_Play(s, 0, 0);
    s->fLength = LengthOf(s);
    return s->fLength;
}

float PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                        int loop, uint32_t flags, GUID, int) {
    CSoundManager* m = g_pSoundManager;
    if (!m)
        return -1.0f;
    const double start = kor_time_ms();
    // A looping sound is still made while effects are off, so that it can start
    // once they are on again.
    if (!g_bSfxEnabled && !loop)
        return -1.0f;
    const char* name = RequestName(file);
    if (!name)
        return -1.0f;
    ownerId = OwnerOrNew(ownerId);
    if (CSound* s = CSoundManager_FindFreeSound(m, name, 1)) {
        CSound_Reset(s);
        CSound_SetDistances(s, distanceClass);
        s->b3D = 1;
        CSound_SetVolume(s, g_lEffectsVolume);
        s->lOwnerId = ownerId;
        s->bLoop = loop;
        CSound_SetPosition(s, x, y, z);
        s->tLastUse = g_tNow;
        if (!loop)
            CSound_Play(s, 0, 0);
        return s->fLength;
    }
    CSound* headBefore = m->pSounds;
    CSound* s = LoadSound(m, name, flags | kFlags3D, DS3DALG_NO_VIRTUALIZATION, 1, kLogs3D);
    NoteLoad(m, headBefore, "sound3d load", name, start);
    if (!s)
        return -1.0f;
    CSound_Get3DBufferInterface(s);
    s->lOwnerId = ownerId;
    CSound_SetDistances(s, distanceClass);
    s->b3D = 1;
    CSound_SetPosition(s, x, y, z);
    s->bLoop = loop;
    CSound_SetVolume(s, g_lEffectsVolume);
    snprintf(s->szFile, sizeof(s->szFile), "%s", name);
    s->tLastUse = g_tNow;
    if (!loop) {
        g_nSoundPriority = (g_nSoundPriority + 1) % 30000;
        CSound_Play(s, (DWORD)g_nSoundPriority, DSBPLAY_TERMINATEBY_DISTANCE | DSBPLAY_TERMINATEBY_PRIORITY);
    }
    s->fLength = LengthOf(s);
    return s->fLength;
}

void Sound_Stop(int32_t ownerId) {
    CSoundManager* m = g_pSoundManager;
    if (!m)
        return;
    for (CSound* s = m->pSounds; s;) {
        if (s->lOwnerId != ownerId) {
            s = s->pNext;
            continue;
        }
        if (!s->b3D && s->fLength >= 3.0f) {
            s = CSoundManager_FreeSound(m, s);
            continue;
        }
        CSound_Stop(s);
        CSound_Reset(s);
        s->bLoop = 0;
        s = s->pNext;
    }
}
