// Particle systems, the shared particle texture cache and the explosion billboards.
#pragma once

#include <cstdint>

struct IDirect3DTexture8;

// One particle vertex in vertex-buffer order (16 bytes, FVF 0x42).
struct ParticleVertex {
    float x, y, z;
    uint32_t dwColor;
};

// One particle system in its owner's list. Each per-particle state array is null or
// holds nCount floats.
struct ParticleSystem {
    ParticleSystem* pNext;
    ParticleSystem* pPrev;
    uint16_t* pTexIdx;          // one texture cache index per frame
    int32_t nFrames;            // texture frames, 0 untextured
    uint32_t dwColor;           // 0xAARRGGBB
    ParticleVertex* pParticles; // nCount particles
    uint16_t nCount;
    uint16_t nCapacity;         // always 200
    int32_t tLastFrame;         // g_tNow of the last frame step
    int32_t nFrame;             // current texture frame
    float vEmitter[3];          // world units
    float vVelocity[3];         // set by the owner before an update
    int32_t nKind;              // 0..9
    float* pfStateA;
    float* pfStateB;
    float* pfStateC;
    float* pfStateD;
    int32_t bAlive;             // cleared when the system has finished
};

// An entry of the particle texture cache, which only grows and is emptied whole.
struct ParticleTexture {
    char szName[128];
    IDirect3DTexture8* pTexture;  // null when missing (loaded again by name)
};

// One explosion billboard; new nodes go to the tail.
struct EffectNode {
    float x, y, z;
    int32_t nFrame;
    int32_t nFrames;            // frame count of its kind at the start
    int32_t tLastStep;          // ms of g_tNow
    float fScale;               // 0.1..5.0
    int32_t nKind;              // 7 explosion, 10 air explosion
    EffectNode* pPrev;
    EffectNode* pNext;
};

extern ParticleTexture* g_pParticleTextures;
extern int g_nParticleTextures;
