// Texture files without a colour key: the keyed loader with no key.
#include "app/models/d3d_util.h"

HRESULT D3DUtil_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    return D3DUtil_CreateTextureColorKey(device, file, out, 0, mips);
}
