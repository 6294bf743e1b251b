// Particle systems, the shared particle texture cache and the explosion billboards.
#pragma once

#include <cstdint>

struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;

#define KOR_PARTICLE_CAPACITY 200  // points of the shared buffer and of any one system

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

extern ParticleTexture* g_pParticleTextures;  // g_nParticleTextures entries, null when 0
extern int g_nParticleTextures;
extern IDirect3DVertexBuffer8* g_pParticleVB;  // the shared point buffer; null: nothing is drawn

// Every operation below does nothing for a null system. A system whose pParticles is
// null has no particles, whatever nCount says.

// --- particle_system.cpp ---
// A system of the kind (0..9) at the point: no particles yet, nCount the count cut
// to 200 (a negative count too), the colour, bAlive 1, everything else empty.
void Part_Construct(ParticleSystem* s, int kind, int count, uint32_t colour, float x, float y, float z);
// (Re)makes the particles for the kind, a count of 0 taking the kind's default;
// kinds 1 and 6 (and unknown ones) have none. Out of memory leaves no particles.
void Part_Init(ParticleSystem* s);
// Moves every particle by the emitter's move to the point (three floats).
void Part_MoveTo(ParticleSystem* s, const float* position);
// Frees the particles, state arrays and texture indices; nFrames 0; links cleared.
void Part_Free(ParticleSystem* s);
// Sets the number of texture frames, at most the frames the system has indices for.
void Part_SetTexFrames(ParticleSystem* s, int count);

// --- particle_update.cpp ---
// One 30-ms step: fade by the camera's distance, texture frame, the kind's motion;
// kinds 2, 7, 8 and 9 clear bAlive when they have finished.
void Part_Update(ParticleSystem* s);

// --- particle_textures.cpp ---
// Loads frames "<base>_<i>.bmp" of "scene_graphics" into the shared cache (each file
// once) and points the system's indices at them; nothing for a count of 0 or less or
// when the system already holds those frames with their textures.
void Part_LoadTextures(ParticleSystem* s, IDirect3DDevice8* device, const char* base, int frames);
// Makes the shared point buffer anew (the old one released); none on failure.
void Part_CreateVB(ParticleSystem* s, IDirect3DDevice8* device);
// Releases and forgets every cached texture; the system's frames 0 (s may be null).
void Part_ReleaseTextures(ParticleSystem* s);
// Releases the shared buffer, logs "Particle.tx.del. :%d" with the cache's size to
// "exit.log", then as Part_ReleaseTextures.
void Part_DeleteDeviceObjects(ParticleSystem* s);
// Releases the shared buffer and the cache and frees the system's arrays, keeping its
// links (s may be null).
void Part_Destroy(ParticleSystem* s);

// --- particle_draw.cpp ---
// The point-sprite states every system draws with (added to the picture, no depth
// writes, no fog). The maximum point size is not used.
void PART_BeginDraw(IDirect3DDevice8* device, float maxPointSize);
// Draws one system from the shared buffer: up to five point lists, each with its
// texture frame. Nothing without particles, for kind 6, or without the buffer.
void PART_Draw(ParticleSystem* s, IDirect3DDevice8* device);
// Puts back the states the passes after the particles expect.
void PART_EndDraw(IDirect3DDevice8* device);
