// What the menu engine's files share: the quad vertex and the cache entry lookups.
#pragma once

#include <cstdint>

#include "ui/menu/menu.h"

#define KOR_MENU_FVF 0x1C4  // transformed position, diffuse, specular, one texture pair

// One vertex of a menu quad (32 bytes).
struct MenuVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
static_assert(sizeof(MenuVertex) == 32, "menu quad vertices are 32 bytes");

// The cache entry at index, or null for an index outside the cache.
MenuTexture* MenuTex_Entry(int index);
// Its texture, or null.
IDirect3DTexture8* MenuTex_Texture(int index);
