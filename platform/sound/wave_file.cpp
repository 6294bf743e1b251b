// The WAV reader: RIFF chunks walked with the standard file functions, the format
// chunk read field by field, the data chunk read on demand; or decoded samples from
// an Ogg Vorbis substitute.
#include "platform/sound/wave_file.h"

#include "platform/runtime/kor_path.h"
#include "platform/sound/wave_ogg.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Opens a sound either as a decoded Ogg substitute, which is tried first, or from the RIFF file
// itself. For a RIFF file the open parses the header into ckRiff and pwfx, then has the reset find
// the data chunk; that order matters because the reset searches inside ckRiff. Reads then count
// down ckData.cksize. bFromMemory, set by the substitute, decides in reset, read and close whether
// the memory block or the FILE is used.
const FOURCC kRiff = mmioFOURCC('R', 'I', 'F', 'F');
const FOURCC kList = mmioFOURCC('L', 'I', 'S', 'T');
const FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
const FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
const FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
const DWORD kPcmFormatBytes = 16;

// Built byte by byte, low byte first, so the host's byte order does not matter: 24 08 00 00 (hex)
// gives 2084.
bool rd32(FILE* f, DWORD* value) {
    unsigned char b[4];
    if (fread(b, 1, 4, f) != 4)
        return false;
    *value = (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    return true;
}

WORD le16(const unsigned char* b) {
    return (WORD)(b[0] | (b[1] << 8));
}

DWORD le32(const unsigned char* b) {
    return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
}

// long has 32 bits on Windows, so an offset beyond it is refused here instead of being cut by the
// cast.
bool SeekTo(FILE* f, uint64_t offset) {
    return offset <= (uint64_t)LONG_MAX && fseek(f, (long)offset, SEEK_SET) == 0;
}

// Finds a chunk from the current position: the first one (search 0) or the first with
// the id in ck->ckid, inside parent when one is given. Leaves the file at the chunk's
// data (past the form type of "RIFF" and "LIST").
bool descend(FILE* f, MMCKINFO* ck, const MMCKINFO* parent, bool search) {
    // Saved first because each header read below overwrites ckid.
    const FOURCC wanted = ck->ckid;
    for (;;) {
        long pos = ftell(f);
        if (pos < 0)
            return false;
        uint64_t headerEnd = (uint64_t)pos + 8;
        // The parent's size counts from its form type: with data offset 8 and size 2084 it ends at
        // 2092, and a header that would end beyond that stops the search.
        if (parent && headerEnd > (uint64_t)parent->dwDataOffset + parent->cksize)
            return false;
        DWORD id = 0, size = 0;
        if (!rd32(f, &id) || !rd32(f, &size) || headerEnd > UINT32_MAX)
            return false;
        ck->ckid = id;
        ck->cksize = size;
        ck->dwDataOffset = (DWORD)headerEnd;
        ck->fccType = 0;
        ck->dwFlags = 0;
        bool form = id == kRiff || id == kList;
        if (form && !rd32(f, &ck->fccType))
            return false;
        // dwDataOffset stays at the form type while the file moves 4 bytes past it.
        if (!search || id == wanted)
            return SeekTo(f, headerEnd + (form ? 4 : 0));
        // Chunks are padded to even length: a size of 5 skips 6 bytes to the next header.
        if (!SeekTo(f, headerEnd + size + (size & 1)))
            return false;
    }
}

void CloseFile(CWaveFile* w) {
    if (w->pFile)
        fclose(w->pFile);
    w->pFile = nullptr;
}

}  // namespace

HRESULT CWaveFile_Open(CWaveFile* w, const char* name, WAVEFORMATEX*, DWORD flags) {
    w->bFromMemory = 0;
    w->dwFlags = flags;
    if (flags != WAVEFILE_READ)
        return E_FAIL;
    if (!name)
        return E_INVALIDARG;
    // Either way of opening puts a new format in pwfx; the null keeps a failed open from leaving a
    // freed pointer behind.
    free(w->pwfx);
    w->pwfx = nullptr;
    if (WaveOgg_Open(w, name) == S_OK)
        return S_OK;
    w->pFile = kor_fopen(name, "rb");
    if (!w->pFile)
        return E_FAIL;
    HRESULT hr = CWaveFile_ReadMMIO(w);
    if (FAILED(hr)) {
        CloseFile(w);
        return hr;
    }
    hr = CWaveFile_ResetFile(w);
    // Copied now, since reads count cksize down.
    if (SUCCEEDED(hr))
        w->dwSize = w->ckData.cksize;
    return hr;
}

HRESULT CWaveFile_ReadMMIO(CWaveFile* w) {
    FILE* f = w->pFile;
    if (!f || fseek(f, 0, SEEK_SET) != 0)
        return E_FAIL;
    w->ckRiff.ckid = 0;
    if (!descend(f, &w->ckRiff, nullptr, false) || w->ckRiff.ckid != kRiff || w->ckRiff.fccType != kWave)
        return E_FAIL;
    MMCKINFO ckFmt{};
    ckFmt.ckid = kFmt;
    if (!descend(f, &ckFmt, &w->ckRiff, true) || ckFmt.cksize < kPcmFormatBytes)
        return E_FAIL;
    unsigned char b[kPcmFormatBytes];
    if (fread(b, 1, sizeof(b), f) != sizeof(b))
        return E_FAIL;
    WORD tag = le16(b);
    WORD extra = 0;
    // A PCM format may end after its 16 bytes, so the extra-size word is read only for other tags
    // and stays 0 for PCM.
    if (tag != WAVE_FORMAT_PCM) {
        unsigned char c[2];
        if (fread(c, 1, 2, f) != 2)
            return E_FAIL;
        extra = le16(c);
    }
    WAVEFORMATEX* fmt = static_cast<WAVEFORMATEX*>(calloc(1, sizeof(WAVEFORMATEX) + extra));
    if (!fmt)
        return E_FAIL;
    fmt->wFormatTag = tag;
    fmt->nChannels = le16(b + 2);
    fmt->nSamplesPerSec = le32(b + 4);
    fmt->nAvgBytesPerSec = le32(b + 8);
    fmt->nBlockAlign = le16(b + 12);
    fmt->wBitsPerSample = le16(b + 14);
    fmt->cbSize = extra;
    if (extra && fread(reinterpret_cast<unsigned char*>(fmt) + sizeof(WAVEFORMATEX), 1, extra, f) != extra) {
        free(fmt);
        return E_FAIL;
    }
    w->pwfx = fmt;
    return S_OK;
}

HRESULT CWaveFile_ResetFile(CWaveFile* w) {
    if (w->bFromMemory) {
        w->pbDataCur = w->pbData;
        return S_OK;
    }
    if (!w->pFile)
        return CO_E_NOTINITIALIZED;
    if (w->dwFlags != WAVEFILE_READ)
        return E_FAIL;
    // Past the four bytes of "WAVE" to the first inner chunk: 8 + 4 = 12 for a RIFF chunk at the
    // file's start. Searching again also restores the full cksize after reads have reduced it.
    if (!SeekTo(w->pFile, (uint64_t)w->ckRiff.dwDataOffset + 4))
        return E_FAIL;
    w->ckData.ckid = kData;
    return descend(w->pFile, &w->ckData, &w->ckRiff, true) ? S_OK : E_FAIL;
}

HRESULT CWaveFile_Read(CWaveFile* w, BYTE* buffer, DWORD size, DWORD* read) {
    if (w->bFromMemory) {
        if (!w->pbData)
            return CO_E_NOTINITIALIZED;
        if (!buffer)
            return E_INVALIDARG;
        DWORD left = (DWORD)(w->ulDataSize - (DWORD)(w->pbDataCur - w->pbData));
        DWORD n = size < left ? size : left;
        memcpy(buffer, w->pbDataCur, n);
        w->pbDataCur += n;
        if (read)
            *read = n;
        return S_OK;
    }
    if (!w->pFile)
        return CO_E_NOTINITIALIZED;
    if (!buffer || !read)
        return E_INVALIDARG;
    *read = 0;
    // Held to what is left, so chunks after the sound are not read as samples: 1500-byte reads of
    // a 2048-byte chunk give 1500, 548, then 0 with S_OK.
    DWORD n = size < w->ckData.cksize ? size : w->ckData.cksize;
    w->ckData.cksize -= n;
    if (fread(buffer, 1, n, w->pFile) != n)
        return E_FAIL;
    *read = n;
    return S_OK;
}

HRESULT CWaveFile_Close(CWaveFile* w) {
    if (w->bFromMemory) {
        // bFromMemory stays 1 after a close, so a second close lands here with pbData null and
        // frees nothing twice.
        if (!w->pbData)
            return w->dwFlags == WAVEFILE_READ ? S_OK : CO_E_NOTINITIALIZED;
        free(w->pbData);
        free(w->pwfx);
        w->pwfx = nullptr;
        w->pbData = w->pbDataCur = nullptr;
        w->ulDataSize = 0;
        return S_OK;
    }
    if (w->dwFlags != WAVEFILE_READ)
        return w->pFile ? E_FAIL : CO_E_NOTINITIALIZED;
    CloseFile(w);
    return S_OK;
}

DWORD CWaveFile_GetSize(CWaveFile* w) {
    return w->dwSize;
}

HRESULT CWaveFile_WriteMMIO(CWaveFile*, WAVEFORMATEX*) {
    return E_FAIL;
}

void CWaveFile_ctor(CWaveFile* w) {
    w->pwfx = nullptr;
    w->pFile = nullptr;
    w->dwSize = 0;
    w->bFromMemory = 0;
}

// The close leaves a RIFF format allocated, so it is freed here; a decoded sound's format went
// with its samples.
void CWaveFile_dtor(CWaveFile* w) {
    CWaveFile_Close(w);
    if (!w->bFromMemory) {
        free(w->pwfx);
        w->pwfx = nullptr;
    }
}
