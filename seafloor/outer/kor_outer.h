// The land and decor beyond the map edge: a height field in rings of growing width
// around the map, meeting the map's edge without a seam, in the map's own textures,
// with a wider water surface and decor objects; and their settings.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

struct CMyD3DApplication;

#define KOR_OUTER_TEXTURES 32
#define KOR_OUTER_MAX_RINGS 512
#define KOR_OUTER_MAX_WIDTH 1100
#define KOR_OUTER_DECOR 2000
#define KOR_OUTER_FVF (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1)

// One mesh vertex: the stream vertex of the terrain's layout (32 bytes).
struct OuterVertex {
    float x, y, z;     // x = column coordinate * 3, z = row coordinate * 3
    float nx, ny, nz;
    float u, v;        // column and row coordinates in tiles
};

// Consecutive triangles of one texture whose relative indices fit 16 bits.
struct OuterBatch {
    int nBase;       // base vertex
    int nSpan;       // highest relative index + 1
    int nFirst;      // first index in the texture's index array
    int nTriangles;
};

// The mesh around a map of N tiles. Lines are the row and column coordinates (tiles,
// relative to the map's corner): the rings' offsets outward on both sides and the
// map's own N + 1 lines. Vertices strictly inside the map are left out. Every array
// is null and every count 0 in a freed mesh.
struct OuterMesh {
    int nMap;                 // N
    int nWidth;               // the outermost ring's offset in tiles
    int nLines;               // L = N + 2R + 1
    int* pLines;              // L coordinates, ascending
    int nRings;               // R; the map's near edge is line R
    int nFarLine;             // N + R: the map's far edge
    int nVertices;            // L^2 - (N - 1)^2
    OuterVertex* pVertices;
    int nTextures;            // 1..32
    uint16_t* apIndices[KOR_OUTER_TEXTURES];  // triangles, relative to their batch's base
    int anIndices[KOR_OUTER_TEXTURES];
    OuterBatch* apBatches[KOR_OUTER_TEXTURES];
    int anBatches[KOR_OUTER_TEXTURES];
    int nSeam;                // 4N vertices on the map's edge
    int* pSeam;               // their mesh indices
    int* pSeamMap;            // the map vertex (row * (N + 1) + column) each copies
};

// A height in levels at row and column coordinates (tiles).
typedef float (*KorOuterHeightFn)(void* user, float row, float col);

// --- tr_outer.cpp: the mesh ---
// Builds the mesh for N tiles out to width tiles with textures (capped at 32) chosen
// per cell by the seed; heights beyond the map from height (levels, times 1.6), the
// map's edge at 0 until the seam is set. 1, or 0 (the mesh freed) when N <= 1,
// width <= 0, textures <= 0, height is null or memory runs out.
int KorOuter_Build(OuterMesh* mesh, int n, int width, int textures, uint32_t seed, KorOuterHeightFn height,
                   void* user);
// Frees every array and zeroes the mesh; accepts null.
void KorOuter_Free(OuterMesh* mesh);
// Copies the map's edge heights (heights[stride * map index]) into the seam and, when
// any changed, the normals within one line of the map's edge; 1 when any changed.
int KorOuter_SetSeam(OuterMesh* mesh, const float* heights, int stride);
// The height at a world point on the mesh; 0 where the mesh does not cover it (the
// map itself, outside the last line, no mesh).
float KorOuter_HeightAt(const OuterMesh* mesh, float x, float z);
// Highest minus lowest corner of the cell under the point; 1e9 where not covered.
float KorOuter_SlopeAt(const OuterMesh* mesh, float x, float z);
// The corner heights of cell (column, row) of lines: (c, r), (c + 1, r), (c, r + 1),
// (c + 1, r + 1); all 0 for a cell outside the lines or strictly inside the map.
void KorOuter_Corners(const OuterMesh* mesh, int column, int row, float* a, float* b, float* c, float* d);
// The ring offsets for a width (at most 512) into offsets; returns their count.
int KorOuter_RingOffsets(int width, int* offsets);

// --- kor_outer_settings.cpp ---
// Registers graphics.outer_terrain and graphics.outer_decor.
void KorOuter_RegisterSettings(void);

// --- kor_outer.cpp: the game's outer land ---
// At every new game and load, with the backdrop's key: drops the buffers, the mesh
// and the decor and keeps the key (63 characters; null keeps an empty one); the next
// ground draw builds the land for it.
void KorOuter_NewGame(const char* key);
// On device loss: releases the vertex and index buffers; the mesh stays.
void KorOuter_Release(void);
// 1 and the height through out when the outer land is on, built and covers the world
// point; else 0.
int KorOuter_GroundHeightAt(float x, float z, float* out);
// Changes whenever the outer land is rebuilt or switched on or off.
uint32_t KorOuter_Generation(void);

// --- kor_outer_draw.cpp: the renderer's three calls ---
// Builds the land when due and draws it with the ground layers; 0 when the caller
// must draw its own flat ring instead (setting off, no game, no map, a failure).
int KorOuter_DrawGround(CMyD3DApplication* app);
// Draws the water surface over the map and the outer land; 0 when the caller must
// draw its own water quad.
int KorOuter_DrawSurface(IDirect3DDevice8* device);
// Marks the decor in view of the eye looking along (dx, dz) and draws it.
void KorOuter_DrawDecor(CMyD3DApplication* app, float eyeX, float eyeZ, float dx, float dz, float fogEnd);
