// What the display module's files share.
#pragma once

#include "app/object/app_object.h"

// The application remembered by KorDisplay_Resolve; null before.
CMyD3DApplication* KorDisplay_App(void);
// A mode a resolution may use: not one of the 16-bit formats.
bool KorDisplay_Usable(const ModeRecord& mode);
// display.resolution as a size when it is valid ("%dx%d", 640..16384 by 480..16384).
bool KorDisplay_ParseResolution(const char* text, int* width, int* height);
