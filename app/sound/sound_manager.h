// The sound-effect manager over the DirectSound replacement and its loaded sounds.
#pragma once

#include <cstdint>

#include "platform/sound/dsound8.h"

struct CWaveFile;

// One loaded sound: the buffer made from the file and its duplicates.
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

// --- sound_play.cpp ---
// Plays (with loop set: prepares) a sound file of "music_tracks" as a 3-D sound at a
// world position with a distance class 1..3 for an owner id (a negative id asks for a
// new one), with the creation flags; the algorithm and count are ignored. The length
// in seconds, or -1.0 (also without a manager).
float PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                        int loop, uint32_t flags, GUID algorithm, int count);
// Plays (with loop set: prepares) a sound file of "music_tracks" unpositioned for an
// owner id (a negative id asks for a new one), with the creation flags; the algorithm
// and count are ignored. The length in seconds, or -1.0 (also without a manager).
float PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count);
// Stops every sound of the owner; nothing for an owner without sounds.
void Sound_Stop(int32_t ownerId);
