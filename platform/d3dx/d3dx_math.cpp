// Vector and matrix arithmetic with the D3DX conventions.
#include "platform/d3dx/d3dx_math.h"

#include <cmath>
#include <cstring>

namespace {

// Zeroing all sixteen floats first lets each caller write just the cells that differ from the
// identity.
void SetIdentity(D3DXMATRIX* out) {
    memset(out, 0, sizeof(*out));
    out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
}

// The tolerance is absolute. Applied to a squared length it accepts lengths within about 5e-6 of
// 1.
bool NearOne(float v) { return std::fabs(v - 1.0f) <= 1e-5f; }

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2) {
    if (!out || !m1 || !m2)
        return nullptr;
    // The product is built in a local because out may be m1 or m2; writing straight into it would
    // overwrite cells that later sums still read.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m1->m[i][0] * m2->m[0][j] + m1->m[i][1] * m2->m[1][j] + m1->m[i][2] * m2->m[2][j] +
                        m1->m[i][3] * m2->m[3][j];
    *out = r;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
    if (!out)
        return nullptr;
    SetIdentity(out);
    out->_11 = sx;
    out->_22 = sy;
    out->_33 = sz;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    if (!out)
        return nullptr;
    SetIdentity(out);
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    if (!out)
        return nullptr;
    float c = std::cos(angle), s = std::sin(angle);
    SetIdentity(out);
    out->_22 = c;
    out->_23 = s;
    out->_32 = -s;
    out->_33 = c;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    if (!out)
        return nullptr;
    float c = std::cos(angle), s = std::sin(angle);
    SetIdentity(out);
    out->_11 = c;
    out->_13 = -s;
    out->_31 = s;
    out->_33 = c;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
    if (!out || !axis)
        return nullptr;
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    // For axis (0, 0, 2) and a quarter turn, n is (0, 0, 1), c = 0, s = 1 and t = 1. Then _12 = 1,
    // _21 = -1 and _33 = 1, so (1, 0, 0) turns to (0, 1, 0).
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    float x = n.x, y = n.y, z = n.z;
    memset(out, 0, sizeof(*out));
    out->_11 = t * x * x + c;
    out->_12 = t * x * y + s * z;
    out->_13 = t * x * z - s * y;
    out->_21 = t * x * y - s * z;
    out->_22 = t * y * y + c;
    out->_23 = t * y * z + s * x;
    out->_31 = t * x * z + s * y;
    out->_32 = t * y * z - s * x;
    out->_33 = t * z * z + c;
    out->_44 = 1.0f;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn,
                                              float zf) {
    if (!out)
        return nullptr;
    // The cotangent of half the vertical angle: a fovy of pi/2 gives ys = 1, and an aspect of 2
    // then gives xs = 0.5. The sine, aspect and zf - zn are divisors, so none of them may be 0.
    float ys = std::cos(fovy / 2) / std::sin(fovy / 2);
    float xs = ys / aspect;
    // With zn = 1 and zf = 101, q is 1.01 and _43 is -1.01. Depth 1 gives 0 / 1 = 0, and depth 101
    // gives (102.01 - 1.01) / 101 = 1.
    float q = zf / (zf - zn);
    memset(out, 0, sizeof(*out));
    out->_11 = xs;
    out->_22 = ys;
    out->_33 = q;
    // Puts the view depth into w, so the later division by w shrinks distant points.
    out->_34 = 1.0f;
    out->_43 = -q * zn;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up) {
    if (!out || !eye || !at || !up)
        return nullptr;
    D3DXVECTOR3 dir(at->x - eye->x, at->y - eye->y, at->z - eye->z);
    D3DXVECTOR3 zaxis, side, xaxis, yaxis;
    // The order matters: side needs zaxis, and yaxis needs both finished axes. yaxis is not
    // normalised because the cross product of two perpendicular unit vectors already has length 1.
    D3DXVec3Normalize(&zaxis, &dir);
    korx_cross(&side, up, &zaxis);
    D3DXVec3Normalize(&xaxis, &side);
    korx_cross(&yaxis, &zaxis, &xaxis);
    // The axes fill the columns, so a row vector times this matrix yields its dot product with
    // each axis.
    out->_11 = xaxis.x;
    out->_12 = yaxis.x;
    out->_13 = zaxis.x;
    out->_14 = 0.0f;
    out->_21 = xaxis.y;
    out->_22 = yaxis.y;
    out->_23 = zaxis.y;
    out->_24 = 0.0f;
    out->_31 = xaxis.z;
    out->_32 = yaxis.z;
    out->_33 = zaxis.z;
    out->_34 = 0.0f;
    // These terms move the eye to the origin. With eye (0, 0, -5) looking at (0, 0, 0), zaxis is
    // (0, 0, 1) and _43 is 5, so the target lies at depth 5.
    out->_41 = -Dot(xaxis, *eye);
    out->_42 = -Dot(yaxis, *eye);
    out->_43 = -Dot(zaxis, *eye);
    out->_44 = 1.0f;
    return out;
}

D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
    if (!out || !v)
        return nullptr;
    float s = v->x * v->x + v->y * v->y + v->z * v->z;
    if (NearOne(s)) {
        *out = *v;
    } else if (s <= 1e-10f) {
        // Avoids dividing by zero; D3DXComputeNormals relies on this for vertices that no face
        // touches.
        out->x = out->y = out->z = 0.0f;
    } else {
        float k = 1.0f / std::sqrt(s);
        out->x = v->x * k;
        out->y = v->y * k;
        out->z = v->z * k;
    }
    return out;
}

D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    if (!out || !v || !m)
        return nullptr;
    // All four sums are finished before out is written, so out may be v, as CollectMesh uses it.
    float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
    float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
    float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
    float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
    if (!NearOne(w) && w != 0.0f) {
        float k = 1.0f / w;
        x *= k;
        y *= k;
        z *= k;
    }
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    if (!out || !v || !m)
        return nullptr;
    // The length is not restored: a matrix that scales by 2 turns a unit normal into one of length
    // 2, so CollectMesh normalises afterwards.
    float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31;
    float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32;
    float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33;
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

D3DXVECTOR3* korx_cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    // x is stored before the next two lines read the inputs' x, which is why out must be a
    // separate vector.
    out->x = a->y * b->z - a->z * b->y;
    out->y = a->z * b->x - a->x * b->z;
    out->z = a->x * b->y - a->y * b->x;
    return out;
}
