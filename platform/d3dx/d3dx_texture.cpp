// Textures from BMP and PNG files: colour key, format choice with fallbacks, sizes
// the device accepts, and every mip level resampled from the full image.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/d3dx/d3dx8.h"
#include "platform/d3dx/korx_file.h"
#include "platform/d3dx/korx_image.h"
#include "platform/runtime/kor_mods.h"

namespace {

// Turns an image file into a filled texture. The exported entry reads and decodes the file, then
// CreateFromImage applies the colour key, settles format, size and level count, creates the
// texture and has its levels written row by row. The order matters: the key is applied before any
// resampling, and alpha is forced opaque only once the device has settled the format. The entry
// owns the file bytes and the decoded pixels and frees both, whether or not the texture could be
// made.
const UINT kDefaultMaxSide = 2048;

// Reads the file, or while mods are enabled the PNG of the same name in place of a
// ".bmp" when that one opens.
HRESULT ReadImageFile(const char* name, uint8_t** data, size_t* size) {
    KorxReadResult r = KORX_READ_OPEN;
    size_t len = strlen(name);
    // At least one character must precede the extension, and 511 characters plus the terminator
    // just fit the array. Mixed case such as ".Bmp" is not replaced.
    if (KorMods_Count() > 0 && len >= 5 && len <= 511 &&
        (strcmp(name + len - 4, ".bmp") == 0 || strcmp(name + len - 4, ".BMP") == 0)) {
        char png[512];
        memcpy(png, name, len - 4);
        // Five bytes, so the terminator is copied along with the extension.
        memcpy(png + len - 4, ".png", 5);
        r = korx_read_file(png, data, size);
    }
    // Still at its starting value when no PNG was tried, so both cases read the plain name. A PNG
    // that opens but cannot be read in full does not fall back.
    if (r == KORX_READ_OPEN)
        r = korx_read_file(name, data, size);
    if (r == KORX_READ_NOMEM)
        return E_OUTOFMEMORY;
    // An empty file reads as OK with a null buffer, so the size is tested as well.
    if (r != KORX_READ_OK || *size == 0)
        return D3DXERR_INVALIDDATA;
    return S_OK;
}

bool HasNoAlpha(D3DFORMAT f) { return f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5; }

// The format the file asks for when the caller leaves the choice open.
D3DFORMAT ChooseFormat(const KorxImage& img, bool keyed) {
    // Keyed pixels get alpha 0, so a format without alpha is swapped for one that has it; X1R5G5B5
    // can stay at 16 bits.
    if (keyed) {
        if (img.bPalettised)
            return D3DFMT_A8R8G8B8;
        switch (img.format) {
        case D3DFMT_R8G8B8:
        case D3DFMT_X8R8G8B8:
        case D3DFMT_R5G6B5:
            return D3DFMT_A8R8G8B8;
        case D3DFMT_X1R5G5B5:
            return D3DFMT_A1R5G5B5;
        default:
            return img.format;
        }
    }
    // WriteRow has no case for palette indices or 24-bit pixels, so both widen to 32 bits.
    if (img.bPalettised || img.format == D3DFMT_R8G8B8)
        return D3DFMT_X8R8G8B8;
    return img.format;
}

// The formats tried in turn when the device refuses the wanted one.
std::vector<D3DFORMAT> Fallbacks(D3DFORMAT f) {
    // The first accepted entry wins, so order is preference. Formats with alpha fall back only to
    // others with alpha; the default list also serves X8R8G8B8 and any format not named here.
    switch (f) {
    case D3DFMT_A8R8G8B8:
        return {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5};
    case D3DFMT_R5G6B5:
        return {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
    case D3DFMT_X1R5G5B5:
        return {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
    case D3DFMT_A1R5G5B5:
        return {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8};
    case D3DFMT_A4R4G4B4:
        return {D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5};
    default:
        return {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5};
    }
}

// What the device says about formats and sizes.
struct DeviceLimits {
    DWORD textureCaps = 0;
    // These sides stand when the caps cannot be read or report zero.
    UINT maxWidth = kDefaultMaxSide;
    UINT maxHeight = kDefaultMaxSide;
};

// Replaces *format in place with the first fallback the device accepts. If none is accepted, or
// the Direct3D object cannot be had, *format stays as it was and CreateTexture decides.
DeviceLimits AskDevice(IDirect3DDevice8* device, DWORD usage, D3DFORMAT* format) {
    DeviceLimits limits;
    D3DCAPS8 caps;
    memset(&caps, 0, sizeof(caps));
    if (SUCCEEDED(device->GetDeviceCaps(&caps))) {
        limits.textureCaps = caps.TextureCaps;
        if (caps.MaxTextureWidth)
            limits.maxWidth = caps.MaxTextureWidth;
        if (caps.MaxTextureHeight)
            limits.maxHeight = caps.MaxTextureHeight;
    }
    IDirect3D8* d3d = nullptr;
    if (SUCCEEDED(device->GetDirect3D(&d3d)) && d3d) {
        D3DDEVICE_CREATION_PARAMETERS cp;
        D3DDISPLAYMODE mode;
        // The results of the two calls below are not tested, so zeroing keeps the values defined
        // if one fails.
        memset(&cp, 0, sizeof(cp));
        memset(&mode, 0, sizeof(mode));
        device->GetCreationParameters(&cp);
        device->GetDisplayMode(&mode);
        auto accepted = [&](D3DFORMAT f) {
            return SUCCEEDED(
                d3d->CheckDeviceFormat(cp.AdapterOrdinal, cp.DeviceType, mode.Format, usage, D3DRTYPE_TEXTURE, f));
        };
        if (!accepted(*format)) {
            for (D3DFORMAT f : Fallbacks(*format)) {
                if (accepted(f)) {
                    *format = f;
                    break;
                }
            }
        }
        // GetDirect3D added a reference, which is given back here.
        d3d->Release();
    }
    return limits;
}

// The smallest power of two not below v: 640 gives 1024, 512 stays, 0 gives 1. The upper bound
// stops the shift from reaching 0, which would loop forever.
UINT NextPow2(UINT v) {
    UINT p = 1;
    while (p < v && p < 0x80000000u)
        p <<= 1;
    return p;
}

// Source positions and weights for each destination position of one direction.
struct Taps {
    // The same for every destination position; the entries of position i start at i * count.
    int count = 0;
    std::vector<int> index;    // d x count
    std::vector<float> weight;
};

// Reflects a position outside 0..s-1 back inside, repeating the edge pixel: with s = 4, -1 gives 0
// and 4 gives 3. The remainder of a negative j is negative in C++, hence the correction.
int Mirror(int j, int s) {
    if (s == 1)
        return 0;
    int m = j % (2 * s);
    if (m < 0)
        m += 2 * s;
    return m >= s ? 2 * s - 1 - m : m;
}

// A tent filter of radius max(1, s / d), edges mirrored.
Taps MakeTaps(int s, int d) {
    Taps t;
    float k = (float)s / (float)d;
    float r = k > 1.0f ? k : 1.0f;
    // Enough taps to span the tent plus the slack from rounding its start. For s = 4, d = 2: k and
    // r are 2, count is 7, and position 0 has centre 0.5 and taps -2..4. Taps -1..2 weigh 0.25,
    // 0.75, 0.75, 0.25 before the division by their sum, 2.
    t.count = k > 1.0f ? (int)(2.0f * k) + 3 : 5;
    t.index.resize((size_t)d * t.count);
    t.weight.resize((size_t)d * t.count);
    for (int i = 0; i < d; ++i) {
        float c = k * ((float)i + 0.5f) - 0.5f;
        // The cast rounds towards zero, which is upwards for negative values; the extra 1 keeps
        // the window from starting inside the tent.
        int first = (int)(c - r) - 1;
        float sum = 0.0f;
        int* idx = &t.index[(size_t)i * t.count];
        float* w = &t.weight[(size_t)i * t.count];
        for (int q = 0; q < t.count; ++q) {
            int j = first + q;
            float dist = (float)j - c;
            float wt = 1.0f - (dist < 0 ? -dist : dist) / r;
            w[q] = wt > 0.0f ? wt : 0.0f;
            idx[q] = Mirror(j, s);
            sum += w[q];
        }
        // Weights that add up to 1 keep a flat area at its own brightness.
        if (sum > 0.0f) {
            for (int q = 0; q < t.count; ++q)
                w[q] /= sum;
        } else {
            w[0] = 1.0f;
            for (int q = 1; q < t.count; ++q)
                w[q] = 0.0f;
        }
    }
    return t;
}

// Truncates, so callers add 0.5 first to round to nearest.
inline uint32_t Clamp255(float v) {
    int i = (int)v;
    return i < 0 ? 0 : i > 255 ? 255 : (uint32_t)i;
}

// The image resampled to w x h, colours weighted by their alpha.
std::vector<uint32_t> Resample(const KorxImage& img, UINT w, UINT h) {
    const UINT sw = img.nWidth, sh = img.nHeight;
    Taps across = MakeTaps((int)sw, (int)w), down = MakeTaps((int)sh, (int)h);
    // The first pass shrinks or stretches rows only, giving w x sh pixels of four floats: alpha as
    // 0..1, then colours multiplied by it. The second pass combines whole rows of this.
    std::vector<float> first((size_t)w * sh * 4);
    for (UINT y = 0; y < sh; ++y) {
        const uint32_t* row = img.pPixels + (size_t)y * sw;
        for (UINT x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int q = 0; q < across.count; ++q) {
                float wt = across.weight[(size_t)x * across.count + q];
                if (wt == 0.0f)
                    continue;
                uint32_t p = row[across.index[(size_t)x * across.count + q]];
                // A pixel with alpha 0 adds no colour, so keyed areas do not darken the edges
                // beside them.
                float wa = wt * (float)(p >> 24) / 255.0f;
                a += wa;
                r += wa * (float)((p >> 16) & 0xFF);
                g += wa * (float)((p >> 8) & 0xFF);
                b += wa * (float)(p & 0xFF);
            }
            float* out = &first[((size_t)y * w + x) * 4];
            out[0] = a;
            out[1] = r;
            out[2] = g;
            out[3] = b;
        }
    }
    std::vector<uint32_t> result((size_t)w * h);
    std::vector<float> second((size_t)w * 4);
    for (UINT y = 0; y < h; ++y) {
        std::fill(second.begin(), second.end(), 0.0f);
        for (int q = 0; q < down.count; ++q) {
            float wt = down.weight[(size_t)y * down.count + q];
            if (wt == 0.0f)
                continue;
            const float* src = &first[(size_t)down.index[(size_t)y * down.count + q] * w * 4];
            for (size_t i = 0; i < (size_t)w * 4; ++i)
                second[i] += wt * src[i];
        }
        for (UINT x = 0; x < w; ++x) {
            const float* p = &second[(size_t)x * 4];
            uint32_t a = Clamp255(p[0] * 255.0f + 0.5f);
            uint32_t r = 0, g = 0, b = 0;
            // Divides the alpha back out, and skips the division when it is 0. An even mix of
            // 0xFFFF0000 and 0 sums to alpha 0.5 and red 127.5, and comes out as 0x80FF0000.
            if (p[0] > 0.0f) {
                r = Clamp255(p[1] / p[0] + 0.5f);
                g = Clamp255(p[2] / p[0] + 0.5f);
                b = Clamp255(p[3] / p[0] + 0.5f);
            }
            result[(size_t)y * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return result;
}

// Maps 0..255 onto 0..top, rounded to nearest: 128 with top 31 is 15.56 and gives 16.
inline uint32_t Scale(uint32_t c, uint32_t top) {
    uint32_t v = (uint32_t)((float)c * (float)top / 255.0f + 0.5f);
    return v > top ? top : v;
}

// Writes one row of ARGB pixels in the level's format; false for a format it cannot write.
bool WriteRow(const uint32_t* src, UINT w, D3DFORMAT format, BYTE* dst) {
    for (UINT x = 0; x < w; ++x) {
        uint32_t p = src[x];
        uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        uint16_t t16;
        uint32_t t32;
        // The 32-bit cases store their pixel and continue with the next x; the 16-bit cases break
        // to the shared two-byte store below.
        switch (format) {
        case D3DFMT_A8R8G8B8:
            t32 = p;
            memcpy(dst + 4 * x, &t32, 4);
            continue;
        case D3DFMT_X8R8G8B8:
            t32 = p | 0xFF000000u;
            memcpy(dst + 4 * x, &t32, 4);
            continue;
        case D3DFMT_A4R4G4B4:
            t16 = (uint16_t)(Scale(a, 15) << 12 | Scale(r, 15) << 8 | Scale(g, 15) << 4 | Scale(b, 15));
            break;
        case D3DFMT_X1R5G5B5:
            t16 = (uint16_t)(Scale(r, 31) << 10 | Scale(g, 31) << 5 | Scale(b, 31));
            break;
        case D3DFMT_A1R5G5B5:
            // One bit of alpha: 128 and above is opaque, 127 and below transparent.
            t16 = (uint16_t)((a > 127 ? 0x8000u : 0) | Scale(r, 31) << 10 | Scale(g, 31) << 5 | Scale(b, 31));
            break;
        case D3DFMT_R5G6B5:
            t16 = (uint16_t)(Scale(r, 31) << 11 | Scale(g, 63) << 5 | Scale(b, 31));
            break;
        default:
            return false;
        }
        memcpy(dst + 2 * x, &t16, 2);
    }
    return true;
}

HRESULT FillLevels(IDirect3DTexture8* tex, UINT levels, UINT w, UINT h, D3DFORMAT format, const KorxImage& img) {
    for (UINT n = 0; n < levels; ++n) {
        // The shorter side stops at 1 while the longer goes on halving: level 7 of 256 x 64 is 2 x
        // 1.
        UINT lw = w >> n ? w >> n : 1, lh = h >> n ? h >> n : 1;
        D3DLOCKED_RECT rect;
        HRESULT hr = tex->LockRect(n, &rect, nullptr, 0);
        if (FAILED(hr))
            return hr;
        std::vector<uint32_t> resampled;
        const uint32_t* pixels = img.pPixels;
        // A level of the image's own size is written from its pixels unfiltered.
        if (lw != img.nWidth || lh != img.nHeight) {
            try {
                resampled = Resample(img, lw, lh);
            } catch (const std::exception&) {
                // The level is still locked here, so it is unlocked before leaving.
                tex->UnlockRect(n);
                return E_OUTOFMEMORY;
            }
            pixels = resampled.data();
        }
        bool written = true;
        // Pitch may be larger than the pixels of a row, so destination rows step by it and source
        // rows by lw.
        for (UINT y = 0; y < lh && written; ++y)
            written = WriteRow(pixels + (size_t)y * lw, lw, format, (BYTE*)rect.pBits + (size_t)y * rect.Pitch);
        tex->UnlockRect(n);
        if (!written)
            return D3DERR_INVALIDCALL;
    }
    return S_OK;
}

HRESULT CreateFromImage(IDirect3DDevice8* device, KorxImage& img, UINT width, UINT height, UINT mipLevels, DWORD usage,
                        D3DFORMAT format, D3DPOOL pool, D3DCOLOR colorKey, IDirect3DTexture8** out) {
    // A key of 0 means no key. The whole value is compared, alpha included, so opaque magenta
    // needs 0xFFFF00FF. Matches are changed in the caller's image.
    if (colorKey != 0) {
        for (size_t i = 0; i < (size_t)img.nWidth * img.nHeight; ++i)
            if (img.pPixels[i] == colorKey)
                img.pPixels[i] = 0;
    }
    if (format == D3DFMT_UNKNOWN)
        format = ChooseFormat(img, colorKey != 0);
    DeviceLimits limits = AskDevice(device, usage, &format);
    // Keyed pixels turn into opaque black here; left at alpha 0 they would drop out of the
    // resampling.
    if (HasNoAlpha(format))
        for (size_t i = 0; i < (size_t)img.nWidth * img.nHeight; ++i)
            img.pPixels[i] |= 0xFF000000u;

    UINT w = width == 0 || width == D3DX_DEFAULT ? img.nWidth : width;
    UINT h = height == 0 || height == D3DX_DEFAULT ? img.nHeight : height;
    // A conditional device takes other sizes too, but only for a texture of one level.
    if ((limits.textureCaps & D3DPTEXTURECAPS_POW2) &&
        !((limits.textureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) && mipLevels == 1)) {
        w = NextPow2(w);
        h = NextPow2(h);
    }
    if (limits.textureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        w = h = w > h ? w : h;
    // Halving keeps a power of two a power of two.
    while (w > limits.maxWidth)
        w >>= 1;
    while (h > limits.maxHeight)
        h >>= 1;
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    // Counts the levels down to 1 x 1 by the longer side: 256 x 64 has 9.
    UINT full = 1;
    for (UINT side = w > h ? w : h; side > 1; side >>= 1)
        full++;
    UINT levels = mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels >= full ? full : mipLevels;

    IDirect3DTexture8* tex = nullptr;
    HRESULT hr = device->CreateTexture(w, h, levels, usage, format, pool, &tex);
    if (FAILED(hr))
        return hr;
    IDirect3DTexture8* fill = tex;
    // A default pool texture cannot be locked in general, so a system memory twin is filled and
    // copied over. UpdateTexture needs the same format, and here size and levels match too.
    if (pool == D3DPOOL_DEFAULT) {
        hr = device->CreateTexture(w, h, levels, 0, format, D3DPOOL_SYSTEMMEM, &fill);
        if (FAILED(hr)) {
            tex->Release();
            return hr;
        }
    }
    hr = FillLevels(fill, levels, w, h, format, img);
    if (SUCCEEDED(hr) && fill != tex)
        hr = device->UpdateTexture(fill, tex);
    // The twin goes in both outcomes; the texture itself only on failure.
    if (fill != tex)
        fill->Release();
    if (FAILED(hr)) {
        tex->Release();
        return hr;
    }
    *out = tex;
    return S_OK;
}

}  // namespace

// The two unnamed parameters are ignored. Past the first check *ppTexture is null unless the call
// succeeds.
HRESULT WINAPI D3DXCreateTextureFromFileExA(LPDIRECT3DDEVICE8 pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD,
                                            DWORD, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                            PALETTEENTRY* pPalette, LPDIRECT3DTEXTURE8* ppTexture) {
    if (!ppTexture)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    if (!pDevice || !pSrcFile)
        return D3DERR_INVALIDCALL;

    uint8_t* data = nullptr;
    size_t size = 0;
    HRESULT hr = ReadImageFile(pSrcFile, &data, &size);
    if (FAILED(hr))
        return hr;
    KorxImage img;
    KorxImageResult decoded = korx_image_decode(data, size, &img);
    // Freed before the result is tested, so a failed decode does not leak the file bytes.
    free(data);
    if (decoded != KORX_IMAGE_OK)
        return decoded == KORX_IMAGE_NOMEM ? E_OUTOFMEMORY : D3DXERR_INVALIDDATA;

    // Describes the file as decoded, not the texture, whose size and format may differ.
    if (pSrcInfo) {
        pSrcInfo->Width = img.nWidth;
        pSrcInfo->Height = img.nHeight;
        pSrcInfo->Depth = 1;
        pSrcInfo->MipLevels = 1;
        pSrcInfo->Format = img.format;
        pSrcInfo->ResourceType = D3DRTYPE_TEXTURE;
        pSrcInfo->ImageFileFormat = img.bPng ? D3DXIFF_PNG : D3DXIFF_BMP;
    }
    if (pPalette) {
        for (int i = 0; i < 256; ++i) {
            // Without a palette all 256 entries become opaque white.
            uint32_t argb = img.bPalettised ? img.palette[i] : 0xFFFFFFFFu;
            memcpy(&pPalette[i], &argb, 4);
        }
    }
    hr = CreateFromImage(pDevice, img, Width, Height, MipLevels, Usage, Format, Pool, ColorKey, ppTexture);
    korx_image_free(&img);
    return hr;
}

// Takes the image's size as the starting point, a full chain of levels, the format choice above
// and no colour key; the managed pool needs no second texture.
HRESULT WINAPI D3DXCreateTextureFromFileA(LPDIRECT3DDEVICE8 pDevice, LPCSTR pSrcFile, LPDIRECT3DTEXTURE8* ppTexture) {
    return D3DXCreateTextureFromFileExA(pDevice, pSrcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                        D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                        nullptr, ppTexture);
}
