// The game's backdrop: its key, the picture's loading from backdrops.txt, the tinted
// copy with its smaller levels, and the release on device loss.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/backdrop/kor_backdrop_local.h"
#include "seafloor/exitlog/kor_exitlog.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace kor_backdrop {

// Shared with the drawing code. nState drives it: KorBackdrop_NewGame sets kToLoad or kNoKey, the
// next draw calls Load, and Load ends in kLoaded with a texture or in kFailed. A failure stays
// until the next new game, so a missing list or picture is not looked for again every frame.
State g_state;

namespace {

const long kMaxListBytes = 1048576;
const size_t kMaxPath = 249;

// The whole list file as text, or null: missing, empty or larger than 1 MB.
char* read_list(char* path, size_t size) {
    KorPath_Find(path, size, "backdrops", "backdrops.txt");
    if (!path[0]) return nullptr;
    FILE* f = kor_fopen(path, "rb");
    if (!f) return nullptr;
    // One byte past the limit plus the terminator: a file of 1048576 bytes is accepted, while
    // reading 1048577 shows that it is too large.
    char* text = (char*)malloc((size_t)kMaxListBytes + 2);
    size_t got = text ? fread(text, 1, (size_t)kMaxListBytes + 1, f) : 0;
    fclose(f);
    // A failed allocation also arrives here with got 0, and free accepts the null.
    if (got == 0 || got > (size_t)kMaxListBytes) {
        free(text);
        return nullptr;
    }
    text[got] = '\0';
    return text;
}

// The pick number: the game's fixed seed, else a hash of the map's levels, so one
// map always shows the same picture.
uint32_t pick_number(void) {
    uint32_t seed = 0;
    if (KorSandbox_GameSeed(&seed)) return seed;
    uint32_t h = 0x811c9dc5u;
    // Without a map the pick is 0, the first entry that matches the key.
    if (!g_ppMapRows) return 0;
    for (int r = 0; r < g_nMapSize; ++r) {
        if (!g_ppMapRows[r]) continue;
        // Rows and columns are mixed in a fixed order and the unsigned product wraps modulo 2^32,
        // so equal heights give an equal number.
        for (int c = 0; c < g_nMapSize; ++c) h = (h ^ (uint32_t)g_ppMapRows[r][c].nHeight) * 0x01000193u;
    }
    return h;
}

// A picture name from the list stays inside the list's folder: no absolute name, no
// drive and no step up.
bool stays_inside(const char* name) {
    if (!name[0] || name[0] == '\\' || strchr(name, ':')) return false;
    for (const char* p = name; *p;) {
        const char* end = strchr(p, '\\');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        // Only a component that is exactly ".." is refused; a name such as "a..b\c" passes.
        if (len == 2 && p[0] == '.' && p[1] == '.') return false;
        p += len;
        if (*p) ++p;
    }
    return true;
}

bool is_32bit(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }

// Pitch counts bytes and may be larger than the texels of a row, so the step is taken on a byte
// pointer.
uint32_t* row_of(const D3DLOCKED_RECT& r, UINT y) { return (uint32_t*)((BYTE*)r.pBits + (size_t)y * (size_t)r.Pitch); }

bool lock(IDirect3DTexture8* t, UINT level, DWORD flags, D3DLOCKED_RECT* r, const D3DSURFACE_DESC& desc) {
    if (FAILED(t->LockRect(level, r, nullptr, flags)) || !r->pBits) return false;
    // A negative or short pitch would send the row loops outside the locked memory, so the level
    // is unlocked again and refused.
    if (r->Pitch < 0 || (uint64_t)r->Pitch < (uint64_t)desc.Width * 4u) {
        t->UnlockRect(level);
        return false;
    }
    return true;
}

// Level 0 of the copy: the picture's rows, tinted.
bool copy_tinted(IDirect3DTexture8* picture, IDirect3DTexture8* copy, const D3DSURFACE_DESC& desc, uint32_t fog,
                 float strength) {
    D3DLOCKED_RECT from, to;
    if (!lock(picture, 0, D3DLOCK_READONLY, &from, desc)) return false;
    if (!lock(copy, 0, 0, &to, desc)) {
        picture->UnlockRect(0);
        return false;
    }
    // The tint works in place on the copied row. The picture is only read, so Load can still show
    // it untinted when the copy fails.
    for (UINT y = 0; y < desc.Height; ++y) {
        memcpy(row_of(to, y), row_of(from, y), (size_t)desc.Width * 4u);
        KorBackdrop_TintTexels(row_of(to, y), (int)desc.Width, fog, strength);
    }
    copy->UnlockRect(0);
    picture->UnlockRect(0);
    return true;
}

// Level l of the copy from level l - 1.
bool halve_level(IDirect3DTexture8* copy, UINT level) {
    D3DSURFACE_DESC up, down;
    if (FAILED(copy->GetLevelDesc(level - 1, &up)) || FAILED(copy->GetLevelDesc(level, &down))) return false;
    D3DLOCKED_RECT from, to;
    if (!lock(copy, level - 1, D3DLOCK_READONLY, &from, up)) return false;
    if (!lock(copy, level, 0, &to, down)) {
        copy->UnlockRect(level - 1);
        return false;
    }
    // Row y averages rows 2y and 2y + 1 of the level above, both held to its last row. With one
    // source row, a and b are both 0 and the row is averaged with itself.
    for (UINT y = 0; y < down.Height; ++y) {
        UINT a = 2 * y < up.Height ? 2 * y : up.Height - 1;
        UINT b = 2 * y + 1 < up.Height ? 2 * y + 1 : up.Height - 1;
        KorBackdrop_HalveRow(row_of(from, a), row_of(from, b), (int)up.Width, row_of(to, y), (int)down.Width);
    }
    copy->UnlockRect(level);
    copy->UnlockRect(level - 1);
    return true;
}

}  // namespace

// Leaves nState alone: a caller that drops the texture of a loaded backdrop must also leave
// kLoaded.
void DropTexture(void) {
    if (g_state.pTexture) g_state.pTexture->Release();
    g_state.pTexture = nullptr;
}

// The caller owns the returned texture and still owns the picture. Null means an unsupported
// format, an empty picture or a failed Direct3D call, and a partly built copy has been released.
IDirect3DTexture8* TintedCopy(IDirect3DDevice8* device, IDirect3DTexture8* picture, uint32_t fogColour,
                              float strength) {
    D3DSURFACE_DESC desc;
    if (!device || !picture || FAILED(picture->GetLevelDesc(0, &desc)) || !is_32bit(desc.Format)) return nullptr;
    if (desc.Width == 0 || desc.Height == 0) return nullptr;
    IDirect3DTexture8* copy = nullptr;
    // A level count of 0 asks for the whole chain down to 1 x 1. Only level 0 comes from the
    // picture; the loop below fills each level from the one before it, so it must run upwards.
    if (FAILED(device->CreateTexture(desc.Width, desc.Height, 0, 0, desc.Format, D3DPOOL_MANAGED, &copy)) || !copy) {
        return nullptr;
    }
    bool ok = copy_tinted(picture, copy, desc, fogColour, strength);
    for (UINT level = 1; ok && level < copy->GetLevelCount(); ++level) ok = halve_level(copy, level);
    if (!ok) {
        copy->Release();
        return nullptr;
    }
    return copy;
}

void Load(IDirect3DDevice8* device) {
    // Set first, so that each early return below leaves the backdrop failed.
    g_state.nState = kFailed;
    char path[KOR_PATH_SIZE];
    char* text = read_list(path, sizeof path);
    int count = KorBackdrop_ParseList(text, g_state.aList, KOR_BACKDROP_MAX_ENTRIES);
    free(text);
    const BackdropEntry* e = KorBackdrop_Pick(g_state.aList, count, g_state.szKey, pick_number());
    if (!e || !stays_inside(e->szPicture)) return;

    // The picture lies in the list's folder.
    char* sep = strrchr(path, '\\');
    char* slash = strrchr(path, '/');
    // The path may mix both separators, and the later one ends the folder:
    // "data\maps/backdrops.txt" gives folder 10, which keeps "data\maps/".
    if (slash && (!sep || slash > sep)) sep = slash;
    size_t folder = sep ? (size_t)(sep - path) + 1 : 0;
    if (folder + strlen(e->szPicture) > kMaxPath) return;
    char picture[KOR_PATH_SIZE];
    snprintf(picture, sizeof picture, "%.*s%s", (int)folder, path, e->szPicture);

    IDirect3DTexture8* loaded = nullptr;
    if (FAILED(KorApp_CreateTexture(device, picture, &loaded, 1)) || !loaded) {
        KorExitLog("backdrop: cannot load %s", picture);
        return;
    }
    g_state.entry = *e;
    // Remembered so that KorBackdrop_Draw notices a changed fog colour and loads again.
    g_state.dwTintedFor = g_dwFogColor;
    float strength = e->fTint < 0.0f ? 0.6f : e->fTint;
    IDirect3DTexture8* tinted = TintedCopy(device, loaded, g_dwFogColor, strength);
    // Exactly one reference goes into the state: the tinted copy, after the loaded picture is
    // released, or else the loaded picture itself.
    if (tinted) {
        loaded->Release();
        loaded = tinted;
    }
    g_state.pTexture = loaded;
    g_state.nState = kLoaded;
    KorExitLog("backdrop: %s (%s)", picture, g_state.szKey);
}

}  // namespace kor_backdrop

using namespace kor_backdrop;

int KorBackdrop_NewGame(const char* key) {
    // A new game always starts without a texture, even with the same key, which also gives a
    // failed backdrop another try.
    DropTexture();
    snprintf(g_state.szKey, sizeof g_state.szKey, "%s", key ? key : "");
    g_state.nState = g_state.szKey[0] ? kToLoad : kNoKey;
    return g_state.nState == kToLoad;
}

void KorBackdrop_Release(void) {
    DropTexture();
    // Only a loaded backdrop is due again; kNoKey and kFailed must survive a device loss
    // unchanged.
    if (g_state.nState == kLoaded) g_state.nState = kToLoad;
}
