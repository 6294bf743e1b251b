// Texture-atlas fonts: the size from the text percent, the shrinking of fonts that do
// not fit, the atlas texels, batching of draws, line breaks, the state blocks, the
// rebuild that follows the text size, and device failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/fonts/d3d_font.h"
#include "app/settings/kor_settings_startup.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"

namespace {

// Runs the texture-atlas font against a fake Direct3D 8 device and reads the results from the
// font's fields, the device's call log, the bytes of the fake resources and launch.log. The
// fixture constructs a font with no device objects; a test then makes the atlas with
// InitDeviceObjects and after it the vertex buffer and state blocks with RestoreDeviceObjects,
// either through Build or one step at a time. Settings, display state and the built percent
// outlive a font, so the fixture resets them around the tests. The teardown destroys the font and
// expects no live resource on the device.
struct TextVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorSettings_Reset();
        ASSERT_EQ(KorSettings_Startup(), 1);
        KorDisplay_Reset();
        KorFont_ResetBuilt();
        device.caps.MaxTextureWidth = 2048;
        // The percent is fixed after the resets, so the pixel sizes the tests expect do not depend
        // on the screen.
        SetPercent100();
        CD3DFont_ctor(&font, "Arial", 12, 0);
    }
    void TearDown() override {
        // The font goes before the count below, which would otherwise still include its atlas and
        // vertex buffer.
        CD3DFont_dtor(&font);
        KorFont_ResetBuilt();
        KorSettings_Reset();
        EXPECT_EQ(device.LiveResources(), 0);
    }
    // display.text_scale 77 gives 77 * 130 / 100 = 100 percent.
    static void SetPercent100() {
        KorSet_SetStr("display.text_follows_resolution", "off");
        KorSet_SetInt("display.text_scale", 77);
        ASSERT_EQ(KorDisplay_TextPercent(), 100);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test still runs
    // on after a failed build.
    void Build() {
        ASSERT_EQ(CD3DFont_InitDeviceObjects(&font, &device), 0);
        ASSERT_EQ(CD3DFont_RestoreDeviceObjects(&font), 0);
    }
    std::string LaunchLog() const {
        std::string out;
        // Carriage returns are dropped so that a search ending in "\n" matches with either kind of
        // line ending.
        for (char c : dir.ReadFile("user/logs/launch.log")) {
            if (c != '\r') out += c;
        }
        return out;
    }
    std::vector<TextVertex> Vertices() const {
        // The cast holds because the buffer came from the fake device; the font must have been
        // restored first, or pVB is null.
        return static_cast<KorFakeVertexBuffer*>(font.pVB)->As<TextVertex>();
    }
    std::vector<std::string> Draws() const {
        std::vector<std::string> out;
        for (const std::string& line : device.Log()) {
            // rfind from position 0 tests for a prefix, so a line that merely contains the word is
            // left out.
            if (line.rfind("DrawPrimitive", 0) == 0) out.push_back(line);
        }
        return out;
    }
    // The table starts at the space, so 'A' (65) is entry 33. An entry holds left, top, right and
    // bottom as fractions of the atlas; c must lie between 32 and 126.
    const float* Glyph(char c) const { return font.afTexCoords[c - 32]; }

    KorTestDir dir;
    KorFakeDevice device;
    CD3DFont font;
};

TEST_F(FontTest, twelve_points_at_percent_100_are_16_pixels_high_on_a_256_atlas) {
    Build();
    EXPECT_NE(LaunchLog().find("Font Arial 12 pt: desktop "), std::string::npos) << LaunchLog();
    EXPECT_NE(LaunchLog().find(" dpi, drawn at 96 dpi x 100% (16 px), texture 256\n"), std::string::npos)
        << LaunchLog();
    EXPECT_EQ(font.nTexWidth, 256u);
    EXPECT_EQ(font.nTexHeight, 256u);
    EXPECT_EQ(font.fTextScale, 1.0f);
    EXPECT_EQ(KorFont_BuiltPercent(), 100);
    // The logged numbers are width, height, levels, usage, format and pool.
    EXPECT_EQ(device.Count("CreateTexture 256 256 1 0 26 1"), 1);  // A4R4G4B4, managed
}

TEST_F(FontTest, glyph_rectangles_are_laid_out_in_rows_inside_the_atlas) {
    Build();
    // Seeding the row with the top of the space sends the first glyph past both branches, since it
    // has no left neighbour to compare with.
    float rowTop = Glyph(' ')[1], lastRight = 0.0f;
    for (int c = 32; c <= 126; ++c) {
        const float* r = font.afTexCoords[c - 32];
        SCOPED_TRACE(std::string(1, (char)c));
        EXPECT_GE(r[0], 0.0f);
        EXPECT_LE(r[2], 1.0f);
        EXPECT_LE(r[3], 1.0f);
        EXPECT_LT(r[1], r[3]);
        EXPECT_LE(r[0], r[2]);
        if (r[1] != rowTop) {  // a new row starts at the left, below the last one
            EXPECT_GT(r[1], rowTop);
            EXPECT_EQ(r[0], 0.0f);
            rowTop = r[1];
        } else if (c > 32) {  // one texel of space between neighbours
            EXPECT_FLOAT_EQ(r[0], lastRight + 1.0f / 256.0f);
        }
        lastRight = r[2];
    }
    // Entry 95 would be character 127, one past the last glyph laid out.
    const float* unused = font.afTexCoords[95];
    EXPECT_EQ(unused[0] + unused[1] + unused[2] + unused[3], 0.0f);
}

TEST_F(FontTest, atlas_texels_are_white_with_the_coverage_as_alpha) {
    Build();
    auto* tex = static_cast<KorFakeTexture*>(font.pTexture);
    ASSERT_EQ(tex->nFormat, D3DFMT_A4R4G4B4);
    const KorFakeTexture::Level& level = tex->levels[0];
    int covered = 0;
    for (UINT row = 0; row < level.nHeight; ++row) {
        for (UINT col = 0; col < level.nWidth; ++col) {
            uint16_t t;
            // Rows are stepped by the pitch, which may be larger than the width times two bytes.
            memcpy(&t, &level.bytes[row * level.nPitch + col * 2], 2);
            // The low twelve bits are red, green and blue and the top four are alpha, so 0x8FFF is
            // white at about half coverage. A texel is either that kind of white or entirely zero.
            ASSERT_TRUE(t == 0 || (t & 0x0FFF) == 0x0FFF) << row << "," << col << ": " << t;
            if (t) ++covered;
        }
    }
    // A low floor instead of an exact count, so small differences in how the face is rasterised do
    // not matter.
    EXPECT_GT(covered, 500);
    // The glyph of 'W' has coverage inside its rectangle, the space none.
    const float* w = Glyph('W');
    int inW = 0;
    for (UINT row = (UINT)(w[1] * 256); row < (UINT)(w[3] * 256); ++row) {
        for (UINT col = (UINT)(w[0] * 256); col < (UINT)(w[2] * 256); ++col) {
            uint16_t t;
            memcpy(&t, &level.bytes[row * level.nPitch + col * 2], 2);
            if (t) ++inW;
        }
    }
    EXPECT_GT(inW, 10);
}

TEST_F(FontTest, bold_and_italic_flags_and_the_narrow_face_build) {
    CD3DFont narrow;
    CD3DFont_ctor(&narrow, "Arial Narrow", 11, 3);
    ASSERT_EQ(CD3DFont_InitDeviceObjects(&narrow, &device), 0);
    EXPECT_NE(LaunchLog().find("Font Arial Narrow 11 pt"), std::string::npos);
    EXPECT_NE(LaunchLog().find("x 100% (15 px)"), std::string::npos) << LaunchLog();  // 11 * 96 / 72 = 14.67, rounded
    CD3DFont_dtor(&narrow);
}

TEST_F(FontTest, a_font_too_large_for_the_atlas_shrinks_by_quarters) {
    device.caps.MaxTextureWidth = 0;  // the largest atlas is 256
    KorSet_SetInt("display.text_scale", 150);
    ASSERT_EQ(KorDisplay_TextPercent(), 195);
    // Constructing over the fixture's font loses nothing here, because no device objects have been
    // built on it yet.
    CD3DFont_ctor(&font, "Arial", 40, 0);
    ASSERT_EQ(CD3DFont_InitDeviceObjects(&font, &device), 0);
    const std::string log = LaunchLog();
    size_t at = log.find("drawn at 96 dpi x ");
    ASSERT_NE(at, std::string::npos) << log;
    // 18 is the length of the text searched for, so the number starts right there and atoi stops
    // at the percent sign.
    int pct = atoi(log.c_str() + at + 18);
    // 195 does not fit: the tries go 146, 109, 81, ... until one fits.
    std::vector<int> chain;
    // Integer division cuts at every step: 195, 146, 109, 81, 60, 45, 33, 24. The list ends with
    // the first value at or below 25.
    for (int p = 195 * 3 / 4; p > 0; p = 3 * p / 4) {
        chain.push_back(p);
        if (p <= 25) break;
    }
    EXPECT_EQ(chain[0], 146);
    EXPECT_EQ(chain[1], 109);
    EXPECT_NE(std::find(chain.begin(), chain.end(), pct), chain.end()) << log;
    char px[32];
    // The dpi is cut to a whole number before MulDiv rounds: 109 percent gives 104 dpi, and 40 *
    // 104 / 72 = 57.8 becomes 58 px.
    snprintf(px, sizeof px, "%% (%d px)", MulDiv(40, pct * 96 / 100, 72));
    EXPECT_NE(log.find(px), std::string::npos) << log;
    EXPECT_EQ(font.nTexWidth, 256u);
    EXPECT_EQ(KorFont_BuiltPercent(), 195);  // the percent asked for is what the rebuild compares
}

TEST_F(FontTest, the_vertex_buffer_and_state_blocks_follow_the_dynamic_quad_setting) {
    ASSERT_EQ(CD3DFont_InitDeviceObjects(&font, &device), 0);
    ASSERT_EQ(CD3DFont_RestoreDeviceObjects(&font), 0);
    // 8400 bytes are 50 quads of 6 vertices of 28 bytes. Usage 0x8 is write-only and pool 1 is
    // managed.
    EXPECT_EQ(device.Count("CreateVertexBuffer 8400 0x8 0x0 1"), 1);
    EXPECT_EQ(device.Count("BeginStateBlock"), 2);
    EXPECT_EQ(device.Count("EndStateBlock"), 2);
    EXPECT_NE(font.dwSavedStateBlock, 0u);
    EXPECT_NE(font.dwDrawStateBlock, font.dwSavedStateBlock);
    // Invalidating undoes the restore step alone, so the font can be restored again below without
    // a new InitDeviceObjects.
    CD3DFont_InvalidateDeviceObjects(&font);
    EXPECT_EQ(font.pVB, nullptr);
    EXPECT_EQ(device.Count("DeleteStateBlock"), 2);
    EXPECT_EQ(font.dwSavedStateBlock, 0u);

    // The setting is changed while no buffer exists; the next restore picks it up, with usage
    // 0x208 (dynamic and write-only) and pool 2 (system memory).
    KorSet_SetStr("debug.dynamic_quads", "on");
    ASSERT_EQ(CD3DFont_RestoreDeviceObjects(&font), 0);
    EXPECT_EQ(device.Count("CreateVertexBuffer 8400 0x208 0x0 2"), 1);
}

TEST_F(FontTest, a_string_of_120_characters_takes_three_draws_of_50_50_and_20) {
    Build();
    device.ClearLog();
    std::string text(120, 'x');
    ASSERT_EQ(CD3DFont_DrawText(&font, 10, 20, 0xFFFFFFFF, text.c_str(), 0), 0);
    // Primitive type 4 is a triangle list with two triangles to a character, so batches of 50, 50
    // and 20 characters give 100, 100 and 40.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitive 4 0 100", "DrawPrimitive 4 0 100",
                                                 "DrawPrimitive 4 0 40"}));
    EXPECT_EQ(device.Count("VB.Lock 0 0 8192"), 3);  // each with discard
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.dwVertexShader, (DWORD)KOR_FONT_FVF);
    EXPECT_EQ(device.Count("CaptureStateBlock"), 1);
    // One apply sets the font's drawing states and the other puts back the captured ones, once for
    // the whole string and not per batch.
    EXPECT_EQ(device.Count("ApplyStateBlock"), 2);
}

TEST_F(FontTest, quads_follow_the_glyph_rectangles_and_a_line_break_returns_to_the_start) {
    Build();
    ASSERT_EQ(CD3DFont_DrawText(&font, 10, 20, 0xFF102030, "AB\nA", 0), 0);
    // Three glyphs make six triangles, or 18 vertices: the first A has 0 to 5, B has 6 to 11 and
    // the second A has 12 to 17. The line break takes no vertices.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitive 4 0 6"}));
    std::vector<TextVertex> v = Vertices();
    const float* a = Glyph('A');
    const float aw = (a[2] - a[0]) * 256, ah = (a[3] - a[1]) * 256;
    // The first quad: bottom-left, top-left, bottom-right, top-right, bottom-right, top-left.
    const float want[6][4] = {{9.5f, 19.5f + ah, a[0], a[3]}, {9.5f, 19.5f, a[0], a[1]},
                              {9.5f + aw, 19.5f + ah, a[2], a[3]}, {9.5f + aw, 19.5f, a[2], a[1]},
                              {9.5f + aw, 19.5f + ah, a[2], a[3]}, {9.5f, 19.5f, a[0], a[1]}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, want[i][0]);
        EXPECT_FLOAT_EQ(v[i].y, want[i][1]);
        EXPECT_FLOAT_EQ(v[i].u, want[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, want[i][3]);
        EXPECT_FLOAT_EQ(v[i].z, 0.9f);
        EXPECT_FLOAT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].colour, 0xFF102030u);
    }
    EXPECT_FLOAT_EQ(v[6].x, 9.5f + aw);  // B follows A
    // The line height is the height of the space's rectangle, and v[13] is the top-left corner of
    // the second A.
    const float lineH = (Glyph(' ')[3] - Glyph(' ')[1]) * 256;
    EXPECT_FLOAT_EQ(v[13].x, 9.5f);      // the second line starts at x again
    EXPECT_FLOAT_EQ(v[13].y, 19.5f + lineH);
}

TEST_F(FontTest, control_bytes_and_bytes_past_the_glyph_table_are_skipped) {
    Build();
    // Only the A is drawn. The last two bytes are negative where char is signed, so they must be
    // rejected before they index the table.
    ASSERT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, "\tA\r\xE9\xFF", 0), 0);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitive 4 0 2"}));
}

TEST_F(FontTest, text_scale_divides_every_size_and_filtering_is_a_flag) {
    Build();
    font.fTextScale = 2.0f;
    ASSERT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, "W", KOR_FONT_FILTERED), 0);
    const float* w = Glyph('W');
    std::vector<TextVertex> v = Vertices();
    // Vertex 3 is the top-right corner and vertex 1 the top-left, so their difference is the drawn
    // width.
    EXPECT_FLOAT_EQ(v[3].x - v[1].x, (w[2] - w[0]) * 256 / 2);
    EXPECT_EQ(device.Count("SetTextureStageState 0 16 0x2"), 1);  // MAGFILTER linear
    EXPECT_EQ(device.Count("SetTextureStageState 0 17 0x2"), 1);  // MINFILTER linear

    font.fTextScale = 0.0f;  // left at zero: drawn at full size, never infinite
    ASSERT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, "W", 0), 0);
    v = Vertices();
    EXPECT_FLOAT_EQ(v[3].x - v[1].x, (w[2] - w[0]) * 256);
}

TEST_F(FontTest, drawing_without_a_vertex_buffer_or_a_lock_fails_without_drawing) {
    EXPECT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, "A", 0), E_FAIL);
    Build();
    EXPECT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, nullptr, 0), E_FAIL);
    device.ClearLog();
    device.Fail("Lock");
    EXPECT_EQ(CD3DFont_DrawText(&font, 0, 0, 0xFFFFFFFF, "A", 0), E_FAIL);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);  // the caller's states came back
    // The drawing states are already applied when the lock fails, so the error path needs the
    // second apply as well.
    EXPECT_EQ(device.Count("ApplyStateBlock"), 2);
}

TEST_F(FontTest, device_failures_are_returned_and_leave_nothing_behind) {
    EXPECT_EQ(CD3DFont_InitDeviceObjects(&font, nullptr), E_FAIL);
    device.Fail("CreateTexture");
    EXPECT_EQ(CD3DFont_InitDeviceObjects(&font, &device), D3DERR_INVALIDCALL);
    EXPECT_EQ(font.pTexture, nullptr);
    device.Heal();
    device.Fail("LockRect");
    EXPECT_EQ(CD3DFont_InitDeviceObjects(&font, &device), D3DERR_INVALIDCALL);
    // The texture had been created before its lock failed; deleting here clears the font for the
    // next attempt, and the teardown's count would show a leftover.
    CD3DFont_DeleteDeviceObjects(&font);
    device.Heal();
    ASSERT_EQ(CD3DFont_InitDeviceObjects(&font, &device), 0);
    device.Fail("CreateVertexBuffer");
    EXPECT_EQ(CD3DFont_RestoreDeviceObjects(&font), D3DERR_INVALIDCALL);
    EXPECT_EQ(font.pVB, nullptr);
}

TEST_F(FontTest, building_or_restoring_twice_keeps_one_atlas_and_one_buffer) {
    Build();
    Build();
    // The two are the atlas and the vertex buffer; a second build that dropped the first pair
    // without releasing it would give four.
    EXPECT_EQ(device.LiveResources(), 2);
}

TEST_F(FontTest, a_changed_text_size_makes_the_fonts_stale_and_the_rebuild_follows_it) {
    EXPECT_FALSE(KorFont_Stale());  // nothing built yet
    KorFont_Rebuild(&font);         // nor a device to build on
    EXPECT_EQ(font.pTexture, nullptr);
    KorFont_Rebuild(nullptr);
    Build();
    EXPECT_FALSE(KorFont_Stale());
    KorSet_SetInt("display.text_scale", 150);
    EXPECT_TRUE(KorFont_Stale());
    KorFont_Rebuild(&font);
    EXPECT_FALSE(KorFont_Stale());
    // 150 * 130 / 100 = 195 percent, which gives 187 dpi, and 12 * 187 / 72 = 31.2 rounds to 31
    // px.
    EXPECT_NE(LaunchLog().find("x 195% (31 px)"), std::string::npos) << LaunchLog();
    EXPECT_EQ(font.pDevice, &device);
    EXPECT_NE(font.pVB, nullptr);
    EXPECT_EQ(device.LiveResources(), 2);  // the new atlas and vertex buffer only
}

}  // namespace
