// The box and tool-cursor drawing's own operations.
#pragma once

struct CMyD3DApplication;

// --- boxes.cpp ---
// Writes the 8 corners of the box into the box buffer (nothing when it is missing or
// will not lock).
void box_fill(CMyD3DApplication* app, float x0, float x1, float z0, float z1, float y0, float y1);
// The box buffer's 12 edges (and with fill its bottom face) in the colour given.
void box_draw(CMyD3DApplication* app, int fill, float red, float green);
// Software vertex processing off again on a mixed device.
void Bd_SoftwareOff(CMyD3DApplication* app);

struct Building;

// --- tool_cursor.cpp ---
// A tool model: its main part, and its tween rocking with the caustic phase.
void draw_tool_model(CMyD3DApplication* app, const Building* model);
// WORLD identity, AMBIENT 0x666666 and the default material.
void end_tool(CMyD3DApplication* app);
