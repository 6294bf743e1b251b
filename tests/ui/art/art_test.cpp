// The generated menu art: the atlas cut from the demo set's bitmaps against stored
// small pictures, words and shapes placed on screen, blanks, and device loss.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/kor_path.h"
#include "tools/writers/bmp_writer.h"
#include "ui/art/art_fixture.h"
#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"

namespace {

// A region of a picture as rows of characters by one byte of each pixel: ' ' for 0,
// then '.', ':', '+', '#' for rising values (255 is always '#').
std::vector<std::string> Ascii(const std::vector<uint32_t>& px, int stride, int x, int y, int w, int h, int shift) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) {
            const uint32_t v = px[(size_t)(y + r) * stride + x + c] >> shift & 0xFFu;
            // The range is split into quarters: 130 gives 1 + 520 / 256 = 3, a '+', while 1 still
            // gives '.', so only a true zero prints as a blank.
            row += v == 0 ? ' ' : " .:+#"[1 + (v * 4) / 256 > 4 ? 4 : 1 + (v * 4) / 256];
        }
        rows.push_back(row);
    }
    return rows;
}

// The bars keep trailing blanks visible in a failed comparison. They are part of the compared
// text, so the stored pictures must carry them too.
std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows) s += "|" + r + "|\n";
    return s;
}

// The glyph slot of a letter in the atlas: its dark (layer 0) or fill (1) box.
std::string GlyphPicture(IDirect3DTexture8* atlas, char letter, int layer) {
    int stride = 0;
    const std::vector<uint32_t> px = ArtTest::Pixels(atlas, &stride);
    const int slot = letter == '-' ? KOR_ART_HYPHEN : KorArt_SlotOf(letter);
    const int w = letter == '-' ? 16 : g_aKorArtLetters[slot].nWidth + 9;
    // Slots are 36 by 28 pixels, fourteen to a row, and the fill layer lies 56 rows below the dark
    // one: slot 15 in layer 1 starts at x = 36, y = 28 + 56 = 84. The shift of 24 picks alpha, so
    // a change of colour alone goes unnoticed here.
    return Joined(Ascii(px, stride, 36 * (slot % 14), 28 * (slot / 14) + 56 * layer, w, 26, 24));
}

}  // namespace

TEST(ArtLetters, WhichTextsCanBeLettered) {
    EXPECT_EQ(KorArt_CanLetter("Apply display changes"), 1);
    EXPECT_EQ(KorArt_CanLetter("Sea-floor"), 1);
    EXPECT_EQ(KorArt_CanLetter("Quit"), 0);
    EXPECT_EQ(KorArt_CanLetter(""), 0);
    EXPECT_EQ(KorArt_CanLetter(nullptr), 0);
    EXPECT_EQ(KorArt_CanLetter("Map 2"), 0);
    EXPECT_EQ(KorArt_CanLetter("Back!"), 0);
    // The sum is A 18, space 10 and B 16. Lower case measures like upper case, and the 7 in "a7"
    // adds nothing: a character without a letter is skipped, not reported.
    EXPECT_FLOAT_EQ(KorArt_LetterWidth("A B"), 44.0f);
    EXPECT_FLOAT_EQ(KorArt_LetterWidth("-"), 9.0f);
    EXPECT_FLOAT_EQ(KorArt_LetterWidth("a7"), 18.0f);
    EXPECT_FLOAT_EQ(KorArt_LetterWidth(nullptr), 0.0f);
    // Titles: first letters and spaces full size, the rest at the caps scale.
    EXPECT_FLOAT_EQ(KorArt_TitleWidth("Ab Cd", 0.5f), 18.0f + 8.0f + 10.0f + 13.0f + 9.0f);
}

TEST_F(ArtTest, AtlasGlyphsMatchTheStoredPictures) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    IDirect3DTexture8* atlas = KorArt_Atlas();
    ASSERT_NE(atlas, nullptr);
    const struct {
        char letter;
        int layer;
        const char* golden;
    } kCases[] = {
#include "art_golden.inc"
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(GlyphPicture(atlas, c.letter, c.layer), c.golden) << c.letter << " layer " << c.layer;
    }
}

TEST_F(ArtTest, PillsAndBoxLieInTheAtlas) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    int stride = 0;
    const std::vector<uint32_t> px = Pixels(KorArt_Atlas(), &stride);
    const auto at = [&](int x, int y) { return px[(size_t)y * stride + x]; };
    EXPECT_EQ(at(0, 116), 0u) << "black corner of the pill is clear";
    // A pill is 164 by 48 with its top at row 116, so its middle is at 164 / 2 = 82 and 116 + 48 /
    // 2 = 140. The highlighted one starts 168 columns further right.
    EXPECT_EQ(at(82, 140) >> 24, 0xFFu);
    EXPECT_EQ(at(168 + 82, 140) >> 24, 0xFFu);
    EXPECT_NE(at(82, 140), at(168 + 82, 140)) << "the highlighted pill is its own picture";
    EXPECT_EQ(at(0, 168), 0xFFC8A040u) << "box frame copied opaque";
    EXPECT_EQ(at(10, 190), 0xFF103060u);
    EXPECT_EQ(at(30, 190), 0u);
}

TEST_F(ArtTest, WordsArePlacedByTheirLetterWidths) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    // Text, scales, and the screen box of the last quad drawn (the last letter's fill).
    const struct {
        const char* text;
        float sx, sy;
        float x0, y0, x1, y1;
    } kCases[] = {
        {"I", 1.0f, 1.0f, 100.0f - 4.0f, 50.0f - 1.0f, 100.0f + 11.0f, 50.0f + 25.0f},
        {"AB", 2.0f, 1.0f, 100.0f + 2.0f * 14.0f, 49.0f, 100.0f + 2.0f * 37.0f, 75.0f},
        {"a b", 0.5f, 2.0f, 100.0f + 0.5f * 24.0f, 48.0f, 100.0f + 0.5f * 47.0f, 100.0f},
        {"E-", 1.0f, 1.0f, 100.0f + 9.0f, 49.0f, 100.0f + 25.0f, 75.0f},
    };
    // A quad starts 4 units left of the pen and 1 above it and is 26 tall, all scaled. For "a b"
    // the pen has moved 18 + 10 = 28, so the last quad starts at 100 + 0.5 * (28 - 4) = 112 and,
    // with sy = 2, runs down from 50 - 2 = 48 to 48 + 52 = 100.
    for (const auto& c : kCases) {
        device.draws.clear();
        KorArt_LetterEx(pDevice, 100.0f, 50.0f, c.sx, c.sy, c.text, 0xFF000000u, 0xFFFFFFFFu);
        const std::vector<float> q = LastQuad();
        EXPECT_FLOAT_EQ(q[0], c.x0) << c.text;
        EXPECT_FLOAT_EQ(q[1], c.y0) << c.text;
        EXPECT_FLOAT_EQ(q[2], c.x1) << c.text;
        EXPECT_FLOAT_EQ(q[3], c.y1) << c.text;
        // A space moves the pen but draws no quad, so "a b" counts as two letters and four draws.
        EXPECT_EQ(device.draws.size(), 2 * (std::string(c.text).size() - (std::string(c.text) == "a b" ? 1 : 0)))
            << c.text << ": a dark and a fill quad a letter";
        EXPECT_EQ(device.draws.back().texture0, KorArt_Atlas());
    }
}

TEST_F(ArtTest, NarrowPillHasHalfWidthCapsAndNoMiddle) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    device.draws.clear();
    // At a height of 48 the caps are 34 wide, which leaves 200 - 68 = 132 for the middle. The
    // right cap is drawn last, so it is the one LastQuad returns.
    KorArt_Pill(pDevice, 10.0f, 10.0f, 210.0f, 58.0f, 0, 0xFFFFFFFFu);
    EXPECT_EQ(device.draws.size(), 3u);
    std::vector<float> q = LastQuad();
    EXPECT_FLOAT_EQ(q[0], 210.0f - 34.0f) << "caps are 34/48 of the height";
    device.draws.clear();
    // Two caps of 34 do not fit into a width of 30, so each is squeezed to 15 and the right one
    // starts at 10 + 15 = 25. Its texture is not cropped: it still begins at column 130, which is
    // 34 short of the pill's 164.
    KorArt_Pill(pDevice, 10.0f, 10.0f, 40.0f, 58.0f, 1, 0xFFFFFFFFu);
    EXPECT_EQ(device.draws.size(), 2u) << "no middle";
    q = LastQuad();
    EXPECT_FLOAT_EQ(q[0], 25.0f);
    EXPECT_FLOAT_EQ(q[4], (168.0f + 130.0f) / 512.0f) << "the highlighted pill's right cap";
}

TEST_F(ArtTest, DrawingPutsTheDeviceStatesBack) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    // These states are set once and read only after all four drawing calls, so a failure tells
    // that some call left a state changed, but not which one.
    pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
    pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    KorArt_Title(pDevice, 0.0f, 0.0f, 1.0f, 1.0f, "Custom Missions", 0.78f, 1);
    KorArt_Box(pDevice, 0.0f, 0.0f, 100.0f, 41.0f);
    KorArt_Flat(pDevice, 0.0f, 0.0f, 10.0f, 10.0f, 0x80FF0000u);
    // Texture coordinates up to 2.0 run past the picture's edge, where the address mode matters,
    // so this call puts the restored clamp mode to the test.
    KorArt_Picture(pDevice, KorArt_Atlas(), 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0xFFFFFFFFu, 1);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHATESTENABLE), (DWORD)TRUE);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), (DWORD)FALSE);
    EXPECT_EQ(device.RenderState(D3DRS_DESTBLEND), (DWORD)D3DBLEND_ZERO);
    EXPECT_EQ(device.stageStates[std::make_pair((DWORD)0, (DWORD)D3DTSS_COLOROP)], (DWORD)D3DTOP_ADD);
    EXPECT_EQ(device.stageStates[std::make_pair((DWORD)0, (DWORD)D3DTSS_ADDRESSU)], (DWORD)D3DTADDRESS_CLAMP);
}

TEST_F(ArtTest, ReleasedAtDeviceLossAndMadeAgain) {
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    ASSERT_EQ(KorArt_Blank(pDevice, 2, 0.0f, 0.0f, 100.0f, 20.0f, 0xFFFFFFFFu), 1);
    // One texture is the atlas, the other the blank.
    EXPECT_EQ(device.LiveTextures(), 2);
    KorArt_Release();
    EXPECT_EQ(device.LiveTextures(), 0);
    // The device's count goes on across the release, so the rebuild is measured from here. Two
    // more calls mean that both textures were made anew.
    const int made = device.Count("CreateTexture");
    ASSERT_EQ(KorArt_Ready(pDevice), 1);
    ASSERT_EQ(KorArt_Blank(pDevice, 2, 0.0f, 0.0f, 100.0f, 20.0f, 0xFFFFFFFFu), 1);
    EXPECT_EQ(device.Count("CreateTexture"), made + 2);
    EXPECT_EQ(device.LiveTextures(), 2);
}

TEST_F(ArtTest, DifferentBitmapsLeaveTheArtMissingUntilRelease) {
    // A letter source of another size: the build fails once and is not tried again.
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/wide-help.bmp",
                              Bmp_Write(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu), BmpSpec{})));
    EXPECT_EQ(KorArt_Ready(pDevice), 0);
    // Taken after the first failure, because that attempt may already have called CreateTexture;
    // only the second ask must add nothing.
    const int tries = device.Count("CreateTexture");
    EXPECT_EQ(KorArt_Ready(pDevice), 0);
    EXPECT_EQ(device.Count("CreateTexture"), tries);
    // A failed build must not leave a half-made atlas behind.
    EXPECT_EQ(device.LiveTextures(), 0);
    // The drawing calls draw nothing meanwhile; flat rectangles still can.
    device.draws.clear();
    KorArt_Letter(pDevice, 0.0f, 0.0f, 1.0f, 1.0f, "BACK", 0xFFFFFFFFu);
    KorArt_Pill(pDevice, 0.0f, 0.0f, 100.0f, 20.0f, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(device.draws.empty());
    KorArt_Flat(pDevice, 0.0f, 0.0f, 10.0f, 10.0f, 0xFF00FF00u);
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(ArtTest, AskedWithoutDeviceTheArtWaitsForTheRelease) {
    EXPECT_EQ(KorArt_Ready(nullptr), 0);
    // The failed ask without a device is remembered, so even a good device gets 0 and no texture
    // is attempted. KorArt_Release clears that memory and the next ask builds.
    EXPECT_EQ(KorArt_Ready(pDevice), 0);
    EXPECT_EQ(device.Count("CreateTexture"), 0);
    KorArt_Release();
    EXPECT_EQ(KorArt_Ready(pDevice), 1);
}

TEST_F(ArtTest, LetterCoreOfAnotherSizeFailsTheBuild) {
    // One more gold pixel beside the letter I's core changes its count.
    int w = 0, h = 0;
    // The reader returns three bytes a pixel, red first and top row first, in a buffer the caller
    // must release with free.
    uint8_t* rgb = KorArt_ReadBmp("menu_graphics", "wide-options-video.bmp", &w, &h);
    ASSERT_NE(rgb, nullptr);
    std::vector<uint32_t> px((size_t)w * h);
    // Repacked as opaque ARGB, the form Bmp_Write is given throughout these tests.
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    free(rgb);
    // The walk goes right along row 71 to the first pixel that is not gold, so the one painted
    // there adds exactly one to the gold count.
    int x = 389;
    while (px[(size_t)71 * w + x] == 0xFFFAE65Au) ++x;
    px[(size_t)71 * w + x] = 0xFFFAE65Au;
    // The changed bitmap has to be in place before the first KorArt_Ready, since a finished atlas
    // would be kept and the change never seen.
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/wide-options-video.bmp", Bmp_Write(w, h, px, BmpSpec{})));
    EXPECT_EQ(KorArt_Ready(pDevice), 0);
}

TEST_F(ArtTest, BlankLosesItsLetteringAndFillsItsTexture) {
    // 100 by 8 with a margin of 24: lettering in columns 40..49 of rows 2..5.
    std::vector<uint32_t> px(100 * 8, 0xFF204080u);
    for (int y = 2; y < 6; ++y)
        for (int x = 40; x < 50; ++x) px[(size_t)y * 100 + x] = 0xFFFFFF00u;
    for (int y = 0; y < 8; ++y) px[(size_t)y * 100 + 99] = 0xFF000000u;  // black: clear
    // A colour used nowhere else in the picture, so its copy in column 127 can be told from the
    // plate and the clear padding.
    px[0] = 0xFF102030u;
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/title-tutorial_off.bmp", Bmp_Write(100, 8, px, BmpSpec{})));
    // The width of 100 is just enough: a blank needs four margins, here 4 * 24 = 96.
    ASSERT_EQ(KorArt_Blank(pDevice, 2, 0.0f, 0.0f, 200.0f, 16.0f, 0xFFFFFFFFu), 1);
    auto* tex = static_cast<KorFakeTexture*>(device.draws.back().texture0);
    ASSERT_NE(tex, nullptr);
    int stride = 0;
    const std::vector<uint32_t> out = Pixels(tex, &stride);
    // The 100 columns are held in a texture 128 wide, and the indexes below count rows by that
    // stride, not by the bitmap's width.
    ASSERT_EQ(stride, 128);
    EXPECT_EQ(out[(size_t)3 * 128 + 45], 0xFF204080u) << "lettering painted over";
    EXPECT_EQ(out[(size_t)3 * 128 + 99], 0u) << "pure black is clear";
    EXPECT_EQ(out[(size_t)3 * 128 + 110], 0u) << "extra columns repeat the last one";
    EXPECT_EQ(out[127], 0xFF102030u) << "the texture's last column repeats the first";
    const std::vector<float> q = LastQuad();
    // The quad's ends sit half a texel inside the picture, at 0.5 / 128 and 99.5 / 128. These are
    // the centres of columns 0 and 99, so filtering there does not mix in the neighbouring
    // columns.
    EXPECT_FLOAT_EQ(q[4], 0.5f / 128.0f);
    EXPECT_FLOAT_EQ(q[6], 100.0f / 128.0f - 0.5f / 128.0f);
}

TEST_F(ArtTest, BlankWithoutLetteringKeepsItsColumns) {
    std::vector<uint32_t> px(240 * 8, 0xFF204080u);
    // Each channel is 10 higher, which sums to 30. The yellow lettering of the previous test is
    // 223 + 191 + 128 = 542 away from the same plate colour and does get painted over.
    for (int y = 0; y < 8; ++y) px[(size_t)y * 240 + 100] = 0xFF2A4A8Au;  // differs by 30: not lettering
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/startup_single_on.bmp", Bmp_Write(240, 8, px, BmpSpec{})));
    ASSERT_EQ(KorArt_Blank(pDevice, 1, 0.0f, 0.0f, 300.0f, 16.0f, 0xFFFFFFFFu), 1);
    EXPECT_EQ(device.draws.size(), 3u) << "two ends and a middle";
    const std::vector<uint32_t> out = Pixels(device.draws.back().texture0 ? static_cast<IDirect3DTexture8*>(
                                                                                  device.draws.back().texture0)
                                                                            : nullptr);
    // The index lies in row 0, so the texture's stride is not needed.
    EXPECT_EQ(out[100], 0xFF2A4A8Au);
    EXPECT_EQ(KorArt_Blank(pDevice, 0, 0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFFu), 1) << "the demo set's own";
    // A bitmap narrower than four margins is not a blank.
    KorArt_Release();
    // With 240 columns accepted and 200 refused, this blank's margin must be more than 50 and at
    // most 60. The release comes first because a blank already made would be used again without
    // reading the new file.
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/startup_single_on.bmp", Bmp_Write(200, 8, px, BmpSpec{})));
    EXPECT_EQ(KorArt_Blank(pDevice, 1, 0.0f, 0.0f, 300.0f, 16.0f, 0xFFFFFFFFu), 0);
    EXPECT_EQ(KorArt_Blank(pDevice, 3, 0.0f, 0.0f, 300.0f, 16.0f, 0xFFFFFFFFu), 0);
}

TEST_F(ArtTest, BitmapReaderTakesThePlainKinds) {
    std::vector<uint32_t> px = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    BmpSpec top;
    top.topDown = true;
    BmpSpec sixteen;
    sixteen.bits = 16;
    BmpSpec eight;
    eight.bits = 8;
    eight.palette = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    BmpSpec packed;
    packed.bits = 32;
    // The same picture as 16-bit X1R5G5B5 values and as palette indices.
    const std::vector<uint32_t> px16 = {0x7C00u, 0x03E0u, 0x001Fu, 0x7FFFu};
    const std::vector<uint32_t> px8 = {0, 1, 2, 3};
    const struct {
        const BmpSpec* spec;
        const std::vector<uint32_t>* pixels;
        bool readable;
    } kCases[] = {{&top, &px, true}, {&sixteen, &px16, true}, {&eight, &px8, true}, {&packed, &px, false}};
    for (const auto& c : kCases) {
        // Each round overwrites the same file, so the reader has to open it afresh on every call.
        ASSERT_TRUE(dir.WriteFile("game/menu_graphics/t.bmp", Bmp_Write(2, 2, *c.pixels, *c.spec)));
        int w = 0, h = 0;
        uint8_t* rgb = KorArt_ReadBmp("menu_graphics", "t.bmp", &w, &h);
        EXPECT_EQ(rgb != nullptr, c.readable) << c.spec->bits;
        if (!rgb) continue;
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        // For the 16-bit picture this also checks the widening of five bits: a full red of 31 must
        // become 255, where a plain shift by three would stop at 248.
        EXPECT_EQ(rgb[0], 255) << c.spec->bits;
        EXPECT_EQ(rgb[1], 0) << c.spec->bits;
        // Pixel 2 is the blue one that opens the second row. Were the rows swapped, blue would
        // come first and the red check on byte 0 would fail as well.
        EXPECT_EQ(rgb[3 * 2 + 2], 255) << c.spec->bits << ": rows top-down";
        free(rgb);
    }
    // Cut short: no picture.
    const std::string whole = Bmp_Write(2, 2, px, BmpSpec{});
    // The header still promises a full 2 by 2 picture while the last four bytes are gone, so the
    // reader has to compare the size with the data it really got.
    ASSERT_TRUE(dir.WriteFile("game/menu_graphics/t.bmp", whole.substr(0, whole.size() - 4)));
    EXPECT_EQ(KorArt_ReadBmp("menu_graphics", "t.bmp", nullptr, nullptr), nullptr);
    EXPECT_EQ(KorArt_ReadBmp("menu_graphics", "missing.bmp", nullptr, nullptr), nullptr);
}
