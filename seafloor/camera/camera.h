// The camera over the terrain: eye, look-at and heading as globals, and the tile
// under the mouse cursor that picking leaves for the tools and the renderer.
#pragma once

extern float g_fCamera0, g_fCamera1, g_fCamera2;  // eye x, y, z (world units)
extern float g_fCamera3, g_fCamera4, g_fCamera5;  // look-at x, y, z
extern float g_fCamera6;                          // heading in radians; 0 looks along +z
extern float g_fCursorTileCol;  // map column under the cursor (a whole number)
extern float g_fCursorTileRow;  // map row under the cursor (a whole number)
