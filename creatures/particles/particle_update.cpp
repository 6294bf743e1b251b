// One step of a particle system: its fade with the camera's distance, its texture
// frame and the motion of its kind. Every random draw is one zr_rand call.
#include "creatures/particles/particles.h"

#include <cmath>

#include "app/object/app_globals.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

int Draw(int n) {
    return zr_rand() % n;
}

// A drift of -0.1..0.1 in steps of 0.01.
float Jitter() {
    return 0.1f - (float)Draw(21) * 0.01f;
}

uint32_t Grey(int v) {
    const uint32_t b = (uint32_t)v & 0xFF;
    return (b << 24) | (b << 16) | (b << 8) | b;
}

// Truncation towards zero, held inside the int range (a brightness that keeps
// falling on a system nobody frees must not overflow).
int Trunc(float v) {
    if (!(v > -1.0e9f))
        return -1000000000;
    if (v > 1.0e9f)
        return 1000000000;
    return (int)v;
}

// 255 at the camera, 0 at the view distance and beyond.
int Fade(const float* e) {
    const float dx = e[0] - g_fCamera0, dy = e[1] - g_fCamera1, dz = e[2] - g_fCamera2;
    const float f = (1.0f - sqrtf(dx * dx + dy * dy + dz * dz) / g_fEffectsViewDistance) * 255.0f;
    return f > 0.0f ? Trunc(f) : 0;
}

// The time since the last frame step, as the clock's 32-bit values differ.
uint32_t Since(int32_t then) {
    const int32_t d = (int32_t)(g_tNow - (uint32_t)then);
    return d < 0 ? 0u - (uint32_t)d : (uint32_t)d;
}

uint32_t FramePeriod(int kind) {
    return kind == 2 || kind == 4 || kind == 7 ? 100u : 200u;
}

void Move(ParticleSystem* s, int fade) {
    const float* e = s->vEmitter;
    const uint32_t grey = Grey(fade);
    int brightness = fade;  // kind 9 carries it from particle to particle
    for (int i = 0; i < s->nCount; ++i) {
        ParticleVertex& p = s->pParticles[i];
        switch (s->nKind) {
        case 0: {
            p.x += s->vVelocity[0], p.y += s->vVelocity[1], p.z += s->vVelocity[2];
            float dx = e[0] - p.x, dy = e[1] - p.y, dz = e[2] - p.z;
            float d = sqrtf(dx * dx + dy * dy + dz * dz);
            if (d > (float)s->nCount * 0.13f) {
                p.x += dx / d * 0.003f, p.y += dy / d * 0.003f, p.z += dz / d * 0.003f;
            }
            p.z += (float)Draw(11) * 0.005f - 0.025f;
            p.y += (float)Draw(11) * 0.005f - 0.025f;
            p.x += (float)Draw(11) * 0.005f - 0.025f;
            break;
        }
        case 2: {
            uint32_t c = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                int b = (int)((p.dwColor >> shift) & 0xFF) - 10;
                c |= (uint32_t)(b < 0 ? 0 : b) << shift;
            }
            p.dwColor = c;
            p.y += s->pfStateC[i] * 1.6f;
            p.x += s->pfStateD[i];
            p.z += s->pfStateB[i];
            s->pfStateC[i] -= 0.045f;
            if (p.y < e[1] - 40.0f)
                s->bAlive = 0;
            break;
        }
        case 3:
            p.dwColor = s->dwColor;
            p.y += (float)(i % 6 + 3) * 0.03f;
            p.x += Jitter();
            p.z += Jitter();
            if (p.y > e[1] + 30.0f) {
                p.y = e[1];
                p.x = e[0] + (float)Draw(100) * 0.0714285746f;
                p.z = e[2] + (float)Draw(100) * 0.0714285746f;
            }
            break;
        case 4: {
            float& a = s->pfStateA[i];
            p.dwColor = grey;
            p.y = e[1] + 5.0f * a - 2.0f * a * a;
            p.x += sinf(s->pfStateB[i]) * 0.1f;
            p.z += cosf(s->pfStateB[i]) * 0.1f;
            a += s->pfStateC[i] * 0.015f + 0.02f;
            if (a > 3.5f) {
                a = 0.0f;
                p.x = e[0], p.y = e[1], p.z = e[2];
                s->pfStateB[i] = (float)Draw(201) * 6.283f / 200.0f;
            }
            break;
        }
        case 5:
            p.dwColor = grey;
            p.y += (float)(i % 7 + 2) * 0.025f;
            p.x += Jitter();
            p.z += Jitter();
            if (p.y > e[1] + 14.0f)
                p.x = e[0], p.y = e[1], p.z = e[2];
            break;
        case 8:
            p.dwColor = grey;
            p.y += (float)(i % 6 + 2) * 0.02f;
            p.x += Jitter();
            p.z += Jitter();
            if (p.y <= e[1] + 30.0f || p.y <= g_fKorSeaLevel + 10.0f)
                s->bAlive = 1;
            break;
        case 9: {
            p.y += (float)(i % 7 + 3) * 0.009f;
            p.x += s->pfStateD[i];
            p.z += s->pfStateB[i];
            s->pfStateA[i] -= s->pfStateC[i];
            int a = Trunc(s->pfStateA[i]);
            if (a < brightness)
                brightness = a;
            if (brightness < 0) {
                p.dwColor = 0;
                brightness = 0;
            } else {
                p.dwColor = Grey(brightness);
                s->bAlive = 1;
            }
            break;
        }
        default:
            return;
        }
    }
}

}  // namespace

void Part_Update(ParticleSystem* s) {
    if (!s)
        return;
    zr_rand();  // drawn and not used: the sequence counts it
    const int fade = Fade(s->vEmitter);
    bool wrapped = false;
    if (Since(s->tLastFrame) > FramePeriod(s->nKind)) {
        s->tLastFrame = (int32_t)g_tNow;
        s->nFrame = s->nFrames > 0 ? (s->nFrame + 1) % s->nFrames : 0;
        wrapped = s->nFrame == 0;
    }
    switch (s->nKind) {
    case 7:
        // Each frame is shown once: the system ends when its frames wrap.
        if (wrapped)
            s->bAlive = 0;
        return;
    case 8:
    case 9:
        s->bAlive = 0;  // set again by any particle still under way
        break;
    case 0: case 2: case 3: case 4: case 5:
        break;
    default:
        return;
    }
    if (s->pParticles)
        Move(s, fade);
}
