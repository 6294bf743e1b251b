// In place of the game's texture loader: a file that opens from the emulated current
// folder becomes a 4 by 4 texture on the device; every request is noted.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/kor_path.h"
#include "ui/menu/menu_fixture.h"

std::vector<std::string> g_KorTextureLoads;

HRESULT KorFake_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                      D3DCOLOR key, UINT mips) {
    (void)key;
    (void)mips;
    if (out) *out = nullptr;
    if (!device || !file || !out) return D3DERR_INVALIDCALL;
    g_KorTextureLoads.push_back(file);
    FILE* f = kor_fopen(file, "rb");
    if (!f) return D3DERR_INVALIDCALL;
    fclose(f);
    return device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, out);
}
