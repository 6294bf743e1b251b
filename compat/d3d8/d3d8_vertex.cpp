// Vertex layouts from flexible vertex format codes and from vertex shader declarations.
#include "compat/d3d8/d3d8_local.h"

#include <cstring>

namespace {

// Turns a flexible vertex format code or a shader declaration's tokens into one KorVertexLayout,
// which records the stream, type and byte offset of the pipeline inputs found. KorFvf_Layout tests
// the format's bits in the order the elements lie in memory and puts them in stream 0, while
// KorDecl_Parse follows tokens with a current stream and a running offset. Both zero the layout,
// then record inputs through AddInput, which also raises the stream's size to the input's end. A
// failed call can leave the layout partly filled, so its contents count only after success.
void AddInput(KorVertexLayout* l, int input, UINT stream, BYTE type, UINT offset) {
    KorVertexInputDesc& d = l->in[input];
    d.bPresent = true;
    d.stream = (BYTE)stream;
    d.type = type;
    d.offset = (WORD)offset;
    UINT end = offset + KorVertex_TypeSize(type);
    if (end > l->streamSize[stream])
        l->streamSize[stream] = end;
}

// The pipeline input of a declaration register; -1 for those it ignores (blend indices).
int InputOfRegister(DWORD reg) {
    switch (reg) {
    case D3DVSDE_POSITION: return KOR_VI_POSITION;
    case D3DVSDE_NORMAL: return KOR_VI_NORMAL;
    case D3DVSDE_PSIZE: return KOR_VI_PSIZE;
    case D3DVSDE_DIFFUSE: return KOR_VI_DIFFUSE;
    case D3DVSDE_SPECULAR: return KOR_VI_SPECULAR;
    case D3DVSDE_POSITION2: return KOR_VI_POSITION2;
    case D3DVSDE_NORMAL2: return KOR_VI_NORMAL2;
    default:
        if (reg >= D3DVSDE_TEXCOORD0 && reg <= D3DVSDE_TEXCOORD7)
            return KOR_VI_TEX0 + (int)(reg - D3DVSDE_TEXCOORD0);
        // Blend weights end up here as well as blend indices. KorDecl_Parse still advances past
        // the data of such a register, so later elements keep their offsets.
        return -1;
    }
}

}  // namespace

UINT KorVertex_TypeSize(BYTE type) {
    switch (type) {
    case D3DVSDT_FLOAT1: return 4;
    case D3DVSDT_FLOAT2: return 8;
    case D3DVSDT_FLOAT3: return 12;
    case D3DVSDT_FLOAT4: return 16;
    case D3DVSDT_D3DCOLOR: return 4;
    case D3DVSDT_UBYTE4: return 4;
    case D3DVSDT_SHORT2: return 4;
    case D3DVSDT_SHORT4: return 8;
    // Zero doubles as the mark of an unknown type, which KorDecl_Parse rejects.
    default: return 0;
    }
}

bool KorFvf_Layout(DWORD fvf, KorVertexLayout* l) {
    memset(l, 0, sizeof(*l));
    l->fvf = fvf;
    if (fvf & (D3DFVF_RESERVED0 | D3DFVF_RESERVED2))
        return false;
    UINT off = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
        AddInput(l, KOR_VI_POSITION, 0, D3DVSDT_FLOAT3, 0);
        off = 12;
        break;
    case D3DFVF_XYZRHW:
        AddInput(l, KOR_VI_POSITION, 0, D3DVSDT_FLOAT4, 0);
        // Positions with RHW are already in screen space, which is why a normal next to them is
        // refused below.
        l->bPretransformed = true;
        off = 16;
        break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
        // Blend weights follow the position; they are read past, not blended.
        AddInput(l, KOR_VI_POSITION, 0, D3DVSDT_FLOAT3, 0);
        off = 12 + 4 * (((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZ) / 2);
        break;
    default:
        return false;
    }
    if (fvf & D3DFVF_NORMAL) {
        if (l->bPretransformed)
            return false;
        AddInput(l, KOR_VI_NORMAL, 0, D3DVSDT_FLOAT3, off);
        off += 12;
    }
    if (fvf & D3DFVF_PSIZE) {
        AddInput(l, KOR_VI_PSIZE, 0, D3DVSDT_FLOAT1, off);
        off += 4;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        AddInput(l, KOR_VI_DIFFUSE, 0, D3DVSDT_D3DCOLOR, off);
        off += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        AddInput(l, KOR_VI_SPECULAR, 0, D3DVSDT_D3DCOLOR, off);
        off += 4;
    }
    // The count field is four bits wide and can say up to 15, so it needs the check against the
    // eight texture inputs.
    UINT nTex = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (nTex > 8)
        return false;
    for (UINT i = 0; i < nTex; ++i) {
        static const BYTE kTypeOfCode[4] = {D3DVSDT_FLOAT2, D3DVSDT_FLOAT3, D3DVSDT_FLOAT4, D3DVSDT_FLOAT1};
        // Each coordinate set has a two-bit size code from bit 16 up, and code 0 means two floats,
        // not one. For set 1 with code 3, the shift is 18 and the table gives FLOAT1, so the
        // offset grows by 4.
        BYTE type = kTypeOfCode[(fvf >> (16 + 2 * i)) & 3];
        AddInput(l, KOR_VI_TEX0 + (int)i, 0, type, off);
        off += KorVertex_TypeSize(type);
    }
    l->streamSize[0] = off;
    return true;
}

// Builds a throwaway layout to get the vertex size; 0 means the format was refused. XYZ with a
// normal and one two-float texture set gives 12 + 12 + 8 = 32.
UINT KorFvf_Size(DWORD fvf) {
    KorVertexLayout l;
    return KorFvf_Layout(fvf, &l) ? l.streamSize[0] : 0;
}

HRESULT KorDecl_Parse(const DWORD* tokens, KorVertexLayout* l, UINT* nTokens) {
    memset(l, 0, sizeof(*l));
    if (!tokens)
        return D3DERR_INVALIDCALL;
    int stream = -1;
    UINT offset = 0;
    // A declaration is short; a missing end token must not run through memory.
    const UINT kMaxTokens = 1024;
    for (UINT i = 0; i < kMaxTokens; ++i) {
        DWORD t = tokens[i];
        // Tested before the type switch, where the end token's type bits would fall into the
        // default case and be refused. The count stored includes the end token and is written only
        // here, so other exits leave nTokens untouched.
        if (t == D3DVSD_END()) {
            *nTokens = i + 1;
            return l->in[KOR_VI_POSITION].bPresent ? D3D_OK : D3DERR_INVALIDCALL;
        }
        switch ((t & D3DVSD_TOKENTYPEMASK) >> D3DVSD_TOKENTYPESHIFT) {
        case D3DVSD_TOKEN_NOP:
            break;
        case D3DVSD_TOKEN_STREAM:
            if (t & D3DVSD_STREAMTESSMASK)
                return D3DERR_INVALIDCALL;  // tessellator streams are not supported
            stream = (int)(t & D3DVSD_STREAMNUMBERMASK);
            // Offsets are per stream. Selecting a stream a second time starts at 0 again, but its
            // recorded size keeps the largest extent reached.
            offset = 0;
            break;
        case D3DVSD_TOKEN_STREAMDATA:
            if (stream < 0)
                return D3DERR_INVALIDCALL;
            if (t & D3DVSD_DATALOADTYPEMASK) {
                // A skip counts DWORDs, so a count of 3 moves the offset by 12 bytes without
                // recording an input.
                offset += 4 * ((t & D3DVSD_SKIPCOUNTMASK) >> D3DVSD_SKIPCOUNTSHIFT);
            } else {
                BYTE type = (BYTE)((t & D3DVSD_DATATYPEMASK) >> D3DVSD_DATATYPESHIFT);
                UINT size = KorVertex_TypeSize(type);
                if (!size)
                    return D3DERR_INVALIDCALL;
                int input = InputOfRegister(t & D3DVSD_VERTEXREGMASK);
                if (input >= 0)
                    AddInput(l, input, (UINT)stream, type, offset);
                offset += size;
            }
            // AddInput covers only recorded inputs; this also counts trailing skips and ignored
            // registers in the stream's size.
            if (offset > l->streamSize[stream])
                l->streamSize[stream] = offset;
            break;
        case D3DVSD_TOKEN_CONSTMEM: {
            // Constants only matter to shader functions; their data words are skipped.
            i += 4 * ((t & D3DVSD_CONSTCOUNTMASK) >> D3DVSD_CONSTCOUNTSHIFT);
            break;
        }
        case D3DVSD_TOKEN_EXT:
            i += (t & D3DVSD_EXTCOUNTMASK) >> D3DVSD_EXTCOUNTSHIFT;
            break;
        default:
            return D3DERR_INVALIDCALL;
        }
    }
    return D3DERR_INVALIDCALL;
}
