// Texture files through the media lookup, each load timed for "timing.log".
#include "app/models/d3d_util.h"

#include "app/object/app_globals.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/runtime/kor_timing.h"

// Loads a texture file through the media lookup and D3DX, and notes the elapsed time for failed
// loads as well. The plain loader is the same path with key 0, so both give the same pool, filters
// and null result on failure.
HRESULT D3DUtil_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                      D3DCOLOR colorKey, UINT mips) {
    if (out) *out = nullptr;
    char path[KOR_MEDIA_PATH];
    DXUtil_FindMediaFile(path, file);
    // Started after the media lookup, so the noted time leaves the file search out.
    double start = kor_time_ms();
    HRESULT hr = D3DXCreateTextureFromFileExA(device, file ? path : nullptr, D3DX_DEFAULT, D3DX_DEFAULT, mips, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                              D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR,
                                              D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR, colorKey, nullptr, nullptr,
                                              out);
    kor_timing_note("texture load", file, 0, start);
    if (FAILED(hr) && out) *out = nullptr;
    return hr;
}

// Without a colour key: the keyed loader with no key.
HRESULT D3DUtil_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    // D3DX takes key 0 as keying switched off; opaque black would be 0xFF000000.
    return D3DUtil_CreateTextureColorKey(device, file, out, 0, mips);
}
