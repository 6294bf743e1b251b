// The object types' models: their parts in device buffers, their day, night and sign
// frame textures, and the box that sound, visibility and drawing use. Loaded at a
// type's first use or behind the loading screen, and again after a device reset.
#pragma once

#include <cstdint>

#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"
#include "platform/win32.h"

struct CD3DFont;

// The box the loaded parts span, started empty (+10000 .. -10000).
struct TO_Box {
    float vMin[3];
    float vMax[3];
};

// --- object_model_parts.cpp: X files into buffers ---
// The empty box.
void TO_Box_Start(TO_Box* box);
// Loads the X file "format" of model into a static part (32-byte vertices, 16-bit
// indices, managed pool) and widens the box with its positions. 1, or 0 when the
// file does not load or its name does not fit 64 characters (the part stays empty);
// on failure sceneFolder is made current again. A mesh of more vertices than 16-bit
// indices reach is refused.
int TO_LoadStatic(IDirect3DDevice8* device, const char* model, const char* format, const char* sceneFolder,
                  ModelPart* part, TO_Box* box);
// Loads the tween part from "<model>_a1.x" and "<model>_a2.x" (both needed) into the
// model set and widens the box with both key frames. 1 when it loaded.
int TO_LoadTween(IDirect3DDevice8* device, const char* model, const char* sceneFolder, ModelSet* models,
                 TO_Box* box);

// --- object_model_frames.cpp: numbered textures ---
// Appends the textures "format" of (name, n) for n = *count, *count + 1 ... until one
// does not load (with the colour key 0xFF000000 when colourKey is set); *count grows
// with each. The array keeps its entries when it cannot grow.
void TO_LoadFrames(IDirect3DDevice8* device, const char* format, const char* name, IDirect3DTexture8*** frames,
                   uint16_t* count, int colourKey);
// Loads a texture named "format" of (name, index) with the colour key, 3 mip levels;
// null when the name does not fit 64 characters or the file does not load.
IDirect3DTexture8* TO_LoadKeyedTexture(IDirect3DDevice8* device, const char* format, const char* name, int index);

// --- object_models_load.cpp ---
// Loads one type's models and textures; nothing for a negative or unknown index, a
// loaded type, a particles-only type (USE_PARTICLES 1) or a store without a device.
void TerrainObjects_LoadTypeModels(TerrainObjects* store, int typeIndex);
// Loads every type used by an object of the four lists, drawing "LOADING...  %d%%"
// with the font (*ppFont) at most every 50 ms.
void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont);
// After a device reset: loads again every type that was loaded, with a progress line
// drawn on the window.
void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window);
