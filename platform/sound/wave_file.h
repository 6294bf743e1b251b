// The reader of one sound file for the sound-effect manager: a RIFF WAVE file walked
// chunk by chunk, or, while mods are active, the Ogg Vorbis file of the same name that
// a mod supplies in its place, decoded whole into memory. Either way the caller sees
// a PCM format, a data size and a read operation.
#pragma once

#include "platform/win32.h"

#include <cstdio>

#define WAVEFILE_READ 1

// The caller allocates the record and zeroes pwfx, pFile, dwSize and bFromMemory
// before the first open (CWaveFile_ctor does the same).
struct CWaveFile {
    WAVEFORMATEX* pwfx;  // malloc'd; 18 bytes plus cbSize extra bytes
    FILE* pFile;         // the open RIFF file; null for decoded data
    MMCKINFO ckData;     // the data chunk; its cksize counts down the bytes not yet read
    MMCKINFO ckRiff;     // the RIFF chunk
    DWORD dwSize;        // bytes of sound data; 0 when the open failed
    DWORD dwFlags;       // the open mode; WAVEFILE_READ is the only one
    BOOL bFromMemory;    // 1 when the sound was decoded into memory
    BYTE* pbData;        // decoded samples (malloc'd) and the read position in them
    BYTE* pbDataCur;
    DWORD ulDataSize;    // bytes of decoded samples
};

// S_OK when the sound is ready to read. E_INVALIDARG without a name; E_FAIL for flags
// other than WAVEFILE_READ, a file that cannot be opened or is no usable WAVE file;
// else the result of CWaveFile_ResetFile. While a mod is enabled, "x.wav" or "x.WAV"
// is first tried as "x.ogg" (an unusable one is ignored). The format argument is not
// used. Frees a format left from an earlier open.
HRESULT CWaveFile_Open(CWaveFile* w, const char* name, WAVEFORMATEX* format, DWORD flags);
// Reads up to size bytes of sound data at the read position into buffer and sets
// *read to the count. CO_E_NOTINITIALIZED when nothing is open; E_INVALIDARG without a
// buffer (or, for a RIFF file, without read); E_FAIL when the file ends before the
// data chunk says it does.
HRESULT CWaveFile_Read(CWaveFile* w, BYTE* buffer, DWORD size, DWORD* read);
// Back to the start of the sound data: S_OK; CO_E_NOTINITIALIZED when nothing is open;
// E_FAIL when the data chunk cannot be found again.
HRESULT CWaveFile_ResetFile(CWaveFile* w);
// Closes the file, or frees decoded samples together with their format. The owner of
// a RIFF source frees pwfx itself afterwards (free()).
HRESULT CWaveFile_Close(CWaveFile* w);
DWORD CWaveFile_GetSize(CWaveFile* w);
// Reads the RIFF header and the format chunk into pwfx (used by the open).
HRESULT CWaveFile_ReadMMIO(CWaveFile* w);
// Writing is not provided: E_FAIL.
HRESULT CWaveFile_WriteMMIO(CWaveFile* w, WAVEFORMATEX* format);
void CWaveFile_ctor(CWaveFile* w);
// Closes and, unless the data came from memory, frees the format.
void CWaveFile_dtor(CWaveFile* w);
