// Texture files with a colour key, on their own so that a test program can put a
// loader of its own in their place. Until the picture readers exist no texture file
// loads, which every caller takes as a missing picture.
#include "app/models/d3d_util.h"

HRESULT D3DUtil_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                      D3DCOLOR colorKey, UINT mips) {
    (void)colorKey;
    return D3DUtil_CreateTexture(device, file, out, mips);
}
