// Drawing a frame and the device objects that depend on render states.
#pragma once

#include "platform/win32.h"

struct CMyD3DApplication;

// --- render_frame.cpp ---
// Slot 6: draws one frame into the back buffer (presenting is the framework's). 0,
// or a failure that ends the program. (Until the renderer is built, a frame is the
// back buffer cleared to the sea's colour.)
HRESULT CMyD3DApplication_Render(CMyD3DApplication* app);

// --- render_device_objects.cpp ---
// Slot 4: the render states, lights and device buffers of a new or reset device. 0.
HRESULT CMyD3DApplication_RestoreDeviceObjects(CMyD3DApplication* app);
// Slot 7: releases what slot 4 made. 0.
HRESULT CMyD3DApplication_InvalidateDeviceObjects(CMyD3DApplication* app);
// Slot 8: releases the device objects of slot 3 (the fonts' state blocks, buffer and
// atlas, buffers, cursor and explosion textures); their pointers become null and the
// fonts forget the device. 0.
HRESULT CMyD3DApplication_DeleteDeviceObjects(CMyD3DApplication* app);
