// Numbered textures of the object models: day and night textures and the frames of
// the signs, named into 64 characters at most.
#include <cstdio>
#include <cstdlib>

#include "colony/services/app_services.h"
#include "creatures/models/object_models.h"

namespace {

// Turns a format, a name and a number into a file name and loads that file as a texture. The frame
// loader calls the same helper with rising numbers until it gets null, so a gap in the numbering
// ends the list. Loaded textures belong to the caller's side, which has to release them.
const D3DCOLOR kColourKey = 0xFF000000;
const UINT kMips = 3;

IDirect3DTexture8* Load(IDirect3DDevice8* device, const char* format, const char* name, int index, bool keyed) {
    char file[64];
    const int n = snprintf(file, sizeof file, format, name, index);
    // snprintf returns the full length wanted, so 63 characters pass and 64 are refused instead of
    // loading a cut name.
    if (!device || n < 0 || (size_t)n >= sizeof file) return nullptr;
    IDirect3DTexture8* texture = nullptr;
    const HRESULT hr = keyed ? KorApp_CreateTextureColorKey(device, file, &texture, kColourKey, kMips)
                             : KorApp_CreateTexture(device, file, &texture, kMips);
    if (FAILED(hr)) return nullptr;
    return texture;
}

}  // namespace

IDirect3DTexture8* TO_LoadKeyedTexture(IDirect3DDevice8* device, const char* format, const char* name, int index) {
    return Load(device, format, name, index, true);
}

void TO_LoadFrames(IDirect3DDevice8* device, const char* format, const char* name, IDirect3DTexture8*** frames,
                   uint16_t* count, int colourKey) {
    if (!frames || !count) return;
    while (*count < UINT16_MAX) {
        IDirect3DTexture8* texture = Load(device, format, name, *count, colourKey != 0);
        if (!texture) return;
        // A separate pointer keeps the old array reachable if realloc fails.
        void* grown = realloc(*frames, ((size_t)*count + 1) * sizeof(IDirect3DTexture8*));
        if (!grown) {
            texture->Release();
            return;
        }
        *frames = static_cast<IDirect3DTexture8**>(grown);
        (*frames)[*count] = texture;
        ++*count;
    }
}
