// Drawing a frame, the building life cycle run while drawing it, and the device
// state every pass relies on.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "platform/win32.h"

struct CMyD3DApplication;
struct Building;
struct BuildingPosition;
struct MapTile;
struct IDirect3DDevice8;

extern int g_nSkyFrame;            // sea-surface texture frame
extern DWORD g_tSkyFrameTime;      // g_tNow of its last change
extern DWORD g_tCausticFrameTime;  // g_tNow of the caustic frame's last change
extern BOOL s_bDemolishPreloaded;  // the once-per-map preload ran for the game shown
extern BYTE g_bTitleStartSet;      // bit 0: g_tTitleStart holds the title's first frame
extern DWORD g_tTitleStart;

#define KOR_TITLE_MS 9000  // the title screen's longest showing after the intro

// --- render_frame.cpp ---
// Slot 6: draws one frame into the back buffer (presenting is the framework's): the
// main-menu screen, the title after the intro, or a game frame with its passes in
// order. Always 0.
HRESULT CMyD3DApplication_Render(CMyD3DApplication* app);
// Draws the terrain's land lists again with the streams the caller set: the ground
// layers' callback.
void draw_ground_lists(CMyD3DApplication* app);
// SOFTWAREVERTEXPROCESSING for the object passes: on a mixed device by
// graphics.objects_hw, always on a software-processing one.
void Render_ObjectProcessing(CMyD3DApplication* app);

// --- render_preload.cpp ---
// The first game frame of a map: the demolition model, the particle textures, one
// showing of every effect (the game's random sequence put back) and the demolition
// sounds read into the file cache.
void preload_demolish(CMyD3DApplication* app);

// --- render_overlay.cpp ---
// The debug overlay: frame statistics, counters, the treasure of the terrain tool's
// debug key and the dock points of the chosen dock object.
void Render_DebugOverlay(CMyD3DApplication* app);

// --- render_buildings.cpp ---
// The building pass: type by type, every placed instance gets its life-cycle step
// and is then drawn. look is the normalized view direction. r is the frame's draw
// (-1 when no logic tick is due); redrawn per group of six types.
void Render_BuildingPass(CMyD3DApplication* app, const float* look, int r);
// One instance's life-cycle step (construction stages, working state, ageing,
// sounds, weapon). *r is the group's draw, replaced when a sound takes it. Returns 1
// when the instance left the type's list (the same index now holds the next one).
int Building_LifeCycleStep(CMyD3DApplication* app, int type, int index, int* r);

// --- render_device_objects.cpp ---
// Slot 4: transforms, filtering, stage and render states, fog, materials, lights,
// the two vertex declarations, the screen size and the warm-up. 0.
HRESULT CMyD3DApplication_RestoreDeviceObjects(CMyD3DApplication* app);
// Slot 7: the fonts' device state and the vertex declarations (their handles become
// 0). 0.
HRESULT CMyD3DApplication_InvalidateDeviceObjects(CMyD3DApplication* app);
// Rebuilds the projection after a view setting changed (normal view only).
void DrawDevice_ViewChanged(void);
// SetVertexShader with a declaration handle; a handle of 0 (not made, or released
// with a lost device) is never passed to the device: the fixed format fallback is
// set instead. 1 when the declaration was set.
int Render_SetDeclaration(IDirect3DDevice8* device, DWORD handle, DWORD fallbackFvf);

// --- render_warmup.cpp ---
// Draws one triangle in every vertex layout the game uses, with and without
// software processing, unless KOR_WARMUP is "0"; timed in "timing.log".
void Render_WarmUp(CMyD3DApplication* app);

// --- render_device_release.cpp ---
// Slot 8: saves the menu layout, releases every device object the game holds in a
// fixed order (each step noted in "exit.log") and saves the settings. 0.
HRESULT CMyD3DApplication_DeleteDeviceObjects(CMyD3DApplication* app);
// Releases each texture of *frames, frees the array; null and 0 after.
void release_effect_frames(IDirect3DTexture8*** frames, int32_t* count);
