// What the mesh files share: vertex format layouts, mesh and buffer creation.
#pragma once

#include "platform/d3dx/d3dx8.h"

// Where each part of a flexible vertex format lies; -1 for a part it lacks.
struct KorxFvfLayout {
    UINT nSize;       // bytes per vertex
    UINT nPosition;   // bytes of the position part (0 without one)
    int normal;
    int pointSize;
    int diffuse;
    int specular;
    int texCoords;    // the first texture coordinate set
    UINT nTexBytes;   // bytes of all texture coordinate sets
};

// --- d3dx_mesh.cpp ---
// The layout of a format: position, normal, point size, diffuse, specular, then the
// texture coordinate sets, each by its size code (two floats when it has none).
KorxFvfLayout korx_fvf_layout(DWORD fvf);
inline UINT korx_fvf_size(DWORD fvf) { return korx_fvf_layout(fvf).nSize; }
// A mesh with zero attributes and new vertex and index buffers made by the options.
// *out is null first. D3DERR_INVALIDCALL for no faces, no vertices, a null device or
// more than 65535 vertices with 16-bit indices; E_OUTOFMEMORY; the device's failure.
HRESULT korx_mesh_create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, IDirect3DDevice8* device,
                         ID3DXMesh** out);
// A zero-filled buffer of size bytes; E_OUTOFMEMORY when it cannot be had.
HRESULT korx_buffer_create(size_t size, ID3DXBuffer** out);
