// The Ogg Vorbis file that a mod puts in the place of a WAV sound, decoded whole.
#pragma once

#include "platform/sound/wave_file.h"

#include <cstdint>

// Decoded samples never exceed this: far beyond any sound effect, and it keeps a small
// file from making the game allocate gigabytes.
#define WAVE_OGG_MAX_DECODED (64u * 1024u * 1024u)

struct WaveOggPcm {
    short* pSamples;  // malloc'd, interleaved 16-bit
    int nChannels;    // 1 or 2
    int nRate;        // 4000..192000 Hz
    uint32_t nBytes;  // samples x channels x 2
};

// 1 with out filled when the stream has 1 or 2 channels at 4000..192000 Hz and decodes
// to more than 0 and at most maxBytes bytes; else 0 with nothing allocated.
int WaveOgg_Decode(const unsigned char* bytes, int length, uint32_t maxBytes, WaveOggPcm* out);
// The substitution for a name ending in ".wav" or ".WAV" while a mod is enabled: S_OK
// with w reading the decoded samples; E_FAIL (w unchanged) when there is none to use.
HRESULT WaveOgg_Open(CWaveFile* w, const char* name);
