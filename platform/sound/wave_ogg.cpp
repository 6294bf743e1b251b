// An Ogg Vorbis sound in the place of a WAV file: read whole, decoded whole into
// 16-bit PCM, bounded in file size, channels, rate and decoded size.
#include "platform/sound/wave_ogg.h"

#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/sound/vorbis.h"

#include <cstdlib>
#include <cstring>

namespace {

// Tries to supply a sound from an Ogg file, with E_FAIL telling the WAV reader to go on with its
// own file. WaveOgg_Open maps the name, loads the file and passes the bytes to WaveOgg_Decode,
// then attaches the samples and a matching PCM format to the record, which owns both from then on.
// The record is written only after the last step that can fail, so a failure leaves it unchanged.
const size_t kMinNameLength = 5;
// With the terminator this fills the 600-byte name buffer; ".ogg" is as long as the extension it
// replaces.
const size_t kMaxNameLength = 599;
const long kMaxFileBytes = 64L * 1024 * 1024 - 1;  // below 64 MiB
const int kMinRate = 4000;
const int kMaxRate = 192000;
const int kDecodeStepFrames = 65536;

// The whole file into memory; null when it is empty, too large or reads short.
unsigned char* ReadWhole(FILE* f, long* length) {
    if (fseek(f, 0, SEEK_END) != 0)
        return nullptr;
    long size = ftell(f);
    if (size < 1 || size > kMaxFileBytes || fseek(f, 0, SEEK_SET) != 0)
        return nullptr;
    unsigned char* bytes = static_cast<unsigned char*>(malloc((size_t)size));
    // A failed malloc skips the read, and its null is returned at the end.
    if (bytes && fread(bytes, 1, (size_t)size, f) != (size_t)size) {
        free(bytes);
        return nullptr;
    }
    *length = size;
    return bytes;
}

}  // namespace

int WaveOgg_Decode(const unsigned char* bytes, int length, uint32_t maxBytes, WaveOggPcm* out) {
    if (!bytes || length <= 0 || !out)
        return 0;
    KorVorbis* v = KorVorbis_OpenMemory(bytes, (size_t)length);
    if (!v)
        return 0;
    int channels = 0, rate = 0;
    KorVorbis_Info(v, &channels, &rate);
    if (channels < 1 || channels > 2 || rate < kMinRate || rate > kMaxRate) {
        KorVorbis_Close(v);
        return 0;
    }
    // Decode step by step so that the decoded size is checked before it grows; one
    // frame of room past the cap tells a stream that is too long.
    const uint64_t frameBytes = (uint64_t)channels * 2;
    // A cap of 1000 bytes in stereo allows 250 frames; the buffer may grow to 251, and a stream
    // that fills it is refused.
    const uint64_t maxFrames = maxBytes / frameBytes;
    short* samples = nullptr;
    uint64_t frames = 0, capacity = 0;
    bool ok = true;
    for (;;) {
        if (frames == capacity) {
            if (capacity > maxFrames) {
                ok = false;
                break;
            }
            uint64_t grown = capacity + kDecodeStepFrames;
            if (grown > maxFrames + 1)
                grown = maxFrames + 1;
            // On failure realloc keeps the old block, which samples still holds and which is freed
            // below.
            short* p = static_cast<short*>(realloc(samples, (size_t)(grown * frameBytes)));
            if (!p) {
                ok = false;
                break;
            }
            samples = p;
            capacity = grown;
        }
        // A read may return fewer frames than asked, so the loop goes on until one gives none; the
        // room is at most 65536 frames and fits an int.
        int got = KorVorbis_Read(v, samples + frames * channels, (int)(capacity - frames));
        if (got <= 0)
            break;
        frames += (uint64_t)got;
    }
    KorVorbis_Close(v);
    if (!ok || frames == 0) {
        free(samples);
        return 0;
    }
    out->pSamples = samples;
    out->nChannels = channels;
    out->nRate = rate;
    // At most maxFrames frames get here, so the product stays within maxBytes and fits 32 bits.
    out->nBytes = (uint32_t)(frames * frameBytes);
    return 1;
}

HRESULT WaveOgg_Open(CWaveFile* w, const char* name) {
    size_t n = strlen(name);
    if (KorMods_Count() <= 0 || n < kMinNameLength || n > kMaxNameLength)
        return E_FAIL;
    // The minimum length of 5 keeps this inside the name. A mixed-case ".Wav" is not replaced.
    const char* ext = name + n - 4;
    if (strcmp(ext, ".wav") != 0 && strcmp(ext, ".WAV") != 0)
        return E_FAIL;
    char oggName[kMaxNameLength + 1];
    memcpy(oggName, name, n - 4);
    memcpy(oggName + n - 4, ".ogg", 5);

    FILE* f = kor_fopen(oggName, "rb");
    if (!f)
        return E_FAIL;
    long length = 0;
    unsigned char* bytes = ReadWhole(f, &length);
    fclose(f);
    if (!bytes)
        return E_FAIL;
    WaveOggPcm pcm{};
    int decoded = WaveOgg_Decode(bytes, (int)length, WAVE_OGG_MAX_DECODED, &pcm);
    free(bytes);
    if (!decoded)
        return E_FAIL;
    WAVEFORMATEX* fmt = static_cast<WAVEFORMATEX*>(calloc(1, sizeof(WAVEFORMATEX)));
    if (!fmt) {
        free(pcm.pSamples);
        return E_FAIL;
    }
    fmt->wFormatTag = WAVE_FORMAT_PCM;
    fmt->nChannels = (WORD)pcm.nChannels;
    fmt->nSamplesPerSec = (DWORD)pcm.nRate;
    // 44100 Hz in stereo gives 176400 bytes a second.
    fmt->nAvgBytesPerSec = (DWORD)pcm.nRate * (DWORD)pcm.nChannels * 2;
    fmt->nBlockAlign = (WORD)(pcm.nChannels * 2);
    fmt->wBitsPerSample = 16;
    fmt->cbSize = 0;
    w->pwfx = fmt;
    w->dwSize = w->ulDataSize = pcm.nBytes;
    w->bFromMemory = 1;
    w->pbData = w->pbDataCur = reinterpret_cast<BYTE*>(pcm.pSamples);
    return S_OK;
}
