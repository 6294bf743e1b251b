// The GDI text functions: font choice, glyph sizes and pixels of text drawn from a
// box font made by code, DIB sections, objects of the wrong kind, MulDiv, and fonts
// that must be refused.
#include "lib/gdi/korx_gdi.h"
#include "tools/writers/ttf_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// At -10 pixels (a scale of 0.01) every 100 font units are one pixel.
KorTtfFont BoxFont() {
    KorTtfFont f;
    f.unitsPerEm = 1000;
    f.winAscent = 900;
    f.winDescent = 300;
    f.chars['I'] = {600, {{100, 0, 500, 700}}};    // 4 x 7 pixels, one in from the pen
    f.chars['-'] = {300, {{0, 200, 300, 300}}};    // 3 x 1
    f.chars[' '] = {300, {}};
    f.chars['?'] = {200, {{0, 0, 100, 100}}};      // also stands for unmapped characters
    f.chars['q'] = {400, {{175, 0, 225, 100}}};    // at -10: a quarter of each of two pixels
    f.chars['r'] = {400, {{190, 0, 230, 100}}};    // at -20: a fifth of one, 60 percent of the next
    return f;
}

class KorxTest : public ::testing::Test {
protected:
    void SetUp() override {
        korx_SetTrueType(nullptr, 0);
        dc = korx_CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        korx_DeleteDC(dc);
        korx_DeleteObject(bitmap);
        korx_SetTrueType(nullptr, 0);
    }
    static void UseFont(const KorTtfFont& font, bool collection = false) {
        const std::string data = KorTtf_Build(font, collection);
        ASSERT_EQ(korx_SetTrueType(data.data(), data.size()), 1);
    }
    static HFONT Font(int height, const char* face = "Arial") {
        return korx_CreateFontA(height, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 4, 2, face);
    }
    // A top-down (or bottom-up) 32-bit section selected into the context.
    uint32_t* Section(int width, int height, bool topDown = true) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = korx_CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        korx_SelectObject(dc, bitmap);
        return static_cast<uint32_t*>(bits);
    }
    // The pixels as rows of characters: '#' for the text colour, '.' for the
    // background, '?' for anything else.
    static std::vector<std::string> Picture(const uint32_t* bits, int width, int height, uint32_t text, uint32_t bk) {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const uint32_t p = bits[y * width + x];
                row += p == text ? '#' : p == bk ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
};

struct ChoiceCase {
    const char* name;
    int height;
    const char* face;
    const char* expectFace;
    int expectHeight;
    int expectCell;
};

class KorxChoice : public KorxTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(KorxChoice, picks_the_nearest_built_in_face_of_the_same_narrowness) {
    const ChoiceCase& c = GetParam();
    HFONT font = Font(c.height, c.face);
    const KorxFontDesc* desc = korx_FontDesc(font);
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->face, c.expectFace);
    EXPECT_EQ(desc->height, c.expectHeight);
    EXPECT_EQ(desc->cellHeight, c.expectCell);
    EXPECT_EQ(korx_DeleteObject(font), TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KorxChoice,
    ::testing::Values(ChoiceCase{"exact", -13, "Arial", "Arial", -13, 15},
                      ChoiceCase{"larger_without_truetype", -16, "Arial", "Arial", -13, 15},
                      ChoiceCase{"positive_is_the_cell", 14, "Arial", "Arial", -13, 15},
                      ChoiceCase{"narrow", -11, "Arial Narrow", "Arial Narrow", -12, 14},
                      ChoiceCase{"narrow_in_any_case", -12, "MY NARROW FACE", "Arial Narrow", -12, 14},
                      ChoiceCase{"no_face", 0, nullptr, "Arial", -13, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorxTest, built_in_faces_measure_by_their_advances_and_cell) {
    HFONT font = Font(-13);
    korx_SelectObject(dc, font);
    const KorxGlyph* g = g_korx_fonts[0].glyphs;
    SIZE size = {};
    ASSERT_TRUE(korx_GetTextExtentPoint32A(dc, "Hi\x01", 3, &size));
    EXPECT_EQ(size.cx, g['H' - 32].advance + g['i' - 32].advance + g['?' - 32].advance);
    EXPECT_EQ(size.cy, 15);
    ASSERT_TRUE(korx_GetTextExtentPoint32A(dc, nullptr, 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_FALSE(korx_GetTextExtentPoint32A(dc, "Hi", -1, &size));
    EXPECT_FALSE(korx_GetTextExtentPoint32A(dc, nullptr, 2, &size));
    korx_DeleteObject(font);
}

TEST_F(KorxTest, a_truetype_font_is_rasterised_only_where_no_face_matches) {
    UseFont(BoxFont());
    HFONT exact = Font(-13);
    EXPECT_EQ(korx_FontDesc(exact)->glyphs, g_korx_fonts[0].glyphs);
    HFONT big = Font(-400);
    EXPECT_NE(korx_FontDesc(big)->glyphs, g_korx_fonts[0].glyphs);
    EXPECT_EQ(korx_FontDesc(big)->cellHeight, 480);
    HFONT tooBig = Font(-401);
    EXPECT_EQ(korx_FontDesc(tooBig)->glyphs, g_korx_fonts[0].glyphs);
    for (HFONT f : {exact, big, tooBig})
        korx_DeleteObject(f);
}

struct SizeCase {
    const char* name;
    int height;
    const char* face;
    int cell, ascent;
    KorxGlyph expectI;  // advance, x offset, y offset, width, height (offset unchecked)
};

class KorxGlyphSizes : public KorxTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(KorxGlyphSizes, follow_the_scale_and_the_cell) {
    const SizeCase& c = GetParam();
    UseFont(BoxFont());
    HFONT font = Font(c.height, c.face);
    const KorxFontDesc* d = korx_FontDesc(font);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->height, c.height);
    EXPECT_EQ(d->cellHeight, c.cell);
    EXPECT_EQ(d->ascent, c.ascent);
    const KorxGlyph& g = d->glyphs['I' - 32];
    EXPECT_EQ(g.advance, c.expectI.advance);
    EXPECT_EQ(g.xOffset, c.expectI.xOffset);
    EXPECT_EQ(g.yOffset, c.expectI.yOffset);
    EXPECT_EQ(g.width, c.expectI.width);
    EXPECT_EQ(g.height, c.expectI.height);
    korx_DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, KorxGlyphSizes,
    ::testing::Values(
        // -10: 10 / 1000 units per em; ascent 9, descent 3.
        SizeCase{"character_height", -10, "Arial", 12, 9, {6, 1, 2, 4, 7, 0}},
        // +24: 24 / (900 + 300) gives the same scale times two.
        SizeCase{"cell_height", 24, "Arial", 24, 18, {12, 2, 4, 8, 14, 0}},
        // Narrow: 82 percent across, x from 0.82 to 4.1 pixels.
        SizeCase{"narrow", -10, "Arial Narrow", 12, 9, {5, 0, 2, 5, 7, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorxTest, drawn_text_covers_the_glyph_boxes_over_an_opaque_cell) {
    UseFont(BoxFont());
    HFONT font = Font(-10);
    korx_SelectObject(dc, font);
    const int w = 20, h = 14;
    uint32_t* bits = Section(w, h);
    ASSERT_NE(bits, nullptr);
    for (int i = 0; i < w * h; ++i)
        bits[i] = 0xFF123456u;  // neither colour, and a top byte the drawing must clear
    EXPECT_EQ(korx_SetTextColor(dc, RGB(255, 255, 255)), 0u);
    EXPECT_EQ(korx_SetBkColor(dc, RGB(0, 0, 0)), 0xFFFFFFu);
    ASSERT_TRUE(korx_ExtTextOutA(dc, 1, 1, ETO_OPAQUE, nullptr, "I-I", 3, nullptr));
    // "I" (advance 6), "-" (3), "I": a 15-pixel cell from x 1; each "I" 4 by 7 pixels one
    // in from its pen and two below the cell's top, the dash 3 by 1 three above the
    // baseline.
    const std::string all(20, '?');
    const std::string cell = "?...............????";
    const std::string bar = "?.####.....####.????";
    const std::string dash = "?.####.###.####.????";
    const std::vector<std::string> expected = {all, cell, cell, bar, bar, bar, bar, dash,
                                               bar, bar, cell, cell, cell, all};
    EXPECT_EQ(Picture(bits, w, h, 0x00FFFFFFu, 0x00000000u), expected);
    korx_DeleteObject(font);
}

TEST_F(KorxTest, coverage_blends_the_text_colour_and_gasp_can_turn_grey_off) {
    KorTtfFont f = BoxFont();
    f.gasp = {{10, 0x0002}, {65535, 0x0001}};  // grey up to 10 pixels per em, then none
    UseFont(f);
    const int w = 8, h = 24;
    uint32_t* bits = Section(w, h);
    const uint32_t under = 0xFF204060u;
    auto draw = [&](int height, const char* text) {
        HFONT font = Font(height);
        korx_SelectObject(dc, font);
        for (int i = 0; i < w * h; ++i)
            bits[i] = under;
        korx_SetTextColor(dc, RGB(255, 0, 0));
        EXPECT_TRUE(korx_ExtTextOutA(dc, 0, 0, 0, nullptr, text, 1, nullptr));
        const int row = korx_FontDesc(font)->ascent - 1;
        korx_DeleteObject(font);
        return &bits[row * w];
    };
    // 0x204060 under red at a coverage of 64: (32*191 + 255*64 + 127) / 255 = 88,
    // (64*191 + 127) / 255 = 48, (96*191 + 127) / 255 = 72.
    const uint32_t* grey = draw(-10, "q");
    EXPECT_EQ(grey[0], under);
    EXPECT_EQ(grey[1], 0x00583048u);
    EXPECT_EQ(grey[2], 0x00583048u);
    // Black and white: a fifth stays unwritten, 60 percent is the full colour.
    const uint32_t* mono = draw(-20, "r");
    EXPECT_EQ(mono[3], under);
    EXPECT_EQ(mono[4], 0x00FF0000u);
}

TEST_F(KorxTest, advances_given_by_the_caller_and_pixels_off_the_bitmap) {
    UseFont(BoxFont());
    HFONT font = Font(-10);
    korx_SelectObject(dc, font);
    const int w = 12, h = 6;
    uint32_t* bits = Section(w, h, false);  // bottom-up rows
    korx_SetTextColor(dc, RGB(0, 0, 255));
    const INT dx[] = {2, 2};
    // Drawn 4 pixels above the top and 1 left of the edge: only the glyphs' lower parts
    // land, each "?" a pixel box one row above the baseline.
    ASSERT_TRUE(korx_ExtTextOutA(dc, -1, -4, ETO_OPAQUE, nullptr, "??", 2, dx));
    auto at = [&](int x, int yFromTop) { return bits[(h - 1 - yFromTop) * w + x]; };
    EXPECT_EQ(at(1, 4), 0x000000FFu);  // the second "?" at pen x 1, baseline row 4
    EXPECT_EQ(at(0, 4), 0xFFFFFFu);    // the first lies off the left edge; background there
    EXPECT_EQ(at(3, 4), 0u);           // beyond the text's width nothing was filled
    EXPECT_EQ(at(0, 5), 0xFFFFFFu);    // the cell's last rows are filled with white
    EXPECT_EQ(at(0, 0), 0xFFFFFFu);
    // The rectangle is not clipped to and the function never reads past the text.
    EXPECT_TRUE(korx_ExtTextOutA(dc, 100000, -100000, ETO_OPAQUE, nullptr, "??", 2, nullptr));
    EXPECT_FALSE(korx_ExtTextOutA(dc, 0, 0, 0, nullptr, nullptr, 1, nullptr));
    korx_DeleteObject(font);
}

TEST_F(KorxTest, dib_sections_take_32_bit_uncompressed_sizes_only) {
    struct Refused {
        int width, height, bits, compression;
    };
    for (Refused r : {Refused{4, 4, 24, BI_RGB}, Refused{4, 4, 32, 3}, Refused{0, 4, 32, BI_RGB},
                      Refused{4, 0, 32, BI_RGB}, Refused{-4, 4, 32, BI_RGB}, Refused{65536, 65536, 32, BI_RGB},
                      Refused{INT_MAX, INT_MIN, 32, BI_RGB}, Refused{INT_MAX, INT_MAX, 32, BI_RGB},
                      Refused{INT_MAX, -INT_MAX, 32, BI_RGB}, Refused{1, INT_MIN, 32, BI_RGB},
                      Refused{1, (1 << 29) + 1, 32, BI_RGB}, Refused{32768, 16385, 32, BI_RGB}}) {
        BITMAPINFO info = {};
        info.bmiHeader.biWidth = r.width;
        info.bmiHeader.biHeight = r.height;
        info.bmiHeader.biBitCount = static_cast<WORD>(r.bits);
        info.bmiHeader.biCompression = static_cast<DWORD>(r.compression);
        void* out = &info;
        EXPECT_EQ(korx_CreateDIBSection(dc, &info, DIB_RGB_COLORS, &out, nullptr, 0), nullptr);
        EXPECT_EQ(out, nullptr);
    }
    void* out = &out;
    EXPECT_EQ(korx_CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &out, nullptr, 0), nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST_F(KorxTest, objects_of_another_kind_or_freed_are_refused) {
    uint32_t* bits = Section(4, 4);
    ASSERT_NE(bits, nullptr);
    HFONT font = Font(-13);
    EXPECT_EQ(korx_SelectObject(dc, font), font);  // none selected before: the new one
    HGDIOBJ dcAsObject = dc;
    EXPECT_EQ(korx_SelectObject(dc, dcAsObject), nullptr);
    EXPECT_EQ(korx_SelectObject(reinterpret_cast<HDC>(bitmap), font), nullptr);
    EXPECT_EQ(korx_SetTextColor(reinterpret_cast<HDC>(font), 0), CLR_INVALID);
    EXPECT_EQ(korx_SetTextAlign(nullptr, 0), GDI_ERROR);
    EXPECT_EQ(korx_SetMapMode(dc, 2), MM_TEXT);
    EXPECT_EQ(korx_SetTextAlign(dc, 6), 0u);
    EXPECT_EQ(korx_GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(korx_GetDeviceCaps(dc, 8), 0);
    EXPECT_EQ(korx_GetDeviceCaps(reinterpret_cast<HDC>(font), LOGPIXELSX), 0);
    EXPECT_FALSE(korx_DeleteDC(reinterpret_cast<HDC>(bitmap)));
    EXPECT_FALSE(korx_DeleteObject(dcAsObject));
    // Deleting what is selected leaves the context without it, never with a dangling one.
    EXPECT_TRUE(korx_DeleteObject(font));
    EXPECT_FALSE(korx_DeleteObject(font));
    EXPECT_FALSE(korx_ExtTextOutA(dc, 0, 0, 0, nullptr, "a", 1, nullptr));
    SIZE size;
    EXPECT_FALSE(korx_GetTextExtentPoint32A(dc, "a", 1, &size));
    EXPECT_TRUE(korx_DeleteObject(bitmap));
    EXPECT_EQ(korx_SelectObject(dc, bitmap), nullptr);
}

struct MulDivCase {
    int a, b, c, expected;
};

class KorxMulDiv : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(KorxMulDiv, rounds_halves_away_from_zero_and_refuses_what_does_not_fit) {
    const MulDivCase& m = GetParam();
    EXPECT_EQ(korx_MulDiv(m.a, m.b, m.c), m.expected) << m.a << " * " << m.b << " / " << m.c;
}

INSTANTIATE_TEST_SUITE_P(Cases, KorxMulDiv,
                         ::testing::Values(MulDivCase{12, 96, 72, 16}, MulDivCase{11, 96, 72, 15},
                                           MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1},
                                           MulDivCase{7, 1, -2, -4}, MulDivCase{1, 1, 3, 0},
                                           MulDivCase{5, 7, 0, -1}, MulDivCase{INT_MAX, 2, 1, -1},
                                           MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                           MulDivCase{INT_MIN, 1, 1, INT_MIN}));

// The table record of a tag in a font made by KorTtf_Build (no collection).
uint32_t TableOffset(const std::string& font, const char* tag) {
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(font[at]) << 8 | static_cast<uint8_t>(font[at + 1])); };
    const uint32_t count = u16(4);
    for (uint32_t i = 0; i < count; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0)
            return u16(12 + 16 * i + 8) << 16 | u16(12 + 16 * i + 10);
    return 0;
}

void Put16(std::string* font, size_t at, uint16_t v) {
    (*font)[at] = static_cast<char>(v >> 8);
    (*font)[at + 1] = static_cast<char>(v & 0xFF);
}

struct BadFont {
    const char* name;
    void (*spoil)(std::string* font);
};

class KorxBadFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(KorxBadFont, is_refused_and_leaves_the_built_in_faces) {
    std::string font = KorTtf_Build(BoxFont());
    GetParam().spoil(&font);
    EXPECT_EQ(korx_SetTrueType(font.data(), font.size()), 0);
    HFONT f = korx_CreateFontA(-20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 4, 2, "Arial");
    EXPECT_EQ(korx_FontDesc(f)->glyphs, g_korx_fonts[0].glyphs);
    korx_DeleteObject(f);
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, KorxBadFont,
    ::testing::Values(
        BadFont{"too_short", [](std::string* f) { f->resize(11); }},
        BadFont{"not_a_font", [](std::string* f) { f->replace(0, 4, "RIFF"); }},
        BadFont{"cut_inside_the_tables", [](std::string* f) { f->resize(f->size() / 2); }},
        BadFont{"cff_outlines", [](std::string* f) {
                    f->replace(0, 4, "OTTO");
                    f->replace(12 + 16 * 2, 4, "CFF ");  // the glyph table (third by tag) renamed
                }},
        BadFont{"collection_of_no_fonts", [](std::string* f) { *f = std::string("ttcf\0\1\0\0\0\0\0\0\0\0\0\0", 16) + *f; }},
        BadFont{"locations_past_the_glyphs",
                [](std::string* f) { Put16(f, TableOffset(*f, "loca") + 4, 0x0001); }},
        BadFont{"locations_running_backwards",
                [](std::string* f) {
                    Put16(f, TableOffset(*f, "loca") + 16, 0);  // glyph 3 ends before it starts
                    Put16(f, TableOffset(*f, "loca") + 18, 0);
                }},
        BadFont{"more_points_than_bytes",
                // Glyph 2 ("-", the first with an outline): its contour ends at point 999.
                [](std::string* f) { Put16(f, TableOffset(*f, "glyf") + 10, 999); }},
        BadFont{"a_composite_made_of_itself",
                [](std::string* f) {
                    const uint32_t g = TableOffset(*f, "glyf");
                    Put16(f, g, 0xFFFF);      // a composite
                    Put16(f, g + 10, 0x0000);  // byte arguments, no more components
                    Put16(f, g + 12, 2);       // of glyph 2: itself
                }},
        BadFont{"no_character_map", [](std::string* f) {
                    const uint32_t c = TableOffset(*f, "cmap");
                    Put16(f, c + 4, 1);  // a Macintosh map only
                    Put16(f, c + 6, 0);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorxTest, collections_and_symbol_maps_are_read) {
    KorTtfFont symbol = BoxFont();
    symbol.cmapEncoding = 0;
    for (bool collection : {true, false}) {
        SCOPED_TRACE(collection);
        UseFont(collection ? BoxFont() : symbol, collection);
        HFONT font = Font(-10);
        EXPECT_EQ(korx_FontDesc(font)->glyphs['I' - 32].width, 4);
        korx_DeleteObject(font);
    }
}

}  // namespace
