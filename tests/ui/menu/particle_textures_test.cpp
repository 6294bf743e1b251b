// Loading the missing particle textures again: only the entries without a texture,
// from "scene_graphics", with the game folder current afterwards.
#include <gtest/gtest.h>

#include <string>

#include "creatures/particles/particles.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu_fixture.h"

namespace {

using ParticleReload = MenuTest;

// The three entries cover a file that exists, one that does not and a texture already present.
// Filling one must not depend on the others.
TEST_F(ParticleReload, only_entries_without_a_texture_are_loaded_from_the_scene_graphics) {
    ASSERT_TRUE(dir.WriteFile("game/scene_graphics/bubble_0.bmp", "BM"));
    ParticleTexture entries[3] = {};
    strcpy(entries[0].szName, "bubble_0.bmp");
    strcpy(entries[1].szName, "gone_0.bmp");
    strcpy(entries[2].szName, "kept_0.bmp");
    // A real device texture makes this entry count as loaded. Its pointer is kept to show that the
    // reload leaves the same object in place.
    ASSERT_EQ(device.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &entries[2].pTexture), D3D_OK);
    IDirect3DTexture8* kept = entries[2].pTexture;
    g_pParticleTextures = entries;
    g_nParticleTextures = 3;
    ParticleTextures_Reload(&pDevice);
    EXPECT_NE(entries[0].pTexture, nullptr);
    EXPECT_EQ(entries[1].pTexture, nullptr);
    EXPECT_EQ(entries[2].pTexture, kept);
    // Comparing the whole list also checks the order, the single attempt for the absent file and
    // that the kept one was not read.
    EXPECT_EQ(g_KorTextureLoads, (std::vector<std::string>{"bubble_0.bmp", "gone_0.bmp"}));
    char cwd[KOR_PATH_SIZE];
    KorDir_Get(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, g_szGameDir);
    for (ParticleTexture& e : entries) {
        if (e.pTexture) e.pTexture->Release();
    }
    // The global points at an array on this function's stack, so it must be cleared before the
    // function returns.
    g_pParticleTextures = nullptr;
    g_nParticleTextures = 0;
    ParticleTextures_Reload(&pDevice);  // an empty cache: nothing
    EXPECT_EQ(g_KorTextureLoads.size(), 2u);
}

}  // namespace
