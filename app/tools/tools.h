// The map tools under the mouse cursor: the tool keys, placing, demolishing,
// terraforming, the treasure hunt, the tube levels and the shaping of tubes to their
// neighbours. The frame update runs them once a frame while a game runs.
#pragma once

struct CMyD3DApplication;

// --- tools_keys.cpp ---
// The tool keys and then the tools, once a frame while a game runs: the raise, lower,
// treasure-hunt and demolish keys choose their tool, the road-or-turn key turns the
// piece being placed (with no tool it first selects the straight tube), the tube keys
// step the tube place level; then the tools act on the cursor tile. menusTookMouse is
// the frame's menu pass result: while set, only the keys and the tube shaping run.
// Nothing for null.
void Tools_FrameMove(CMyD3DApplication* app, int menusTookMouse);
// No tool: nothing selected, no turn (a middle click, the top view, a new game).
void Tools_Cancel(void);

// --- tools_map.cpp ---
// The tool of g_nCursorMode on the tile under the cursor (it picks the tile first):
// the terrain tools every 250 ms while the left button is held, demolishing, placing
// and the treasure hunt on a left click. Nothing for null or a tile off the map.
void Tools_ActOnMap(CMyD3DApplication* app);
// The treasure hunt alone (it runs before the other tool keys are read).
void Tools_HuntTreasure(CMyD3DApplication* app);

// --- tools_tube_shape.cpp ---
// The first building type whose function is that text ("Connection_2" the straight
// tube, "Connection_4" the junction), or -1 when the table has none.
int Tools_FirstOfFunction(const char* function);
// While a tube is being placed: turns the straight tube along the tubes beside the
// cursor tile, or swaps it for the junction (and back) where tubes meet from both
// directions; on a ramp the straight tube follows the slope. Nothing off the map,
// without a tube selected or without the wanted tube type.
void Tools_ShapeTube(void);

// --- treasure_found.cpp ---
// The treasure of that key under the cursor tile is found: the treasure type of the
// key is counted in (and becomes g_nSelectedTreasure), the small objects on the tile
// give way to a "treasure1" object, and the tile holds no treasure any more.
void fg_treasure_found(const char* name);
