// Vectors and matrices with the D3DX names and conventions: row vectors multiplied
// on the left (p' = p x M), translation in the fourth row, a left-handed system,
// angles in radians, 32-bit floats. The types extend Direct3D's, so they can be
// handed to the device as they are.
#pragma once

#include "platform/d3d8.h"

struct D3DXVECTOR3 : public D3DVECTOR {
    D3DXVECTOR3() = default;
    D3DXVECTOR3(float fx, float fy, float fz) {
        x = fx;
        y = fy;
        z = fz;
    }
};
typedef D3DXVECTOR3* LPD3DXVECTOR3;

// Sixteen floats row by row: _11 _12 _13 _14, _21 ... _44 (also m[row][column]).
struct D3DXMATRIX : public D3DMATRIX {
    D3DXMATRIX() = default;
};
typedef D3DXMATRIX* LPD3DXMATRIX;

// --- d3dx_math.cpp ---
// Every call writes its result into out and returns out; when a pointer it checks
// is null it returns null and writes nothing.

// out = m1 x m2 (m1 applied first); out may be m1, m2 or both. Checks every pointer.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2);
// Diagonal sx, sy, sz, 1. Checks out.
D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Identity with (x, y, z) in the fourth row. Checks out.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
// Rotation about x by a; (0, 1, 0) turns toward (0, 0, 1). Checks out.
D3DXMATRIX* WINAPI D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
// Rotation about y by a; (1, 0, 0) turns toward (0, 0, -1). Checks out.
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
// Rotation about the normalised axis (the caller's vector is left alone); a zero
// axis gives the rotation of a zero axis, cos a on the diagonal. Checks out and axis.
D3DXMATRIX* WINAPI D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
// Left-handed perspective: depth zn maps to 0 and zf to 1. Checks out.
D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn,
                                              float zf);
// Left-handed view from eye toward at; degenerate directions give zero axes.
// Checks every pointer.
D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up);
// Unit vector; a squared length within 1e-5 of 1 is copied as it is, one of at
// most 1e-10 gives (0, 0, 0). out may be v. Checks every pointer.
D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
// (x, y, z, 1) x m divided by its w, unless w lies within 1e-5 of 1 or is 0 (a point
// on the eye plane has no finite image: its coordinates stay undivided). Checks
// every pointer.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// (x, y, z, 0) x m: no translation, no division. Checks every pointer.
D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// out = a x b (cross product); out must not be a or b. No pointer is checked.
D3DXVECTOR3* korx_cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
