// The menu picture cache: names found again ignoring case, missing files given up,
// the pictures of menus and buttons, releases, the device objects and the quad buffer.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu_fixture.h"

namespace {

using MenuTextures = MenuTest;

// Counts exact matches: each comparison adds 1 or 0, and it respects case, so a file asked for
// under two spellings has to be summed over both.
int Loads(const std::string& name) {
    int n = 0;
    for (const std::string& s : g_KorTextureLoads) n += s == name;
    return n;
}

// Two requests in different case land on the same entry and make three load attempts between them.
// The third request must still succeed and hand out index 0, but without another attempt, so a
// menu drawn every frame does not keep searching for a file that is not there.
TEST_F(MenuTextures, a_missing_bitmap_is_tried_three_times_then_never_again) {
    std::string folder = dir.Join("game/menu_graphics");
    KorDir_Set(folder.c_str());
    // A start value that no entry index can have shows that the 0 checked below was written by the
    // call.
    int a = -5, b = -5, c = -5;
    ASSERT_EQ(MenuTex_FindOrAdd(&pDevice, "nothere.bmp", &a, folder.c_str()), 1);
    ASSERT_EQ(MenuTex_FindOrAdd(&pDevice, "NOTHERE.bmp", &b, folder.c_str()), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(g_nMenuTextures, 1);
    EXPECT_EQ(Loads("nothere.bmp") + Loads("NOTHERE.bmp"), 3);
    EXPECT_EQ(MenuTex_MissingCount(), 1);
    ASSERT_EQ(MenuTex_FindOrAdd(&pDevice, "nothere.bmp", &c, folder.c_str()), 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(g_KorTextureLoads.size(), 3u);  // the third request does not touch the disk
}

// Here the file exists and the device refuses the texture, so the give-up rule for absent files
// must not apply. Three requests make five attempts, past the three after which an absent file is
// dropped, and the entry stays open for a later retry.
TEST_F(MenuTextures, a_file_that_opens_but_does_not_load_is_not_listed_as_missing) {
    std::string folder = dir.Join("game/menu_graphics");
    KorDir_Set(folder.c_str());
    device.Fail("CreateTexture");
    WritePicture("broken.bmp");
    int i = -1;
    MenuTex_FindOrAdd(&pDevice, "broken.bmp", &i, folder.c_str());
    MenuTex_FindOrAdd(&pDevice, "broken.bmp", &i, folder.c_str());
    MenuTex_FindOrAdd(&pDevice, "broken.bmp", &i, folder.c_str());
    EXPECT_EQ(MenuTex_MissingCount(), 0);
    EXPECT_EQ(Loads("broken.bmp"), 5);
    // Once the device works again, the next request for the same name fills the entry. This would
    // fail if the earlier refusals had marked the name as given up.
    device.Heal();
    MenuTex_FindOrAdd(&pDevice, "broken.bmp", &i, folder.c_str());
    EXPECT_NE(g_pMenuTextures[i].pTexture, nullptr);
}

// The four entries are one background for both menus, two pictures for the clickable button and
// one for the label. A lookup that respected case would make a fifth for "BACK.BMP".
TEST_F(MenuTextures, menus_and_buttons_share_entries_found_ignoring_case) {
    WritePicture("back.bmp");
    WritePicture("ok_on.bmp");
    WritePicture("ok_off.bmp");
    WritePicture("label_off.bmp");
    CMenu* m = AddMenu("m");
    strcpy(m->szTexture, "back.bmp");
    CButton* ok = AddButton(m, "ok");
    // This flag decides whether the "_on" picture is looked up. It is set on this button alone,
    // which gives the label below its contrasting result.
    ok->bClickable = 1;
    CButton* label = AddButton(m, "label");
    CButton* own = AddButton(m, "kor_note");
    CMenu* n = AddMenu("n");
    strcpy(n->szTexture, "BACK.BMP");
    CMenu_LoadTextures(m, &pDevice);
    CMenu_LoadTextures(n, &pDevice);
    EXPECT_EQ(m->bTexturesLoaded, 1);
    EXPECT_EQ(n->nTexture, m->nTexture);
    EXPECT_EQ(g_nMenuTextures, 4);  // back, ok_on, ok_off, label_off
    EXPECT_NE(g_pMenuTextures[ok->nTexture].pTexture, nullptr);
    EXPECT_NE(g_pMenuTextures[ok->nOffTexture].pTexture, nullptr);
    EXPECT_EQ(label->nTexture, -1);  // not clickable: no "_on" picture
    EXPECT_NE(label->nOffTexture, -1);
    EXPECT_EQ(own->nTexture, -1);  // an own item without art has no bitmaps
    EXPECT_EQ(own->nOffTexture, -1);
    EXPECT_EQ(Menu_CountLoadedTextures(), 4);
    // A load under the second menu's spelling would not be counted here. The entry count of 4
    // above is what rules that out.
    EXPECT_EQ(Loads("back.bmp"), 1);
    // The directory is the game folder again.
    char cwd[KOR_PATH_SIZE];
    KorDir_Get(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, g_szGameDir);
}

// All three menus point at one shared entry, while each keeps its own loaded flag. A flag of 1
// limits the release to hidden menus and 0 extends it to shown ones, but "_title" is spared by
// both calls and gives way to Menu_ReleaseHiddenTextures.
TEST_F(MenuTextures, releasing_textures_follows_the_names_and_the_hidden_flag) {
    WritePicture("a.bmp");
    CMenu* shown = AddMenu("shown");
    CMenu* hidden = AddMenu("hidden");
    CMenu* title = AddMenu("_title");
    for (CMenu* m : {shown, hidden, title}) {
        strcpy(m->szTexture, "a.bmp");
        CMenu_LoadTextures(m, &pDevice);
    }
    // Hidden after loading, so that this menu has a texture to lose.
    hidden->nState = 0;
    Menu_ReleaseTextures(head, 1);
    EXPECT_EQ(hidden->bTexturesLoaded, 0);
    EXPECT_EQ(hidden->nTexture, -1);
    EXPECT_EQ(shown->bTexturesLoaded, 1);
    EXPECT_EQ(title->bTexturesLoaded, 1);
    // Releasing through one menu empties the entry for its sharers too: two menus still have
    // bTexturesLoaded at 1 while no texture is left. The flag therefore does not prove that the
    // texture exists.
    EXPECT_EQ(Menu_CountLoadedTextures(), 0);  // the one shared entry was released
    Menu_ReleaseTextures(head, 0);
    EXPECT_EQ(shown->bTexturesLoaded, 0);
    EXPECT_EQ(title->bTexturesLoaded, 1);
    Menu_ReleaseHiddenTextures(head);
    EXPECT_EQ(title->bTexturesLoaded, 0);
    EXPECT_EQ(g_nMenuTextures, 1);  // entries keep their names
    EXPECT_STREQ(g_pMenuTextures[0].szName, "a.bmp");
}

// Follows a device loss: everything is dropped, the quad buffer is made again, then the menus are
// reloaded. Indices from before the invalidation mean nothing afterwards, because the entry count
// restarts at 0.
TEST_F(MenuTextures, after_new_device_objects_loaded_menus_get_fresh_entries_and_others_load_when_drawn) {
    WritePicture("a.bmp");
    WritePicture("b.bmp");
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);
    CMenu* loaded = AddMenu("loaded");
    strcpy(loaded->szTexture, "a.bmp");
    CMenu_LoadTextures(loaded, &pDevice);
    CMenu* later = AddMenu("later");
    strcpy(later->szTexture, "b.bmp");
    later->nState = 0;
    Menu_InvalidateDeviceObjects();
    EXPECT_EQ(g_nMenuTextures, 0);
    EXPECT_EQ(g_pMenuVB, nullptr);
    // Direct3D 8 refuses to reset a device while default pool resources are alive, so nothing may
    // be left behind here.
    EXPECT_EQ(device.LiveResources(), 0);
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);
    // The walk passes every menu, and the reload itself skips those that had no textures. That is
    // why one entry comes back and not two.
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) CMenu_ReloadTextures(m, &pDevice);
    EXPECT_EQ(g_nMenuTextures, 1);
    EXPECT_NE(g_pMenuTextures[loaded->nTexture].pTexture, nullptr);
    later->nState = 1;
    CMenu_Draw(later, &pDevice, nullptr, nullptr);
    EXPECT_EQ(later->bTexturesLoaded, 1);
    EXPECT_EQ(g_nMenuTextures, 2);
}

TEST_F(MenuTextures, the_quad_buffer_holds_one_white_quad_of_four_corners) {
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);
    EXPECT_EQ(device.Count("CreateVertexBuffer 128 0x18 0x1c4 2"), 1);
    // The buffer's bytes are read through this struct, so field order and size must match the
    // vertex format: eight fields of 4 bytes make 32, and four corners make the 128 bytes
    // requested above.
    struct V {
        float x, y, z, rhw;
        uint32_t diffuse, specular;
        float u, v;
    };
    std::vector<V> v = static_cast<KorFakeVertexBuffer*>(g_pMenuVB)->As<V>();
    ASSERT_EQ(v.size(), 4u);
    // The corners run round the edge of the quad, not in a zigzag. Swapping the last two would
    // cross the picture over.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].rhw, 0.5f);
        EXPECT_EQ(v[i].diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(v[i].specular, 0u);
        EXPECT_EQ(v[i].u, uv[i][0]);
        EXPECT_EQ(v[i].v, uv[i][1]);
    }
    // The setting is looked up when the buffer is created, so it takes a new call to change the
    // second number from 0x18 to 0x218.
    KorSet_SetStr("debug.dynamic_quads", "on");
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);  // the old buffer is let go
    EXPECT_EQ(device.Count("CreateVertexBuffer 128 0x218 0x1c4 2"), 1);
    // A failed creation must leave the pointer null and not on the earlier buffer, since the
    // upload below relies on null to know that there is nothing to fill.
    device.Fail("CreateVertexBuffer");
    EXPECT_EQ(Menu_CreateQuadVB(&pDevice), D3DERR_INVALIDCALL);
    EXPECT_EQ(g_pMenuVB, nullptr);
    quad_upload(v.data());  // nothing to write into: nothing happens
}

}  // namespace

namespace {

// The lookup has to cut the requested name as the stored one was cut. Comparing all 200 characters
// with the 127 kept would find no match, and each request would add another entry.
TEST_F(MenuTextures, a_name_longer_than_an_entry_holds_is_found_again_by_its_first_127_characters) {
    std::string folder = dir.Join("game/menu_graphics");
    KorDir_Set(folder.c_str());
    std::string name(200, 'n');
    int a = -1, b = -1;
    MenuTex_FindOrAdd(&pDevice, name.c_str(), &a, folder.c_str());
    MenuTex_FindOrAdd(&pDevice, name.c_str(), &b, folder.c_str());
    EXPECT_EQ(g_nMenuTextures, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(MenuTex_MissingCount(), 0);  // too long to be listed as missing
}

}  // namespace
