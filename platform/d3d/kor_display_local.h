// What the display module's files share.
#pragma once

#include "platform/d3d/kor_display.h"

// Fills the facts from the application's filler; false (and the facts empty, no
// current mode) while none is installed.
bool KorDisplay_Facts(KorDisplayFacts* facts);
// A mode a resolution may use: not one of the 16-bit formats.
bool KorDisplay_Usable(const KorDisplayMode& mode);
// display.resolution as a size when it is valid ("%dx%d", 640..16384 by 480..16384).
bool KorDisplay_ParseResolution(const char* text, int* width, int* height);
