/*
 * Builds the menu art's test world and reads back what was drawn into it. SetUp makes the folders
 * first, points the path layer at them, then writes the demo bitmaps and creates the quad buffer.
 * TearDown releases art and buffer, then counts what the device still holds.
 */
#include "ui/art/art_fixture.h"

#include <cstring>

#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"
#include "ui/art/kor_art.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_local.h"

void ArtTest::SetUp() {
    ASSERT_TRUE(dir.MakeDir("game/menu_graphics"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorDir_Set(g_szGameDir);
    ASSERT_TRUE(Demo_WriteArt(DemoFolders{dir.Join("game"), dir.Join("user")}));
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), D3D_OK);
}

void ArtTest::TearDown() {
    KorArt_Release();
    Menu_InvalidateDeviceObjects();
    // A resource leaked by a test fails it here, even when its own checks passed.
    EXPECT_EQ(device.LiveResources(), 0);
}

std::vector<uint32_t> ArtTest::Pixels(IDirect3DTexture8* texture, int* width) {
    auto* t = static_cast<KorFakeTexture*>(texture);
    const KorFakeTexture::Level& l = t->levels[0];
    std::vector<uint32_t> out((size_t)l.nWidth * l.nHeight);
    // Rows are copied singly because the pitch may exceed four bytes times the width.
    for (UINT y = 0; y < l.nHeight; ++y) memcpy(&out[(size_t)y * l.nWidth], &l.bytes[(size_t)y * l.nPitch], l.nWidth * 4);
    if (width) *width = (int)l.nWidth;
    return out;
}

std::vector<float> ArtTest::LastQuad() const {
    auto* vb = static_cast<KorFakeVertexBuffer*>(g_pMenuVB);
    const std::vector<MenuVertex> v = vb->As<MenuVertex>();
    return {v[0].x + 0.5f, v[0].y + 0.5f, v[2].x + 0.5f, v[2].y + 0.5f, v[0].u, v[0].v, v[2].u, v[2].v};
}
