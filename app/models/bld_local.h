// The steps every model loader of this folder shares: the work meshes, the folder the
// loads return to, the bounding box the copied vertices widen and the part loaders.
#pragma once

#include <cstdint>

#include "app/models/d3d_mesh.h"
#include "platform/runtime/kor_path.h"

struct Building;
struct CMyD3DApplication;
struct ModelPart;
struct ModelSet;

// {min z, min x, min y, max z, max x, max y}, never widened while max < min.
struct BldBox {
    float f[6];
};

// What one loading run shares: the application, its two work meshes and the folder.
struct BldRun {
    CMyD3DApplication* app;
    CD3DMesh mesh1, mesh2;
    char szFolder[KOR_PATH_SIZE + 64];
};

// --- bld_parts.cpp ---
// A fresh box {10000, 10000, 10000, -10000, -10000, -10000}.
BldBox Bld_NewBox(void);
// Widens the box by a vertex position (x, y, z).
void Bld_Grow(BldBox* box, const float* pos);
// Software vertex processing off, the work meshes made, the game folder's
// "building_graphics" current (and remembered as the run's folder). 0 without a device.
int Bld_Begin(BldRun* run, CMyD3DApplication* app);
// Makes sub of the game folder the run's folder and current.
void Bld_SetFolder(BldRun* run, const char* sub);
// A line about file in "launch.log" (format holds one %s); the log writer moves
// to the game folder, so the run's folder is made current again.
void Bld_Note(BldRun* run, const char* format, const char* file);
// Destroys both work meshes.
void Bld_End(BldRun* run);
// Loads file into a plain part (the old part's buffers released first): 1 loaded, 0
// missing, damaged or not copied (the part left empty).
int Bld_Static(BldRun* run, CD3DMesh* mesh, const char* file, ModelPart* part, BldBox* box);
// Loads the tween of b from two files (key frames 1 and 2, texture coordinates and
// indices); a second frame with fewer vertices than the first is refused. 1 loaded.
int Bld_TweenFiles(BldRun* run, Building* b, const char* file1, const char* file2, BldBox* box);
// Loads key frame 3 of the tween already loaded into b; refused without a tween or
// with fewer vertices than it. 1 loaded.
int Bld_KeyFrame3(BldRun* run, Building* b, const char* file, BldBox* box);
// Releases a plain part's buffers; its counts become 0.
void Bld_ReleasePart(ModelPart* part);
// Releases the tween's index buffer, texture stream and key frames; counts 0.
void Bld_ReleaseTween(ModelSet* s);
// Grows the frame list with base + suffix + i + ".bmp" from i = *count on, until the
// first that does not load.
void Bld_Frames(BldRun* run, const char* base, const char* suffix, IDirect3DTexture8*** frames, uint16_t* count,
                int colorKey, unsigned mips);

// --- bld_set.cpp ---
// Loads the whole model set of base into b with that many mip levels, then its
// footprint from the box; b is marked loaded.
void Bld_LoadSet(BldRun* run, Building* b, const char* base, unsigned mips);
// The type's panel picture again (the old one released).
void Bld_LoadPicture(BldRun* run, int index);
