// X files loaded into a mesh on a recording device as the models load them: with their
// materials and textures, converted to the game's vertex format with the normals made
// again. Every vertex and index is read back, and every object the device made must be
// released again with the mesh.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/models/d3d_mesh.h"
#include "fakes/fake_d3d8.h"
#include "fuzz/fuzz_files.h"
#include "platform/d3dx/d3dx8.h"
#include "tools/writers/bmp_writer.h"

namespace {

// Reads the converted mesh whole: a face that names a vertex past the end is a fault.
void ReadBack(ID3DXMesh* m) {
    const DWORD vertices = m->GetNumVertices(), faces = m->GetNumFaces();
    BYTE* v = nullptr;
    if (SUCCEEDED(m->LockVertexBuffer(D3DLOCK_READONLY, &v)) && v) {
        for (DWORD i = 0; i < vertices * 32; i += 4) Fuzz_Use(v[i]);
        m->UnlockVertexBuffer();
    }
    BYTE* in = nullptr;
    if (SUCCEEDED(m->LockIndexBuffer(D3DLOCK_READONLY, &in)) && in) {
        const bool wide = m->GetOptions() & D3DXMESH_32BIT;
        for (DWORD i = 0; i < faces * 3; ++i) {
            const uint32_t index = wide ? reinterpret_cast<const uint32_t*>(in)[i] : reinterpret_cast<const uint16_t*>(in)[i];
            if (index >= vertices) abort();
        }
        m->UnlockIndexBuffer();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    // A texture a material may name, so the mesh's texture loads run too.
    const std::string bmp = Bmp_Write(2, 2, std::vector<uint32_t>(4, 0xFF204080u), BmpSpec());
    Fuzz_WriteFile("cube.bmp", reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Fuzz_WriteFile("fuzz.x", data, size)) {
        return 0;
    }
    KorFakeDevice device;
    CD3DMesh mesh;
    CD3DMesh_ctor(&mesh, "fuzz");
    if (SUCCEEDED(CD3DMesh_Create(&mesh, &device, "fuzz.x")) && mesh.pSysMemMesh) {
        if (SUCCEEDED(CD3DMesh_SetFVF(&mesh, &device, KOR_MESH_FVF)) && mesh.pSysMemMesh->GetFVF() == KOR_MESH_FVF) {
            ReadBack(mesh.pSysMemMesh);
        }
        for (DWORD i = 0; i < mesh.dwNumMaterials; ++i) {
            uint32_t bits;
            memcpy(&bits, &mesh.pMaterials[i].Power, sizeof bits);
            Fuzz_Use(bits);
        }
    }
    CD3DMesh_Destroy(&mesh);
    if (device.LiveResources() != 0) {
        abort();
    }
    return 0;
}
