// The sound-effect manager over the DirectSound replacement and its loaded sounds.
#pragma once

#include <cstdint>

#include "platform/sound/dsound8.h"

struct CWaveFile;

// One loaded sound: the buffer made from the file and its duplicates. apBuffers is
// null (and dwNumBuffers 0) once the sound has been destroyed.
struct CSound {
    IDirectSoundBuffer** apBuffers;   // dwNumBuffers entries
    IDirectSound3DBuffer* pBuffer3D;  // of the first buffer; 3-D sounds only
    uint32_t dwBufferSize;            // bytes of sound data in each buffer
    CWaveFile* pWaveFile;             // kept open for refilling
    uint32_t dwNumBuffers;
    int32_t lOwnerId;                 // -1 at construction
    int32_t bLoop;                    // the loop flag of the last request
    char szFile[128];                 // the name used, after substitution
    float fLength;                    // whole seconds
    uint8_t b3D;                      // made by PlaySoundEffect3D
    uint32_t tLastUse;                // g_tNow of the last request that used it
    CSound* pNext;                    // towards older sounds
    CSound* pPrev;
};

// The one manager, g_pSoundManager; the sounds are listed newest first.
struct CSoundManager {
    IDirectSound8* pDS;                 // null until initialised
    CSound* pSounds;
    int32_t nOneShot;                   // sounds met by the last update pass
    int32_t nLooping;
    int32_t nTotal;
    IDirectSound3DListener* pListener;  // null until asked for
    DS3DLISTENER listenerParams;        // its dwSize is 64
};

extern CSoundManager* g_pSoundManager;
extern int g_nSoundPriority;  // play priority counter of 3-D sounds, kept in 0..29999
extern const GUID g_ZeroSoundArgs;  // the all-zero algorithm every caller passes

// --- sound_manager.cpp ---
// An empty manager: no DirectSound object, no sounds, no listener, counters 0.
CSoundManager* CSoundManager_Construct(CSoundManager* m);
// Releases any previous device (and listener), creates the DirectSound object, sets
// the cooperative level and the primary format. The first failing code of the
// creation or the level, else 0; the format's result is ignored.
HRESULT CSoundManager_Initialize(CSoundManager* m, HWND window, DWORD level, DWORD channels, DWORD rate,
                                 DWORD bits);
// The primary buffer's PCM format: CO_E_NOTINITIALIZED without a device, else the
// first failing code or 0.
HRESULT CSoundManager_SetPrimaryBufferFormat(CSoundManager* m, DWORD channels, DWORD rate, DWORD bits);
// Gets the 3-D listener into pListener and its parameters into listenerParams.
// CO_E_NOTINITIALIZED without a device, else the first failing code or 0.
HRESULT CSoundManager_Get3DListenerInterface(CSoundManager* m);
// The newest idle, non-looping sound of that kind (3-D flag) made from that file;
// null when none (or for a null manager or name).
CSound* CSoundManager_FindFreeSound(CSoundManager* m, const char* file, int b3D);
// Deferred position of every 3-D sound of the owner (applied by the next update).
void CSoundManager_SetSoundPosition(CSoundManager* m, int32_t ownerId, float x, float y, float z);
// Volume (hundredths of a decibel) of the first buffer of every loaded sound.
void CSoundManager_SetVolume(CSoundManager* m, LONG volume);
// The 30-ms pass: the listener follows the camera, looping sounds are restarted or
// (effects off) paused, idle sounds are freed; the three counters are refreshed.
void CSoundManager_Update(CSoundManager* m);
// Stops and frees every sound, keeps the device; "Del.al. snd: %d" to "exit.log".
void CSoundManager_DeleteAllSounds(CSoundManager* m);
// Frees every sound and releases the listener and the device; "Del. snd: %d" to
// "exit.log". The record itself stays for the caller to free.
void CSoundManager_dtor(CSoundManager* m);
// Frees one sound of the manager's list and returns the sound after it (older).
CSound* CSoundManager_FreeSound(CSoundManager* m, CSound* s);

// --- sound_play.cpp ---
// Plays (with loop set: prepares) a sound file of "music_tracks" as a 3-D sound at a
// world position with a distance class 1..3 for an owner id (a negative id asks for a
// new one), with the creation flags; the algorithm and count are ignored. The length
// in seconds, or -1.0 (also without a manager).
float PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                        int loop, uint32_t flags, GUID algorithm, int count);
// Plays (with loop set: prepares) a sound file of "music_tracks" unpositioned for an
// owner id (a negative id asks for a new one), with the creation flags, the 3-D
// algorithm and that many buffers. The length in seconds, or -1.0 (also without a
// manager).
float PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count);
// Stops every sound of the owner: a 2-D sound of 3 seconds or more is freed, any
// other is rewound and loses its loop flag. Nothing for an owner without sounds.
void Sound_Stop(int32_t ownerId);

// --- sound_names.cpp ---
// The name a request for file uses: one of the nine names that fall back to another
// sound when "music_tracks" holds neither the file nor its ".ogg" gives the
// substitute; every other name is returned as it is. Each listed name is looked up
// on disk once per run.
const char* SoundName_Substitute(const char* file);

// --- sound_buffer.cpp: one loaded sound, in the manner of the DirectX samples ---
// Takes count buffers (copied into a new array; the sound owns them from here) of
// size bytes and the open wave file; fills the first buffer and rewinds them all.
// E_OUTOFMEMORY (nothing taken) when the array cannot be made.
HRESULT CSound_ctor(CSound* s, IDirectSoundBuffer** buffers, DWORD size, DWORD count, CWaveFile* wave);
// Stops and releases every buffer, closes and frees the wave file, unlinks the sound.
void CSound_dtor(CSound* s);
// CSound_dtor, then frees the record when bit 0 of flags is set.
void CSound_DeletingDtor(CSound* s, unsigned flags);
// Plays a free buffer (refilled first when it had been lost). CO_E_NOTINITIALIZED
// without buffers, E_FAIL without a free one, else Play's result.
HRESULT CSound_Play(CSound* s, DWORD priority, DWORD flags);
HRESULT CSound_Stop(CSound* s);   // every buffer; the results ORed
HRESULT CSound_Reset(CSound* s);  // every buffer back to position 0; the results ORed
// The first buffer that does not play; when all play, one at random (a zr_rand draw).
// Null without buffers.
IDirectSoundBuffer* CSound_GetFreeBuffer(CSound* s);
// 1 when any buffer plays.
int CSound_IsSoundPlaying(CSound* s);
// Restores a lost buffer (retrying every 10 ms) and sets *restored; S_FALSE when
// nothing was lost. E_INVALIDARG without a buffer.
HRESULT CSound_RestoreBuffer(CSound* s, IDirectSoundBuffer* buffer, int* restored);
// Fills the whole buffer from the start of the file; what the file does not fill is
// silence, or with repeat set the file again.
HRESULT CSound_FillBufferWithSound(CSound* s, IDirectSoundBuffer* buffer, int repeat);
// Deferred max and min distance of the 3-D buffer by class (1 far, 2 middle, 3 near).
HRESULT CSound_SetDistances(CSound* s, int distanceClass);
HRESULT CSound_SetPosition(CSound* s, float x, float y, float z);  // deferred
HRESULT CSound_SetVolume(CSound* s, LONG volume);                   // the first buffer
// Queries the first buffer's 3-D interface into pBuffer3D.
HRESULT CSound_Get3DBufferInterface(CSound* s);

// --- dx_media_path.cpp ---
// The DirectX SDK's sample media folder from the registry with "\Media\" appended,
// or "" when the key or value is missing or the path would not fit 260 bytes.
const char* DXUtil_GetDXSDKMediaPath(void);
