// Texture files. Until the picture readers exist no texture file loads, which every
// caller takes as a missing picture: the slot stays empty.
#include "app/models/d3d_util.h"

HRESULT D3DUtil_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    (void)device;
    (void)file;
    (void)mips;
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
