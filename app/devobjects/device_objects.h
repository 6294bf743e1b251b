// The game's device objects that do not depend on render states (buffers of the
// cursor, the selection box and the effect billboards, menu, cursor, model, object,
// explosion and picture textures, the fonts), and the change-device command that
// rebuilds the map's buffers and textures on a new device.
#pragma once

#include "app/object/app_globals.h"
#include "app/object/app_object.h"

#define KOR_SKILL_LEVELS 10

extern BOOL g_bBuildingsUnlockChecked;  // the once-per-run unlock of buildable types ran

// Vertex of the cursor quad (FVF 0x1C4, 32 bytes): screen position, rhw, diffuse,
// specular, one texture coordinate pair.
struct KorScreenVertex {
    float x, y, z, rhw;
    DWORD dwDiffuse;
    DWORD dwSpecular;
    float u, v;
};
#define KOR_SCREEN_FVF 0x1C4

// --- device_objects.cpp ---
// Slot 3: makes every device object of a new device, releasing the buffers that
// exist first. A texture that fails leaves its slot null. 0.
HRESULT CMyD3DApplication_InitDeviceObjects(CMyD3DApplication* app);
// Loads the frames pattern(i) for i = *count, *count + 1, ... (2 mip levels) until
// the first that does not load, growing *frames by one entry per frame. The result
// of the last load (the failing one).
HRESULT LoadEffectFrames(CMyD3DApplication* app, const char* pattern, IDirect3DTexture8*** frames, int32_t* count);

// --- device_change.cpp ---
// The change-device command: lets the framework change the device (only while the
// window is active and ready), then makes the map's buffers and textures and the
// buildings' panel pictures again on the new device. A failed change leaves the
// game paused.
void CMyD3DApplication_UserSelectNewDevice(CMyD3DApplication* app);
