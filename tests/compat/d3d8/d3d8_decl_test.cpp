// The declarations keep Direct3D 8's layouts, slot order and interface ids.
#include "platform/d3d8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// The slot of a virtual method: the Itanium ABI stores its table offset plus one.
template <class M>
size_t Slot(M method) {
    // Only the first word of the pointer to member is copied. The ABI makes it wider than one
    // word, with a this adjustment after the offset, which is why the size check allows a larger
    // source.
    size_t v;
    static_assert(sizeof(method) >= sizeof(v), "pointer to member");
    memcpy(&v, &method, sizeof(v));
    // CreateDevice in slot 15 with 8-byte pointers is stored as 15 * 8 + 1 = 121, and (121 - 1) /
    // 8 gives 15 again.
    return (v - 1) / sizeof(void*);
}

}  // namespace

static_assert(sizeof(D3DCAPS8) == 212, "caps");
static_assert(sizeof(D3DLIGHT8) == 104, "light");
static_assert(sizeof(D3DMATERIAL8) == 68, "material");
static_assert(sizeof(D3DVIEWPORT8) == 24, "viewport");
static_assert(sizeof(D3DMATRIX) == 64, "matrix");
static_assert(offsetof(D3DADAPTER_IDENTIFIER8, DriverVersion) == 1024, "identifier");
// Six 4-byte fields come before the window handle, and 24 needs no padding with either 4-byte or
// 8-byte handles.
static_assert(offsetof(D3DPRESENT_PARAMETERS, hDeviceWindow) == 24, "present parameters");
static_assert((D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1) == 0x112, "fvf");
static_assert((D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2) == 0x2C4, "fvf");
static_assert(D3DRS_POINTSCALE_C == 160 && D3DRS_TWEENFACTOR == 170 && D3DTSS_RESULTARG == 28, "states");
static_assert(D3DERR_INVALIDCALL == (HRESULT)0x8876086C && D3DERR_DEVICELOST == (HRESULT)0x88760868, "codes");
// A register token is 2 << 29, the data type << 16 and the register: 0x40000000 + 0x10000 + 8. A
// stream token is 1 << 29 plus the stream number.
static_assert(D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT2) == 0x40010008 && D3DVSD_STREAM(1) == 0x20000001,
              "declaration tokens");

TEST(D3D8Declarations, MethodsSitInDirect3D8SlotOrder) {
    EXPECT_EQ(Slot(&IDirect3D8::CreateDevice), 15u);
    EXPECT_EQ(Slot(&IDirect3DDevice8::Reset), 14u);
    EXPECT_EQ(Slot(&IDirect3DDevice8::SetRenderState), 50u);
    EXPECT_EQ(Slot(&IDirect3DDevice8::DrawIndexedPrimitive), 71u);
    EXPECT_EQ(Slot(&IDirect3DDevice8::ProcessVertices), 74u);
    EXPECT_EQ(Slot(&IDirect3DDevice8::DeletePatch), 96u);
    // Inherited methods come first: 3 of IUnknown, 8 of the resource and 3 of the base texture
    // fill slots 0 to 13, so LockRect, the texture's third own method, is in slot 16.
    EXPECT_EQ(Slot(&IDirect3DTexture8::LockRect), 16u);
    EXPECT_EQ(Slot(&IDirect3DVertexBuffer8::GetDesc), 13u);
    EXPECT_EQ(Slot(&IDirect3DSurface8::UnlockRect), 10u);
}

TEST(D3D8Declarations, InterfaceIdsAreDirect3D8s) {
    EXPECT_EQ(IID_IDirect3D8.Data1, 0x1dd9e8dau);
    EXPECT_EQ(IID_IDirect3DDevice8.Data1, 0x7385e5dfu);
    EXPECT_EQ(IID_IDirect3DTexture8.Data4[7], 0x58);
}
