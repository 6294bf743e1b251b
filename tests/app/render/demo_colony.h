// The demo colony on a new map of the demo data set: its tables, building types and
// building models written into a game folder, a new map of n tiles made on the
// application object's device, the starter buildings (power plant, water filter,
// oxygen plant and habitat dome joined by tubes) placed in a row near the middle on
// ground made flat for them, finished, and the camera over them. What the golden
// picture and the frame benchmark draw.
#pragma once

#include <string>

struct CMyD3DApplication;

// The game and user folders must be the roots already (KorPath_InitWith). 1 when the
// colony stands; the map is made with the installed texture service.
int KorDemoColony_Build(CMyD3DApplication* app, const std::string& game, const std::string& user, int n);
// The globals of a game frame as the renderer's tests draw it: day with caustics, a
// game shown in the normal view, terrain and objects on the hardware stream, view
// distance 180, the fog colour 0xFF0060A0, the clock at 1,000,000 ms, one logic tick.
void KorDemoColony_FrameGlobals(void);
// Frees the map, the effects its frames spawned, the buildings and the tables.
void KorDemoColony_Free(CMyD3DApplication* app);
