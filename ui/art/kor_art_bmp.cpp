// Reading the game's own menu bitmaps for the art, and the art's textures. The reader
// takes only the plain kinds the game ships (8, 16 or 24 bits, no compression) and
// checks every size against the file before it reads a row.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_path.h"
#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"

namespace {

#define KOR_ART_MAX_SIDE 2048

// Bytes are put together one at a time, lowest first as the format stores them, so p needs no
// alignment.
uint32_t U16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// The whole file in memory; null when it cannot be read.
uint8_t* ReadAll(FILE* f, long* size) {
    // The file is measured by seeking to its end. The minimum of 54 bytes is the 14-byte file
    // header plus the 40-byte info header, which lets Decode read the fixed fields without further
    // size checks.
    if (fseek(f, 0, SEEK_END) != 0) return nullptr;
    long n = ftell(f);
    if (n < 54 || fseek(f, 0, SEEK_SET) != 0) return nullptr;
    uint8_t* data = (uint8_t*)malloc((size_t)n);
    if (data && fread(data, 1, (size_t)n, f) != (size_t)n) {
        free(data);
        data = nullptr;
    }
    *size = n;
    return data;
}

// Writes to out only on success, when out takes over the malloc'd rows. With wantW 0 any size up
// to the limit is accepted and wantH is ignored.
bool Decode(const uint8_t* d, long size, int wantW, int wantH, KorArtImage* out) {
    if (d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t offBits = U32(d + 10), info = U32(d + 14);
    const int32_t w = (int32_t)U32(d + 18), hRaw = (int32_t)U32(d + 22);
    const uint32_t bits = U16(d + 28), compression = U32(d + 30), used = U32(d + 46);
    if (info < 40 || compression != 0 || (bits != 8 && bits != 16 && bits != 24)) return false;
    // A negative height marks rows stored top-down. It is widened before the sign change because
    // the lowest 32-bit value has no positive counterpart in 32 bits.
    const int64_t h = hRaw < 0 ? -(int64_t)hRaw : (int64_t)hRaw;
    if (wantW > 0 && (w != wantW || h != wantH)) return false;
    if (w < 1 || w > KOR_ART_MAX_SIDE || h < 1 || h > KOR_ART_MAX_SIDE) return false;
    uint8_t palette[256][3] = {};
    if (bits == 8) {
        // A used count of 0 means the full 256 entries in this format, and a count above 256 is
        // treated the same way. Pixels that index past a shorter palette come out black, as the
        // table starts zeroed.
        const uint32_t colours = used >= 1 && used <= 256 ? used : 256;
        // The palette follows the info header, whose stated length may exceed 40. Its entries are
        // four bytes: blue, green, red and one unused.
        const int64_t palAt = 14 + (int64_t)info;
        if (palAt + 4 * (int64_t)colours > size) return false;
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* p = d + palAt + 4 * i;
            palette[i][0] = p[2];
            palette[i][1] = p[1];
            palette[i][2] = p[0];
        }
    }
    // File rows are padded to a multiple of 4 bytes: 165 pixels of 24 bits take 495 bytes and are
    // stored in 496.
    const int64_t stride = ((int64_t)w * bits / 8 + 3) & ~(int64_t)3;
    // Checked in 64 bits for all rows at once, so the loop below needs no bounds test of its own.
    if ((int64_t)offBits + stride * h > size) return false;
    uint8_t* rgb = (uint8_t*)malloc((size_t)(w * h * 3));
    if (!rgb) return false;
    for (int64_t y = 0; y < h; ++y) {
        // With a positive height the last row in the file is the top of the picture.
        const int64_t fileRow = hRaw < 0 ? y : h - 1 - y;
        const uint8_t* row = d + offBits + fileRow * stride;
        uint8_t* o = rgb + y * w * 3;
        for (int x = 0; x < w; ++x, o += 3) {
            if (bits == 24) {
                o[0] = row[3 * x + 2];
                o[1] = row[3 * x + 1];
                o[2] = row[3 * x];
            } else if (bits == 16) {
                const uint32_t v = U16(row + 2 * x);
                const uint32_t c[3] = {(v >> 10) & 31, (v >> 5) & 31, v & 31};
                // Repeating the top bits in the low ones stretches 5 bits over the full range: 31
                // becomes 255 and 16 becomes 132. A plain shift would stop at 248.
                for (int k = 0; k < 3; ++k) o[k] = (uint8_t)(c[k] << 3 | c[k] >> 2);
            } else {
                memcpy(o, palette[row[x]], 3);
            }
        }
    }
    out->pRgb = rgb;
    out->nWidth = w;
    out->nHeight = (int)h;
    return true;
}

}  // namespace

bool KorArt_LoadBmp(const char* folder, const char* name, int wantW, int wantH, KorArtImage* out) {
    // Cleared before anything can fail, so a caller may free pRgb whatever the result, as the
    // atlas build does.
    out->pRgb = nullptr;
    out->nWidth = out->nHeight = 0;
    if (!name) return false;
    char path[KOR_PATH_SIZE];
    KorPath_Find(path, sizeof path, folder, name);
    if (!path[0]) return false;
    FILE* f = kor_fopen_original(path, "rb");
    if (!f) return false;
    long size = 0;
    uint8_t* data = ReadAll(f, &size);
    fclose(f);
    if (!data) return false;
    const bool ok = Decode(data, size, wantW, wantH, out);
    free(data);
    return ok;
}

// The caller frees the result. width and height may be null, and they are left unwritten on
// failure.
uint8_t* KorArt_ReadBmp(const char* folder, const char* name, int* width, int* height) {
    KorArtImage img;
    if (!KorArt_LoadBmp(folder, name, 0, 0, &img)) return nullptr;
    if (width) *width = img.nWidth;
    if (height) *height = img.nHeight;
    return img.pRgb;
}

IDirect3DTexture8* KorArt_MakeTexture(IDirect3DDevice8* device, int width, int height, const uint32_t* pixels) {
    if (!device || !pixels || width < 1 || height < 1) return nullptr;
    IDirect3DTexture8* tex = nullptr;
    // Direct3D keeps a system-memory copy of a managed texture, so it outlives a device reset
    // without being filled again.
    if (FAILED(device->CreateTexture((UINT)width, (UINT)height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex)) ||
        !tex) {
        return nullptr;
    }
    D3DLOCKED_RECT lr = {};
    if (FAILED(tex->LockRect(0, &lr, nullptr, 0)) || !lr.pBits) {
        tex->Release();
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the locked pitch may be larger than width * 4.
        memcpy((uint8_t*)lr.pBits + (size_t)y * (size_t)lr.Pitch, pixels + (size_t)y * (size_t)width,
               (size_t)width * 4);
    }
    tex->UnlockRect(0);
    return tex;
}

void KorArt_FreeTexture(IDirect3DTexture8* texture) {
    if (texture) texture->Release();
}
