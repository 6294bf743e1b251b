// The camera's part of the frame update: the camera of a new map, moving it
// from the keys, the screen edges, the wheel, the right button and the
// interface's camera commands, letting released movements coast, the top view
// and leaving the interior view, the spot light at night and the view
// transform.
#pragma once

struct CMyD3DApplication;

extern float g_fFrameSpeed;  // camera step per 60th of a second of frame time (1.0)

// --- camera_keys.cpp: moving and coasting ---
// The normal view's movement for this frame: sets fCameraStep from the frame
// time and the camera speed setting, ramps and moves every channel whose input
// is active (bound keys, screen edges, commands 1 to 4, 6 and 7, the wheel, the
// right button), keeps the eye clear and turns command 5 into the top view.
// Needs g_tNow, g_tPrevNow and g_nKorTicks of this frame.
void FrameMove_CameraKeys(CMyD3DApplication* app);
// Every channel released this frame or earlier (held value strictly between 0
// and 1) slows by the speed step per logic tick and moves once (the zooms once
// per tick); then the eye is kept clear.
void FrameMove_CameraInertia(CMyD3DApplication* app);

// --- camera_views.cpp: the camera's set views ---
// The camera of a new map of g_nMapSize tiles a side, its start values, the
// world, view and projection matrices (the device's transforms are not set
// here).
void FrameMove_NewGameCamera(CMyD3DApplication* app);
// The whole map from above with its own projection; a left click leaves it for
// the point clicked, above the ground and any building there.
void FrameMove_TopView(CMyD3DApplication* app);
// In the interior view the right button leaves it, above the building under the
// cursor (or 10 higher where there is none).
void FrameMove_LeaveInterior(CMyD3DApplication* app);
// By day light 1 is off; at night it shines from the eye along the view.
void FrameMove_SpotLight(CMyD3DApplication* app);
// matView from the camera, set as the device's view transform when there is a
// device.
void FrameMove_SetView(CMyD3DApplication* app);
// sqrt(a^2 + b^2).
float FrameMove_CamDist(float a, float b);
// matProj: the view's field of view, the back buffer's aspect (4:3 while it has
// no height), near plane zn and far plane zf. Set on the device when set is
// nonzero.
void FrameMove_Projection(CMyD3DApplication* app, float zn, float zf, int set);
