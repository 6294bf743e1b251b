/*
 * Builds tiny models and pictures as file bytes in memory and places them in a test's own folders.
 * The shape functions fill an XMesh and pass it through File, which turns it into a binary X file;
 * nothing reaches the disk until a test writes the returned string. KorTestModel_Folders belongs
 * at the start of a test, as it points the path roots at the folders it makes.
 */
#include "model_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

std::string File(const XMesh& m) {
    XTokens t;
    XFile_AddMesh(t, m);
    return XFile_Bin(t);
}

}  // namespace

std::string KorTestModel_Box(float x0, float x1, float y0, float y1, float z0, float z1) {
    XMesh m;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner
        // 5 is thus (x1, y0, z1).
        m.positions.push_back({i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0});
        m.uv.push_back(i & 1 ? 1.0f : 0.0f);
        m.uv.push_back(i & 2 ? 1.0f : 0.0f);
    }
    // Two triangles a side, in the order z0, z1, y0, y1, x0, x1. The numbers rely on the corner
    // order of the loop above.
    m.faces = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
               {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    return File(m);
}

std::string KorTestModel_Quad(float size, float y) {
    XMesh m;
    m.positions = {{0, y, 0}, {size, y, 0}, {size, y, size}, {0, y, size}};
    m.faces = {{0, 1, 2}, {0, 2, 3}};
    m.uv = {0, 0, 1, 0, 1, 1, 0, 1};
    return File(m);
}

std::string KorTestModel_Picture(unsigned colour) {
    return Bmp_Write(4, 4, std::vector<uint32_t>(16, colour), BmpSpec());
}

// A failed ASSERT leaves just this function, not the calling test, though the test is marked as
// failed.
void KorTestModel_Folders(const KorTestDir& dir) {
    ASSERT_TRUE(dir.MakeDir("game/building_graphics"));
    ASSERT_TRUE(dir.MakeDir("game/other_graphics"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorSettings_Reset();
}

bool KorTestModel_Write(const KorTestDir& dir, const std::string& name, const std::string& bytes) {
    return dir.WriteFile("game/building_graphics/" + name, bytes);
}
