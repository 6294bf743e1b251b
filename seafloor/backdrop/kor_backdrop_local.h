// What the backdrop's files share: the module state and the picture loader.
#pragma once

#include "seafloor/backdrop/kor_backdrop.h"

namespace kor_backdrop {

enum { kNoKey = 0, kToLoad = 1, kLoaded = 2, kFailed = 3 };

struct State {
    char szKey[48];
    int nState;
    IDirect3DTexture8* pTexture;
    BackdropEntry entry;      // the chosen line, once loaded
    uint32_t dwTintedFor;     // the fog colour the texture was tinted for
    BackdropEntry aList[KOR_BACKDROP_MAX_ENTRIES];
    BackdropVertex aRing[KOR_BACKDROP_MAX_VERTICES];
    BackdropVertex aMasked[KOR_BACKDROP_MAX_VERTICES];
};

extern State g_state;

// Releases the texture, if any.
void DropTexture(void);
// Reads the list, picks the game's entry and loads its picture (state 2), or leaves
// state 3 behind.
void Load(IDirect3DDevice8* device);
// A tinted copy of a 32-bit picture with a full mip chain, or null (the picture is
// then used as it is): other formats, or a failed creation, description or lock.
IDirect3DTexture8* TintedCopy(IDirect3DDevice8* device, IDirect3DTexture8* picture, uint32_t fogColour,
                              float strength);

}  // namespace kor_backdrop
