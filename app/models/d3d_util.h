// Loading textures from the game's picture files.
#pragma once

#include "platform/d3d8.h"

// --- d3d_util_texture.cpp ---
// Loads a texture file, found by the media lookup, into the managed pool with that
// many mip levels (0 the full chain) into *out, and notes the load's duration in
// "timing.log" as "texture load" with the file name. The loader's result; *out is
// null when the file cannot be loaded.
HRESULT D3DUtil_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips);
// The same with a colour key (0xAARRGGBB): texels of that colour become transparent.
HRESULT D3DUtil_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                      D3DCOLOR colorKey, UINT mips);
