// The drawable model set at the head of a building type and of an object type: the
// body, the tweened part with its key frames, rotor, glow, extra and two signs.
#pragma once

#include <cstdint>

struct IDirect3DVertexBuffer8;
struct IDirect3DIndexBuffer8;
struct IDirect3DTexture8;

// One drawable part: 32-byte vertices (FVF 0x112) and 16-bit indices.
struct ModelPart {
    IDirect3DVertexBuffer8* pVB;
    IDirect3DIndexBuffer8* pIB;
    uint32_t nFaces;
    uint32_t nVertices;
};

// The parts of one base name B (files B.x, Ba1.x ... Bs%d.bmp). Counts are 0 when
// the matching pointers are null.
struct ModelSet {
    ModelPart main;                       // B.x
    IDirect3DIndexBuffer8* pTweenIB;      // Ba1.x indices
    uint32_t nTweenFaces;
    uint32_t nTweenVertices;
    IDirect3DVertexBuffer8* pTweenUV;     // texture coordinates, 8 bytes a vertex
    IDirect3DVertexBuffer8* apKeyFrame[3];  // Ba1.x..Ba3.x position and normal, 24 bytes
    int bHasKeyFrame3;                    // Ba3.x was loaded
    ModelPart rotor;                      // Br.x
    ModelPart glow;                       // Bt.x, drawn additively
    ModelPart extra;                      // Bp.x
    ModelPart sign;                       // Bd.x
    IDirect3DTexture8** ppSignFrames;     // Bd%d.bmp
    uint16_t nSignFrames;
    ModelPart sign2;                      // Bs.x
    IDirect3DTexture8** ppSign2Frames;    // Bs%d.bmp
    uint16_t nSign2Frames;
};
