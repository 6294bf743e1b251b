// Once a frame before the terrain: the normals after a shading change, the device
// test, the weight grid (built whole or updated around the map), the weight textures'
// upload and the rock and silt textures for the map's land set.
#include <cctype>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/exitlog/kor_exitlog.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/ground/kor_ground_local.h"
#include "seafloor/outer/kor_outer.h"

namespace kor_ground {

// Prepares the data that the ground layers are drawn with, and keeps it in g_ground between
// frames. KorGround_Frame compares the map size, the outer land's generation and the dirty flags
// with the stored grid, then rebuilds it whole, updates the part around the map or leaves it. A
// changed grid marks its planes for upload, and the upload clears each mark only on success, so a
// failed one is tried again next frame. The rock and silt textures follow the land set's name and
// are tinted to its average colour. KorGround_Release drops the textures and the device result but
// not the grid.
State g_ground;

bool CausticWeighting(void) { return KorSet_Int("graphics.terrain_caustics") != 0; }
bool RockAndSilt(void) { return KorSet_Int("graphics.terrain_layers") != 0; }

void FreeGrid(void) {
    Grid& g = g_ground.grid;
    free(g.pHeights);
    free(g.pMask);
    for (int k = 0; k < kPlanes; ++k) free(g.apPlanes[k]);
    // Resets the sizes and flags as well as the pointers, so a caller that wants a full rebuild
    // must set bFull after this call.
    g = Grid{};
}

// The smallest power of two from 64 to 1024 that is at least three times the map's corners,
// leaving room for outer land on each side. A map of 50 tiles needs 3 * 51 = 153 and gets 256; one
// of 400 needs 1203 and stops at 1024.
int GridSide(int n) {
    int t = 64;
    while (t < 1024 && t < 3 * (n + 1)) t *= 2;
    return t;
}

}  // namespace kor_ground

using namespace kor_ground;

namespace {

// SELECTARG1, SELECTARG2, MODULATE, MODULATE2X and BLENDCURRENTALPHA.
const DWORD kOpsNeeded = 0x801eu;

bool mesh_ready(const CMyD3DApplication* app) {
    if (!app || !app->pTerrainVertices || g_nMapSize < 2) return false;
    // A map of n tiles has n + 1 corners a side, so 50 tiles need 51 * 51 = 2601 vertices. The
    // product is taken in 64 bits so that it cannot overflow.
    const int64_t side = (int64_t)g_nMapSize + 1;
    return (int64_t)app->nTerrainVertices >= side * side;
}

bool device_supported(IDirect3DDevice8* device) {
    // The capabilities are read and logged once per device pointer; KorGround_Release clears the
    // pointer so that the next frame tests again.
    if (device == g_ground.pTestedDevice) return g_ground.bSupported;
    g_ground.pTestedDevice = device;
    D3DCAPS8 caps;
    memset(&caps, 0, sizeof caps);
    bool read = SUCCEEDED(device->GetDeviceCaps(&caps));
    g_ground.bSupported = read && caps.MaxTextureBlendStages >= 4 && caps.MaxSimultaneousTextures >= 4 &&
                          (caps.TextureOpCaps & kOpsNeeded) == kOpsNeeded && caps.MaxTextureWidth >= 1024 &&
                          caps.MaxTextureHeight >= 1024;
    KorExitLog("terrain ground: %u stages, %u textures, ops %08x: %s", (unsigned)caps.MaxTextureBlendStages,
               (unsigned)caps.MaxSimultaneousTextures, (unsigned)caps.TextureOpCaps,
               g_ground.bSupported ? "on" : "not supported, off");
    return g_ground.bSupported;
}

void release(IDirect3DTexture8** t) {
    if (*t) (*t)->Release();
    *t = nullptr;
}

void release_weights(void) {
    for (int k = 0; k < kPlanes; ++k) release(&g_ground.apWeights[k]);
}


// Overwrites the grid's pointers, so the old grid must be freed first. If one allocation fails,
// the others are freed and the grid is left empty.
bool alloc_grid(int n, int t) {
    Grid& g = g_ground.grid;
    const size_t count = (size_t)t * (size_t)t;
    g.pHeights = (float*)malloc(count * sizeof(float));
    g.pMask = (uint8_t*)malloc(count);
    for (int k = 0; k < kPlanes; ++k) g.apPlanes[k] = (uint8_t*)malloc(count);
    if (!g.pHeights || !g.pMask || !g.apPlanes[0] || !g.apPlanes[1] || !g.apPlanes[2]) {
        FreeGrid();
        return false;
    }
    g.bExists = true;
    g.nMap = n;
    g.nSide = t;
    // Centres the map: 51 corners in a grid of 256 start at (256 - 51) / 2 = 102. Map corner (i,
    // j) is grid corner (i + 102, j + 102).
    g.nOffset = (t - (n + 1)) / 2;
    return true;
}

float map_height(const CMyD3DApplication* app, int i, int j) {
    // Vertices lie row by row with n + 1 to a row, and the height is the second coordinate.
    return app->pTerrainVertices[i * (g_nMapSize + 1) + j].vPos[1];
}

bool rebuild_full(const CMyD3DApplication* app) {
    Grid& g = g_ground.grid;
    const int t = g.nSide, p = g.nOffset, n = g.nMap;
    for (int r = 0; r < t; ++r) {
        for (int c = 0; c < t; ++c) {
            const int i = r - p, j = c - p;
            const size_t k = (size_t)r * t + c;
            if (i >= 0 && j >= 0 && i <= n && j <= n) {
                g.pHeights[k] = map_height(app, i, j);
                g.pMask[k] = 1;
                continue;
            }
            float h = 0.0f;
            // Corners are 3 units apart and the column comes first: map corner i = -2, j = 5 is
            // asked for at (15, -6).
            if (KorOuter_GroundHeightAt(3.0f * (float)j, 3.0f * (float)i, &h)) {
                g.pHeights[k] = h;
                g.pMask[k] = 1;
            } else {
                // Where the outer land has no height, the nearest map edge height is repeated, so
                // the grid has no sudden drop there. The zero mask still gives the corner plain
                // ground weights.
                g.pHeights[k] = map_height(app, i < 0 ? 0 : (i > n ? n : i), j < 0 ? 0 : (j > n ? n : j));
                g.pMask[k] = 0;
            }
        }
    }
    if (!KorGround_Weights(g.pHeights, g.pMask, t, g_fKorSeaLevel, g.apPlanes[kCaustic], g.apPlanes[kRock],
                           g.apPlanes[kSilt])) {
        return false;
    }
    // The grid's border fades to plain ground so the textures' clamped edge shows none.
    for (int r = 0; r < t; ++r) {
        for (int c = 0; c < t; ++c) {
            int d = r;
            if (t - 1 - r < d) d = t - 1 - r;
            if (c < d) d = c;
            if (t - 1 - c < d) d = t - 1 - c;
            if (d >= 16) continue;
            // The fade runs over the outer 16 corners, with d the distance to the nearest grid
            // edge. At d = 8, f is 128: a rock weight of 200 becomes 100 and a caustic weight of
            // 100 becomes 177, halfway to 255. At d = 0 the weights are exactly 255, 0 and 0.
            const int f = 16 * d;
            const size_t k = (size_t)r * t + c;
            g.apPlanes[kCaustic][k] = (uint8_t)((g.apPlanes[kCaustic][k] * f + (256 - f) * 255) >> 8);
            g.apPlanes[kRock][k] = (uint8_t)((g.apPlanes[kRock][k] * f) >> 8);
            g.apPlanes[kSilt][k] = (uint8_t)((g.apPlanes[kSilt][k] * f) >> 8);
        }
    }
    KorExitLog("terrain ground: weights over %d x %d corners, map at %d", t, t, p);
    return true;
}

// Terrain edits: the window 8 corners around the map is weighed again, and the
// corners within 4 of it are written back.
void update_part(const CMyD3DApplication* app) {
    Grid& g = g_ground.grid;
    const int t = g.nSide, p = g.nOffset, n = g.nMap;
    for (int i = 0; i <= n; ++i) {
        // The heights go into the stored grid first, because the window below is copied from
        // there.
        for (int j = 0; j <= n; ++j) g.pHeights[(size_t)(p + i) * t + p + j] = map_height(app, i, j);
    }
    // With n = 50 and p = 102 the window runs from 94 to 160, which is 67 corners a side, and
    // corners 98 to 156 are written back. The rim left out was weighed without its outer
    // surroundings. Both ranges are clipped to the grid.
    const int lo = p - 8 < 0 ? 0 : p - 8;
    const int hi = p + n + 8 > t - 1 ? t - 1 : p + n + 8;
    const int w = hi - lo + 1;
    const size_t count = (size_t)w * (size_t)w;
    float* heights = (float*)malloc(count * sizeof(float));
    uint8_t* scratch = (uint8_t*)malloc(count * 4);
    if (heights && scratch) {
        uint8_t* mask = scratch;
        uint8_t* planes[kPlanes] = {scratch + count, scratch + 2 * count, scratch + 3 * count};
        for (int r = 0; r < w; ++r) {
            memcpy(heights + (size_t)r * w, g.pHeights + (size_t)(lo + r) * t + lo, (size_t)w * sizeof(float));
            memcpy(mask + (size_t)r * w, g.pMask + (size_t)(lo + r) * t + lo, (size_t)w);
        }
        if (KorGround_Weights(heights, mask, w, g_fKorSeaLevel, planes[0], planes[1], planes[2])) {
            const int a = p - 4 < lo ? lo : p - 4;
            const int b = p + n + 4 > hi ? hi : p + n + 4;
            for (int r = a; r <= b; ++r) {
                for (int c = a; c <= b; ++c) {
                    for (int k = 0; k < kPlanes; ++k) {
                        g.apPlanes[k][(size_t)r * t + c] = planes[k][(size_t)(r - lo) * w + (c - lo)];
                    }
                }
            }
        }
    }
    free(heights);
    free(scratch);
}

// Level by level from the plane: every channel holds the weight; each smaller level
// is the rounded mean of 2 x 2 weights.
bool upload(IDirect3DTexture8* texture, const uint8_t* plane, int t) {
    uint8_t* level = (uint8_t*)malloc((size_t)t * (size_t)t);
    if (!level) return false;
    memcpy(level, plane, (size_t)t * (size_t)t);
    const DWORD levels = texture->GetLevelCount();
    int w = t;
    bool ok = true;
    for (DWORD l = 0; l < levels && ok; ++l) {
        D3DLOCKED_RECT r;
        if (FAILED(texture->LockRect(l, &r, nullptr, 0)) || !r.pBits || r.Pitch < 4 * w) {
            ok = false;
            break;
        }
        for (int y = 0; y < w; ++y) {
            uint32_t* row = (uint32_t*)((BYTE*)r.pBits + (size_t)y * (size_t)r.Pitch);
            // The multiplication repeats the byte in all four channels, so 0x80 becomes 0x80808080
            // and a stage can read the weight from colour or alpha.
            for (int x = 0; x < w; ++x) row[x] = (uint32_t)level[(size_t)y * w + x] * 0x01010101u;
        }
        texture->UnlockRect(l);
        if (l + 1 < levels && w > 1) {
            const int half = w / 2;
            for (int y = 0; y < half; ++y) {
                for (int x = 0; x < half; ++x) {
                    const uint8_t* a = level + (size_t)(2 * y) * w + 2 * x;
                    // The smaller level is written over the larger one in the same buffer. This
                    // works because the write position never passes a texel still to be read.
                    // Adding 2 rounds the mean: weights 0, 0, 1 and 1 give (2 + 2) / 4 = 1.
                    level[(size_t)y * half + x] = (uint8_t)((a[0] + a[1] + a[w] + a[w + 1] + 2) / 4);
                }
            }
            w = half;
        }
    }
    free(level);
    return ok;
}

void update_textures(IDirect3DDevice8* device) {
    const Grid& g = g_ground.grid;
    DWORD levels = 1;
    // Counts a full mipmap chain down to 1 x 1: a side of 256 gives 9 levels.
    for (int s = g.nSide; s > 1; s /= 2) ++levels;
    for (int k = 0; k < kPlanes; ++k) {
        if (!g_ground.apWeights[k]) {
            if (FAILED(device->CreateTexture((UINT)g.nSide, (UINT)g.nSide, levels, 0, D3DFMT_A8R8G8B8,
                                             D3DPOOL_MANAGED, &g_ground.apWeights[k]))) {
                g_ground.apWeights[k] = nullptr;
                // One plane's failure does not hold up the others; its null pointer makes the next
                // frame try to create it again.
                continue;
            }
            g_ground.abUpload[k] = true;
        }
        if (g_ground.abUpload[k] && upload(g_ground.apWeights[k], g.apPlanes[k], g.nSide)) {
            g_ground.abUpload[k] = false;
        }
    }
}

bool is_32bit(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }

// Adds a texture's level 0 into sums when it is 32-bit and locks; its texel count.
int64_t sum_texture(IDirect3DTexture8* t, double sums[3]) {
    D3DSURFACE_DESC desc;
    if (!t || FAILED(t->GetLevelDesc(0, &desc)) || !is_32bit(desc.Format)) return 0;
    D3DLOCKED_RECT r;
    if (FAILED(t->LockRect(0, &r, nullptr, D3DLOCK_READONLY)) || !r.pBits) return 0;
    // A pitch shorter than a row counts as no texels, but the level is still unlocked below.
    int64_t n = r.Pitch >= (INT)(4 * desc.Width)
                    ? KorGround_SumColour(r.pBits, (int)desc.Width, (int)desc.Height, r.Pitch, sums)
                    : 0;
    t->UnlockRect(0);
    return n;
}

void recolour(IDirect3DTexture8* t, const double target[3], double gain, double power) {
    double sums[3] = {0, 0, 0};
    D3DSURFACE_DESC desc;
    if (FAILED(t->GetLevelDesc(0, &desc)) || !is_32bit(desc.Format) || desc.Width == 0) return;
    // The mean must be taken before the loop rewrites level 0, and it then serves for the smaller
    // levels too. When no texels could be read, 128 stands in for it.
    int64_t n = sum_texture(t, sums);
    double mean = n ? (sums[0] + sums[1] + sums[2]) / (3.0 * (double)n) : 128.0;
    const DWORD levels = t->GetLevelCount();
    for (DWORD l = 0; l < levels && l < 16; ++l) {
        D3DSURFACE_DESC ld;
        D3DLOCKED_RECT r;
        if (FAILED(t->GetLevelDesc(l, &ld)) || FAILED(t->LockRect(l, &r, nullptr, 0)) || !r.pBits) continue;
        if (r.Pitch >= (INT)(4 * ld.Width)) {
            KorGround_Recolour(r.pBits, (int)ld.Width, (int)ld.Height, r.Pitch, target, mean, gain, power);
        }
        t->UnlockRect(l);
    }
}

IDirect3DTexture8* load_land_file(IDirect3DDevice8* device, const char* file) {
    // The file is loaded by its bare name from the land graphics folder, so the working directory
    // is switched for the call and then put back, whether or not the load succeeded.
    char saved[KOR_PATH_SIZE] = "";
    KorDir_Get(sizeof saved, saved);
    char folder[KOR_PATH_SIZE];
    KorPath_Game(folder, sizeof folder, "land_graphics", nullptr);
    KorDir_Set(folder);
    IDirect3DTexture8* t = nullptr;
    if (FAILED(KorApp_CreateTexture(device, file, &t, 0))) t = nullptr;
    if (saved[0]) KorDir_Set(saved);
    return t;
}

void make_layers(CMyD3DApplication* app) {
    char key[64];
    size_t len = 0;
    for (; g_szLandTextures[len] && len < sizeof key - 1; ++len) {
        // Lower case makes the comparison with the last key and the search for the dark sets'
        // prefixes independent of how the name is written.
        key[len] = (char)tolower((unsigned char)g_szLandTextures[len]);
    }
    key[len] = '\0';
    IDirect3DTexture8* first = app->apLandTextures[0];
    // The first land texture's pointer is part of the test, so land textures loaded again under
    // the same name are noticed when that pointer differs. A failed load is remembered too and is
    // not repeated each frame.
    if (g_ground.bLayerKeySet && strcmp(key, g_ground.szLayerKey) == 0 && first == g_ground.pLayerFirstLand) return;
    release(&g_ground.pRock);
    release(&g_ground.pSilt);
    snprintf(g_ground.szLayerKey, sizeof g_ground.szLayerKey, "%s", key);
    g_ground.pLayerFirstLand = first;
    g_ground.bLayerKeySet = true;
    // Assumed failed until the end, so the early return below leaves the flag set.
    g_ground.bLayerFailed = true;
    // The darker rock suits the cold, deep and volcanic land sets.
    const char* rock = "tx_d2_1.bmp";
    for (const char* dark : {"ar1_", "ar2_", "d2_", "p3_"}) {
        if (strstr(key, dark)) rock = "tx_at1_1.bmp";
    }
    g_ground.pRock = load_land_file(app->pd3dDevice, rock);
    g_ground.pSilt = load_land_file(app->pd3dDevice, "Tx_c2_1.bmp");
    if (!g_ground.pRock || !g_ground.pSilt) {
        release(&g_ground.pRock);
        release(&g_ground.pSilt);
        KorExitLog("terrain ground: cannot load %s or Tx_c2_1.bmp, no rock and silt", rock);
        return;
    }
    double sums[3] = {0, 0, 0};
    int64_t count = 0;
    const int lists = app->nLandTextures < 0 ? 0 : (app->nLandTextures > KOR_LAND_TEXTURES ? KOR_LAND_TEXTURES
                                                                                              : app->nLandTextures);
    // Larger textures weigh more in the average, because texels are summed over all of them.
    // Textures that are not 32-bit add nothing, and if none can be read the rock and silt keep
    // their own colours.
    for (int i = 0; i < lists; ++i) count += sum_texture(app->apLandTextures[i], sums);
    if (count) {
        const double target[3] = {sums[0] / (double)count, sums[1] / (double)count, sums[2] / (double)count};
        // Rock gets more contrast and silt less: a texel twice as bright as the mean scales the
        // target by 0.85 * 2^1.4, about 2.24, for rock, but by 0.72 * 2^0.7, about 1.17, for silt.
        recolour(g_ground.pRock, target, 0.85, 1.4);
        recolour(g_ground.pSilt, target, 0.72, 0.7);
    }
    g_ground.bLayerFailed = false;
    KorExitLog("terrain ground: rock %s, silt Tx_c2_1.bmp, for %s", rock, key);
}

}  // namespace

namespace kor_ground {

bool LayersPossible(CMyD3DApplication* app) {
    // The settings and flags are tested first, so a device is neither queried nor logged while
    // both features are off.
    if (!CausticWeighting() && !RockAndSilt()) return false;
    if (!(app->dwBehaviorFlags & 0x80u) || (app->dwBehaviorFlags & 0x20u) || !g_bTerrainHW) return false;
    return app->pd3dDevice && device_supported(app->pd3dDevice);
}

}  // namespace kor_ground

void KorGround_Frame(CMyD3DApplication* app) {
    if (!mesh_ready(app)) return;
    // Handled before the layer test, because the normals must follow a shading change even where
    // the layers cannot run.
    if (g_ground.bNormalsDirty) {
        g_ground.bNormalsDirty = false;
        App_RefreshTerrainNormals(app);
    }
    if (!LayersPossible(app)) return;

    Grid& g = g_ground.grid;
    const int n = g_nMapSize;
    if (n != g.nMap) g.bFull = true;
    const uint32_t generation = KorOuter_Generation();
    const int t = GridSide(n);
    if (n + 1 > t) return;  // a map wider than the largest grid gets no layers
    if (!g.bExists || t != g.nSide || n != g.nMap) {
        FreeGrid();
        release_weights();
        if (!alloc_grid(n, t)) return;
        // Set again because FreeGrid has just cleared the flag set above.
        g.bFull = true;
    }
    bool rebuilt = false;
    if (generation != g.nOuterGeneration || g.bFull) {
        g.nOuterGeneration = generation;
        if (!rebuild_full(app)) {
            // Keeps the rebuild due for the next frame; without it the generation stored above
            // would already match and hide the failure.
            g.bFull = true;
            return;
        }
        rebuilt = true;
    } else if (g.bDirty) {
        update_part(app);
        rebuilt = true;
    }
    if (rebuilt) {
        g.bDirty = false;
        g.bFull = false;
        for (int k = 0; k < kPlanes; ++k) g_ground.abUpload[k] = true;
    }
    update_textures(app->pd3dDevice);
    if (RockAndSilt()) make_layers(app);
}

void KorGround_Release(void) {
    release_weights();
    release(&g_ground.pRock);
    release(&g_ground.pSilt);
    g_ground.szLayerKey[0] = '\0';
    g_ground.pLayerFirstLand = nullptr;
    g_ground.bLayerKeySet = false;
    g_ground.bLayerFailed = false;
    g_ground.pTestedDevice = nullptr;
    // The grid survives, so its planes need no new weighing, just an upload once the textures
    // exist again.
    for (int k = 0; k < kPlanes; ++k) g_ground.abUpload[k] = true;
}
