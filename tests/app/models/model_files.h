// Small model files for the building model tests: boxes and quads as binary X files
// and tiny BMP pictures, written into a test's game folder.
#pragma once

#include <string>

#include "fixtures/temp_dir.h"

// A box spanning x0..x1, y0..y1, z0..z1: 8 vertices, 12 triangles.
std::string KorTestModel_Box(float x0, float x1, float y0, float y1, float z0, float z1);
// A flat quad of side size at height y: 4 vertices, 2 triangles.
std::string KorTestModel_Quad(float size, float y);
// A 4 by 4 BMP picture of one colour (0xRRGGBB).
std::string KorTestModel_Picture(unsigned colour);

// The folders a model load works in: "game/building_graphics", "game/other_graphics"
// and "user", with the path roots and fresh settings on them.
void KorTestModel_Folders(const KorTestDir& dir);
// Writes a file into "game/building_graphics".
bool KorTestModel_Write(const KorTestDir& dir, const std::string& name, const std::string& bytes);
