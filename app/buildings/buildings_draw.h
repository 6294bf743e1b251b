// Drawing the placed buildings (solid parts, tweened parts, signs, glow and second
// signs), the boxes and tool cursors over the map, and the mouse cursor.
#pragma once

struct Building;
struct BuildingPosition;
struct CMyD3DApplication;
struct D3DXVECTOR3;
struct MapTile;

// Asks the processor for the tile of the type's instance a few places after j, when
// there is one: the building passes walk tens of thousands of tiles spread over the
// map, and waiting for each tile to arrive is most of their time. Changes nothing but
// when the memory is read.
void Bd_PrefetchAhead(const Building* type, int j);

// --- draw_pass.cpp: the building pass of the frame ---
// One instance (its position entry and tile) after its life-cycle step, with the
// type's texture bound: its night frame and animation clocks, its distance and
// visibility against the normalized look direction (bVisible, fCameraDistance), and
// when visible its main, extra and rotor parts (those of its construction stage
// while it is built).
void CMyD3DApplication_DrawBuildingInstance(CMyD3DApplication* app, int type, const BuildingPosition* pos,
                                            MapTile* tile, const float* look);

// --- draw_tween.cpp ---
// The tweened parts of the instances the building pass found visible.
void CMyD3DApplication_DrawAnimatedBuildings(CMyD3DApplication* app);

// --- draw_signs.cpp ---
// The alpha-blended signs and the additive second signs; every instance's sign
// clock advances, visible or not.
void CMyD3DApplication_DrawSigns(CMyD3DApplication* app);
void CMyD3DApplication_DrawSecondSigns(CMyD3DApplication* app);

// --- draw_glow.cpp ---
// The additive glow parts, fading with distance (and dimmed by night).
void CMyD3DApplication_DrawBuildings(CMyD3DApplication* app);

// --- boxes.cpp ---
// The green wire box of the building covering (row, col); snaps the cursor tile to
// its origin. *out = (3 col, top, 3 row) (see the drawing's rules for the cases
// without a building).
void CMyD3DApplication_DrawSelectionBox(CMyD3DApplication* app, D3DXVECTOR3* out, int row, int col);
// The filled footprint box of the type being placed with its first tile at (row,
// col) moved inside the map, green where the site is good and red where not; *out is
// where the building would stand.
void CMyD3DApplication_DrawPlacementBox(CMyD3DApplication* app, D3DXVECTOR3* out, int row, int col);

// --- tool_cursor.cpp ---
// The highlighted tile (clamped into the map) with the paint texture.
void CMyD3DApplication_DrawTileCursor(CMyD3DApplication* app, int row, int col);
// The cursor of the map tool in g_nCursorMode at the cursor tile: selection box,
// demolish model, terrain or hunting tool, or the placement box with a see-through
// copy of the building.
void CMyD3DApplication_DrawToolCursor(CMyD3DApplication* app);

// --- mouse_cursor.cpp ---
// The mouse cursor as a textured quad at the mouse position.
void CMyD3DApplication_DrawCursor(CMyD3DApplication* app);
