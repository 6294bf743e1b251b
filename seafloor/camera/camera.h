// The camera over the terrain: eye, look-at and heading as globals, and the tile
// under the mouse cursor that picking leaves for the tools and the renderer.
#pragma once

extern float g_fCamera0, g_fCamera1, g_fCamera2;  // eye x, y, z (world units)
extern float g_fCamera3, g_fCamera4, g_fCamera5;  // look-at x, y, z
extern float g_fCamera6;                          // heading in radians; 0 looks along +z
extern float g_fCursorTileCol;  // map column under the cursor (a whole number)
extern float g_fCursorTileRow;  // map row under the cursor (a whole number)

struct CMyD3DApplication;

// The camera channels: the index into the application's afCameraSpeed and afCameraHeld.
enum {
    KOR_CAM_PAN_LEFT = 0,
    KOR_CAM_PAN_RIGHT = 1,
    KOR_CAM_FORWARD = 2,
    KOR_CAM_BACK = 3,
    KOR_CAM_RISE = 4,
    KOR_CAM_SINK = 5,
    KOR_CAM_TURN_LEFT = 6,
    KOR_CAM_TURN_RIGHT = 7,
    KOR_CAM_ZOOM_OUT = 8,
    KOR_CAM_ZOOM_IN = 9,
};

// The camera's channel operations (the frame update calls each once per logic tick
// while its channel moves) read the channel's speed and held factors and the frame's
// camera step, and stop the channel (both factors 0) at a limit. They do nothing in
// the interior view or without a map (rising checks only the interior view); the
// look-at bounds are -8 <= x, z < 3N + 8.

// --- camera_move.cpp: panning, zooming, rising and sinking, turning ---
// Pan channels 2, 3, 0, 1: eye and look-at move together; an axis that would carry
// the look-at out of bounds stays where it was; then the camera keeps clear.
void App_CameraPanForward(CMyD3DApplication* app);
void App_CameraPanBack(CMyD3DApplication* app);
void App_CameraPanLeft(CMyD3DApplication* app);
void App_CameraPanRight(CMyD3DApplication* app);
// Channel 9: back along the line of sight; stops near the sea surface, at a distance
// of 60 or when the eye would come level with the look-at.
void App_CameraZoomIn(CMyD3DApplication* app);
// Channel 8: forward along the line of sight in sub-steps, stopping at the last one
// that keeps the eye above the floor (ground, buildings and clearance).
void App_CameraZoomOut(CMyD3DApplication* app);
// Channels 4 and 5: the eye rises (not within 5 of the sea surface) or sinks (not
// below the floor), looking at the same ground point.
void App_CameraRise(CMyD3DApplication* app);
void App_CameraSink(CMyD3DApplication* app);
// Channels 6 and 7: the eye orbits the look-at; a turn into a hill is undone and the
// camera starts rising instead.
void App_CameraTurnLeft(CMyD3DApplication* app);
void App_CameraTurnRight(CMyD3DApplication* app);

// --- camera_look.cpp: aiming ---
// Looking around with the mouse (nMouseDX turns, nMouseDY tilts within limits; the
// view never reaches straight up or down). Runs in every state.
void App_RotateCamera(CMyD3DApplication* app);
// Re-aims the look-at along the view: one unit from the eye (march 0) or where the
// view meets the ground, within 50 units (march 1). Needs a map and a look-at in bounds.
void App_SetLookAt(CMyD3DApplication* app, int march);
// Lifts eye and look-at together so that the eye is at least at the clearance height
// (1.4 above the ground, buildings and raised ground around it).
void App_CameraKeepClear(CMyD3DApplication* app);

// --- camera_pick.cpp ---
// The tile under the mouse cursor into g_fCursorTileCol and g_fCursorTileRow and the
// hit point into fPickX and fPickZ, by marching a ray from the eye up to 2000 units;
// a ray that meets nothing leaves them. Needs a map.
void App_PickTile(CMyD3DApplication* app);
