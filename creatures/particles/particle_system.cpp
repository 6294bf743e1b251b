// Particle systems: construction, the starting cloud of each kind, moving the
// emitter and freeing. Every random draw is one zr_rand call from the game's
// sequence, so their number and order are part of what a kind does.
#include "creatures/particles/particles.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_runtime.h"

namespace {

// Particles a kind makes when it is given a count of 0; -1: the kind has none.
int DefaultCount(int kind) {
    // A kind outside 0 .. 9 also yields -1, on which Part_Init returns without touching the
    // particles.
    static const int kDefaults[10] = {15, -1, 35, 20, 20, 10, -1, 1, 100, 100};
    return kind >= 0 && kind < 10 ? kDefaults[kind] : -1;
}

// The kinds that keep per-particle state, and how many of the four arrays.
int StateArrays(int kind) {
    // The arrays are filled in the order A, B, C, D, so kind 4 has A to C while its D stays null
    // and must not be written.
    return kind == 2 || kind == 9 ? 4 : kind == 4 ? 3 : 0;
}

float Draw(int n) {
    // The remainder stays below n, so Draw(201) / 200 can reach 1 while Draw(100) * 0.01 stops at
    // 0.99; n must not be 0.
    return (float)(zr_rand() % n);
}

void FreeState(ParticleSystem* s) {
    float** arrays[4] = {&s->pfStateA, &s->pfStateB, &s->pfStateC, &s->pfStateD};
    for (float** a : arrays) {
        free(*a);
        *a = nullptr;
    }
}

void FreeParticles(ParticleSystem* s) {
    // nCount keeps its value here, so loops over the particles must test pParticles as well.
    free(s->pParticles);
    s->pParticles = nullptr;
    FreeState(s);
}

// Kinds 2 and 9: a burst whose particles fly apart along random headings.
void InitBurst(ParticleSystem* s) {
    const float* e = s->vEmitter;
    // Scales the heading: with radii up to 1.2, kind 2 gets at most 0.6 and kind 9 at most 0.0108.
    const float f = s->nKind == 2 ? 0.5f : 0.009f;
    for (int i = 0; i < s->nCount; ++i) {
        ParticleVertex& p = s->pParticles[i];
        p.dwColor = s->dwColor;
        if (s->nKind == 2) {
            s->pfStateA[i] = 0.0f;
            p.x = e[0], p.y = e[1], p.z = e[2];
            s->pfStateC[i] = Draw(201) / 200.0f - 0.5f;
        } else {
            s->pfStateA[i] = 255.0f;
            // Kind 9 starts scattered, up to half a unit to either side in x and z and up to 1.1
            // above the emitter, where kind 2 starts in a single point.
            p.x = e[0] + Draw(100) * 0.01f - 0.5f;
            p.y = e[1] + Draw(100) * 0.011111111f;
            p.z = e[2] + Draw(100) * 0.01f - 0.5f;
            s->pfStateC[i] = Draw(100) * 0.008333334f + 2.8f;
        }
        // Angle and radius are drawn in separate statements, which fixes the order of the two
        // calls. Draws of 50 and 200 give an angle of about 1.57 and a radius of 1.2, so for kind
        // 2 D becomes about 0.6 and B about 0.
        float angle = Draw(201) * 6.283f / 200.0f;
        float radius = Draw(201) / 200.0f + 0.2f;
        s->pfStateD[i] = radius * sinf(angle) * f;
        s->pfStateB[i] = radius * cosf(angle) * f;
    }
}

void InitCloud(ParticleSystem* s) {
    const float* e = s->vEmitter;
    // The width grows with the root of the count: 25 particles spread over about 2 units, 100 over
    // about 4. Only kind 0 uses it.
    const float spread = sqrtf((float)s->nCount) * 0.4f;
    for (int i = 0; i < s->nCount; ++i) {
        ParticleVertex& p = s->pParticles[i];
        p.dwColor = s->dwColor;
        switch (s->nKind) {
        case 0:
            p.x = e[0] + spread * (0.5f - Draw(99) * 0.01f);
            p.y = e[1] + spread * (0.5f - Draw(99) * 0.01f);
            p.z = e[2] + spread * (0.5f - Draw(99) * 0.01f);
            break;
        case 3:
            p.x = e[0] + Draw(100) * 0.0714285746f;
            p.y = e[1] + Draw(100) * 0.33333334f + 2.0f;
            p.z = e[2] + Draw(100) * 0.0714285746f;
            break;
        case 4:
            s->pfStateA[i] = 0.0f;
            p.x = e[0], p.y = e[1], p.z = e[2];
            s->pfStateB[i] = Draw(200) * 6.28f / 200.0f;
            s->pfStateC[i] = Draw(200) * 6.28f / 200.0f;
            break;
        case 5:
            p.x = e[0];
            p.y = e[1] + Draw(100) * 0.25f + 3.0f;
            p.z = e[2];
            break;
        case 8:
            p.x = e[0];
            p.y = e[1] + Draw(100) * 0.023809524f;
            p.z = e[2];
            break;
        default:  // 7: one particle at the emitter
            p.x = e[0], p.y = e[1], p.z = e[2];
            break;
        }
    }
}

}  // namespace

// The memset drops any pointers without freeing them, so a system that already owns arrays must go
// through Part_Free first. No particles exist until Part_Init.
void Part_Construct(ParticleSystem* s, int kind, int count, uint32_t colour, float x, float y, float z) {
    if (!s)
        return;
    memset(s, 0, sizeof(*s));
    s->dwColor = colour;
    // A count of 0 is kept, as Part_Init later replaces it with the kind's default; a negative or
    // too large one becomes the capacity.
    s->nCount = (uint16_t)(count < 0 || count > KOR_PARTICLE_CAPACITY ? KOR_PARTICLE_CAPACITY : count);
    s->nCapacity = KOR_PARTICLE_CAPACITY;
    s->vEmitter[0] = x, s->vEmitter[1] = y, s->vEmitter[2] = z;
    s->nKind = kind;
    s->bAlive = 1;
}

void Part_Init(ParticleSystem* s) {
    if (!s)
        return;
    if (s->nCount > s->nCapacity)
        s->nCount = s->nCapacity;
    const int defaults = DefaultCount(s->nKind);
    if (defaults < 0)
        return;
    // Freeing first lets Part_Init run again on a live system, as a restart with fresh random
    // draws.
    FreeParticles(s);
    if (s->nKind == 7 || s->nCount == 0)
        s->nCount = (uint16_t)defaults;
    const int n = s->nCount;
    s->pParticles = static_cast<ParticleVertex*>(calloc((size_t)n, sizeof(ParticleVertex)));
    bool ok = s->pParticles != nullptr;
    float** arrays[4] = {&s->pfStateA, &s->pfStateB, &s->pfStateC, &s->pfStateD};
    for (int a = 0; ok && a < StateArrays(s->nKind); ++a) {
        *arrays[a] = static_cast<float*>(calloc((size_t)n, sizeof(float)));
        ok = *arrays[a] != nullptr;
    }
    // If one allocation fails, those already made are freed too, and the zero count makes
    // PART_Draw skip the system.
    if (!ok) {
        FreeParticles(s);
        s->nCount = 0;
        return;
    }
    if (s->nKind == 2 || s->nKind == 9)
        InitBurst(s);
    else
        InitCloud(s);
}

void Part_MoveTo(ParticleSystem* s, const float* position) {
    if (!s || !position)
        return;
    // The offsets must be taken before vEmitter is overwritten. Moving the emitter from x 10 to 12
    // adds 2 to each particle's x, so the cloud keeps its shape.
    const float dx = position[0] - s->vEmitter[0];
    const float dy = position[1] - s->vEmitter[1];
    const float dz = position[2] - s->vEmitter[2];
    for (int i = 0; s->pParticles && i < s->nCount; ++i) {
        s->pParticles[i].x += dx;
        s->pParticles[i].y += dy;
        s->pParticles[i].z += dz;
    }
    s->vEmitter[0] = position[0], s->vEmitter[1] = position[1], s->vEmitter[2] = position[2];
}

void Part_Free(ParticleSystem* s) {
    if (!s)
        return;
    // Frees what the system owns but not the struct itself. The links are cleared without touching
    // the neighbours, so take the system out of its list beforehand.
    FreeParticles(s);
    free(s->pTexIdx);
    s->pTexIdx = nullptr;
    s->nFrames = 0;
    s->pNext = s->pPrev = nullptr;
}

void Part_SetTexFrames(ParticleSystem* s, int count) {
    if (!s)
        return;
    // The index array holds nFrames entries: a larger count would draw past it.
    if (count < 0 || !s->pTexIdx)
        count = 0;
    // The count can only shrink: with 4 frames, asking for 6 leaves 4, and asking for 2 lowers it
    // for good.
    if (count < s->nFrames)
        s->nFrames = count;
}
