// The shared parts of all particle systems: the texture cache, in which each frame
// file is loaded once whatever number of systems uses it, and the one point buffer
// every system is drawn from.
#include "creatures/particles/particles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/services/app_services.h"
#include "platform/d3d/kor_display.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_path.h"

ParticleTexture* g_pParticleTextures = nullptr;
int g_nParticleTextures = 0;
IDirect3DVertexBuffer8* g_pParticleVB = nullptr;

namespace {

const D3DCOLOR kColourKey = 0xFF000000;  // opaque black becomes transparent
const int kMaxCacheEntries = 0xFFFF;     // indices are 16 bits

void FrameName(char* out, size_t size, const char* base, int frame) {
    snprintf(out, size, "%s_%d.bmp", base, frame);
}

void LoadEntry(ParticleTexture* entry, IDirect3DDevice8* device) {
    if (FAILED(KorApp_CreateTextureColorKey(device, entry->szName, &entry->pTexture, kColourKey, 1)))
        entry->pTexture = nullptr;
}

// The entry of that name, or -1.
int Find(const char* name) {
    for (int i = 0; i < g_nParticleTextures; ++i)
        if (strcmp(g_pParticleTextures[i].szName, name) == 0)
            return i;
    return -1;
}

// A new empty entry at the end of the cache, or -1 when it cannot grow.
int Grow(void) {
    if (g_nParticleTextures >= kMaxCacheEntries)
        return -1;
    ParticleTexture* grown =
        static_cast<ParticleTexture*>(calloc((size_t)g_nParticleTextures + 1, sizeof(ParticleTexture)));
    if (!grown)
        return -1;
    if (g_nParticleTextures > 0)
        memcpy(grown, g_pParticleTextures, (size_t)g_nParticleTextures * sizeof(ParticleTexture));
    free(g_pParticleTextures);
    g_pParticleTextures = grown;
    return g_nParticleTextures++;
}

// Whether the system's indices already name every frame, each with its texture.
bool HasFrames(const ParticleSystem* s, const char* base, int frames) {
    if (!s->pTexIdx || s->nFrames != frames || !g_pParticleTextures)
        return false;
    char name[64];
    for (int i = 0; i < frames; ++i) {
        int at = s->pTexIdx[i];
        FrameName(name, sizeof(name), base, i);
        if (at >= g_nParticleTextures || !g_pParticleTextures[at].pTexture ||
            strcmp(g_pParticleTextures[at].szName, name) != 0)
            return false;
    }
    return true;
}

void ReleaseVB(void) {
    if (g_pParticleVB)
        g_pParticleVB->Release();
    g_pParticleVB = nullptr;
}

void ReleaseCache(void) {
    for (int i = 0; i < g_nParticleTextures; ++i)
        if (g_pParticleTextures[i].pTexture)
            g_pParticleTextures[i].pTexture->Release();
    free(g_pParticleTextures);
    g_pParticleTextures = nullptr;
    g_nParticleTextures = 0;
}

void DropFrames(ParticleSystem* s) {
    if (!s)
        return;
    free(s->pTexIdx);
    s->pTexIdx = nullptr;
    s->nFrames = 0;
}

}  // namespace

void Part_LoadTextures(ParticleSystem* s, IDirect3DDevice8* device, const char* base, int frames) {
    if (!s || !base || frames <= 0)
        return;
    if (HasFrames(s, base, frames)) {
        KorDir_Set(g_szGameDir);
        return;
    }
    DropFrames(s);
    s->pTexIdx = static_cast<uint16_t*>(calloc((size_t)frames, sizeof(uint16_t)));
    if (!s->pTexIdx)
        return;
    s->nFrames = frames;
    char dir[KOR_PATH_SIZE];
    KorDir_Set(KorPath_Game(dir, sizeof(dir), "scene_graphics", nullptr));
    char name[64];
    for (int i = 0; i < frames; ++i) {
        FrameName(name, sizeof(name), base, i);
        int at = Find(name);
        if (at < 0) {
            at = Grow();
            if (at < 0) {
                s->nFrames = i;  // the frames done so far
                break;
            }
            snprintf(g_pParticleTextures[at].szName, sizeof(g_pParticleTextures[at].szName), "%s", name);
        }
        if (!g_pParticleTextures[at].pTexture)
            LoadEntry(&g_pParticleTextures[at], device);
        s->pTexIdx[i] = (uint16_t)at;
    }
    KorDir_Set(g_szGameDir);
}

void Part_CreateVB(ParticleSystem* s, IDirect3DDevice8* device) {
    ReleaseVB();
    if (!s || !device)
        return;
    const UINT bytes = (UINT)s->nCapacity * (UINT)sizeof(ParticleVertex);
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_POINTS |
                        (DWORD)KorDisplay_DynamicUsage();
    if (FAILED(device->CreateVertexBuffer(bytes, usage, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_SYSTEMMEM,
                                          &g_pParticleVB)))
        g_pParticleVB = nullptr;
}

void Part_ReleaseTextures(ParticleSystem* s) {
    ReleaseCache();
    DropFrames(s);
}

void Part_DeleteDeviceObjects(ParticleSystem* s) {
    ReleaseVB();
    if (g_bLogEnabled) {
        char line[48];
        snprintf(line, sizeof(line), "Particle.tx.del. :%d", g_nParticleTextures);
        WriteLog(line, 0);
    }
    Part_ReleaseTextures(s);
}

void Part_Destroy(ParticleSystem* s) {
    ReleaseVB();
    ReleaseCache();
    if (!s)
        return;
    // The links stay: the owner frees the rest of its list from this system on.
    ParticleSystem* next = s->pNext;
    ParticleSystem* prev = s->pPrev;
    Part_Free(s);
    s->pNext = next;
    s->pPrev = prev;
}
