// The per-frame update of the game.
#pragma once

#include "platform/win32.h"

struct CMyD3DApplication;

// --- frame_move.cpp ---
// Slot 5: one frame's update. 0, or a failure that ends the program. (Until the frame
// update is built it only advances g_tNow to the platform clock.)
HRESULT CMyD3DApplication_FrameMove(CMyD3DApplication* app);
