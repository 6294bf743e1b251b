// Ogg Vorbis decoding on libvorbisfile, through callbacks on a block of memory or a
// C file, so that no FILE* crosses into the library's own C runtime on Windows.
#include "platform/sound/vorbis.h"

#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

struct KorVorbis {
    OggVorbis_File file;
    const unsigned char* pBytes;  // memory streams: the bytes, their length and the read position
    size_t nLength;
    size_t nPos;
    FILE* pFile;  // file streams
    int nChannels;
    int nRate;
    bool bEnded;  // a damaged or differently laid out link ended the stream
};

namespace {

size_t mem_read(void* ptr, size_t size, size_t count, void* source) {
    KorVorbis* v = static_cast<KorVorbis*>(source);
    if (size == 0 || count == 0)
        return 0;
    const size_t left = v->nLength - v->nPos;
    size_t n = left / size < count ? left / size : count;
    memcpy(ptr, v->pBytes + v->nPos, n * size);
    v->nPos += n * size;
    return n;
}

int mem_seek(void* source, ogg_int64_t offset, int whence) {
    KorVorbis* v = static_cast<KorVorbis*>(source);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return -1;
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (int64_t)v->nPos : (int64_t)v->nLength;
    // Offsets come from the stream's own arithmetic: held to the block before adding.
    if (offset < -base || offset > (int64_t)v->nLength - base)
        return -1;
    v->nPos = (size_t)(base + offset);
    return 0;
}

long mem_tell(void* source) {
    return (long)static_cast<KorVorbis*>(source)->nPos;
}

size_t file_read(void* ptr, size_t size, size_t count, void* source) {
    return fread(ptr, size, count, static_cast<KorVorbis*>(source)->pFile);
}

int file_seek(void* source, ogg_int64_t offset, int whence) {
    if (offset < LONG_MIN || offset > LONG_MAX)
        return -1;
    return fseek(static_cast<KorVorbis*>(source)->pFile, (long)offset, whence);
}

int file_close(void* source) {
    return fclose(static_cast<KorVorbis*>(source)->pFile);
}

long file_tell(void* source) {
    return ftell(static_cast<KorVorbis*>(source)->pFile);
}

KorVorbis* Open(KorVorbis* v, ov_callbacks callbacks) {
    if (ov_open_callbacks(v, &v->file, nullptr, 0, callbacks) != 0) {
        delete v;  // a failed open has closed nothing of ours
        return nullptr;
    }
    // No layout gives 0 channels, which every caller refuses.
    if (const vorbis_info* info = ov_info(&v->file, -1)) {
        v->nChannels = info->channels;
        v->nRate = info->rate > INT_MAX ? 0 : (int)info->rate;
    }
    return v;
}

}  // namespace

KorVorbis* KorVorbis_OpenMemory(const unsigned char* bytes, size_t length) {
    if (!bytes || length == 0)
        return nullptr;
    KorVorbis* v = new (std::nothrow) KorVorbis{};
    if (!v)
        return nullptr;
    v->pBytes = bytes;
    v->nLength = length;
    return Open(v, ov_callbacks{mem_read, mem_seek, nullptr, mem_tell});
}

KorVorbis* KorVorbis_OpenFile(FILE* f) {
    if (!f)
        return nullptr;
    KorVorbis* v = new (std::nothrow) KorVorbis{};
    if (!v)
        return nullptr;
    v->pFile = f;
    return Open(v, ov_callbacks{file_read, file_seek, file_close, file_tell});
}

void KorVorbis_Info(const KorVorbis* v, int* channels, int* rate) {
    *channels = v->nChannels;
    *rate = v->nRate;
}

int KorVorbis_Read(KorVorbis* v, short* out, int frames) {
    const int frameBytes = v->nChannels * 2;
    if (frames <= 0 || frameBytes <= 0 || v->bEnded)
        return 0;
    if (frames > INT_MAX / frameBytes)
        frames = INT_MAX / frameBytes;
    char* bytes = reinterpret_cast<char*>(out);
    const int wanted = frames * frameBytes;
    int got = 0;
    while (got < wanted) {
        int link = 0;
        // Little-endian, 16-bit, signed: every target of the game is little-endian.
        long n = ov_read(&v->file, bytes + got, wanted - got, 0, 2, 1, &link);
        if (n == OV_HOLE)
            continue;  // a gap in the data: decoding goes on after it
        if (n == 0)
            break;
        const vorbis_info* info = n > 0 ? ov_info(&v->file, link) : nullptr;
        // A later link of another layout would be read as this one's: the stream ends.
        if (!info || info->channels != v->nChannels || info->rate != v->nRate) {
            v->bEnded = true;
            break;
        }
        got += (int)n;
    }
    return got / frameBytes;
}

int KorVorbis_Rewind(KorVorbis* v) {
    if (ov_raw_seek(&v->file, 0) != 0)
        return 0;
    v->bEnded = false;
    return 1;
}

void KorVorbis_Close(KorVorbis* v) {
    if (!v)
        return;
    ov_clear(&v->file);  // closes a file stream through its callback
    delete v;
}
