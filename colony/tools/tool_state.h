// The map tool under the cursor: which tool is active, what it places and what it
// last found. The interface's click handlers and the tool keys set it; the frame
// update, the camera, the colony rules and the renderer read it.
#pragma once

extern int g_nCursorMode;             // map tool: 0 none, 1 place, -1 demolish, 2 raise,
                                      // -2 lower, -3 treasure hunt
extern int g_nSelectedBuilding;       // building type being placed, -1 none
extern int g_nPrevSelectedBuilding;   // last type that was available to place, restored when
                                      // a build button picks an unavailable one
extern int g_nPlaceRotation;          // quarter turns of the building being placed, 0..3
extern int g_nSelectedTreasure;       // treasure type just found, -1 none
extern int g_bInteriorView;           // the camera is inside a building
extern int g_bShowGrid;               // draw the map grid
