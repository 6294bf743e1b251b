// Small helpers the renderer's files share.
#pragma once

#include <cstring>

#include "platform/d3d8.h"
#include "platform/d3dx/d3dx_math.h"

// A float render or stage state's value, bit for bit.
inline DWORD Render_FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, sizeof d);
    return d;
}

inline D3DMATRIX* Render_Identity(D3DMATRIX* m) {
    return D3DXMatrixScaling(static_cast<D3DXMATRIX*>(m), 1.0f, 1.0f, 1.0f);
}

#define KOR_DEVICE_SOFTWARE 0x20u  // dwBehaviorFlags: software vertex processing
#define KOR_DEVICE_MIXED 0x80u     // mixed: processing switched per pass
