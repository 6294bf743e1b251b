// The models of building types, construction stages and tools on the device: each
// record's model set (meshes read from X files into static buffers), its textures,
// frame lists and panel picture, and the footprint derived from its meshes.
#pragma once

struct Building;
struct CMyD3DApplication;

// --- building_models.cpp ---
// Loads a building type's models on its first use (drawing or placing it) and places
// the world matrices of its instances on the map: 1 when it loaded them, 0 when they
// were loaded already, the index names no type or there is no device.
int CMyD3DApplication_LoadBuildingModels(CMyD3DApplication* app, int index);
// On a new device: every type's panel picture again, and the models of every type
// that had them (the old device's objects are released first; the instances' world
// matrices stay). 1.
int CMyD3DApplication_RestoreBuildingModels(CMyD3DApplication* app);
// On a new device: the three construction-stage models ("c0" .. "c2") and the raise,
// lower, demolish and treasure-hunting tool models, each in a fresh record; the
// records of the previous device are released with their buffers first.
void CMyD3DApplication_LoadConstructionModels(CMyD3DApplication* app);

// --- building_release.cpp ---
// Releases every building type's textures, frame lists and buffers and marks it
// unloaded, so its next use loads it again (a game is left or another loaded).
void Buildings_ReleaseDeviceObjects(void);
// Releases one record's main texture, panel picture, night, sign and second-sign
// frames (their arrays freed) and its 17 buffers; every count becomes 0 and the
// record unloaded. Null is ignored.
void Building_ReleaseModels(Building* b);
