// The GDI stand-in: the calls the game's font code makes, in its order, on the text
// functions; the font file handed to them; window contexts without pixels.
#include "compat/win32/win32.h"
#include "tools/writers/ttf_writer.h"
#include "win32_test_dir.h"

#include <gtest/gtest.h>

namespace {

class Win32Gdi : public ::testing::Test {
protected:
    void SetUp() override {
        KorTtfFont f;
        // The glyph advances 500 units and is a box 400 wide and 700 high. At 50 units per pixel
        // that gives the 10 pixel advance and the 8 by 14 box checked below.
        f.chars['A'] = {500, {{0, 0, 400, 700}}};
        ASSERT_TRUE(dir.WriteFile("box.ttf", KorTtf_Build(f)));
        ASSERT_TRUE(dir.WriteFile("not_a_font.ttf", "plain text, not a font"));
    }
    // The font file is set without any context or font handle, so it would carry over into the
    // next test if it were not cleared here.
    void TearDown() override { Win32Gdi_UseFontFile(nullptr); }

    // The face name stays "Arial" whether or not a font file is set, so the tests show which
    // source serves the same request. A negative height asks for the em size, not the cell height.
    static HFONT Font(int height) {
        return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "Arial");
    }
    Win32TestDir dir;
};

TEST_F(Win32Gdi, a_glyph_atlas_is_drawn_as_the_font_code_draws_it) {
    ASSERT_TRUE(Win32Gdi_UseFontFile(dir.Join("box.ttf").c_str()));
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    const int h = MulDiv(15, 96, 72);  // 20 pixels: one pixel per 50 font units
    EXPECT_EQ(h, 20);
    // With an em of 20 pixels, the 800 and 200 units of ascent and descent make a cell of exactly
    // 20 as well.
    HFONT font = Font(-h);
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    SIZE size = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "A", 1, &size));
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 20);  // ascent 16 and descent 4 of the 800 and 200 units

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    // A negative height makes the bitmap top-down: row 0 comes first in memory, which the index in
    // blue relies on.
    info.bmiHeader.biHeight = -24;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    VOID* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // The text goes into the selected bitmap, so this must come before ExtTextOutA for bits to
    // receive the glyph.
    SelectObject(dc, bitmap);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, 0);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    ASSERT_TRUE(ExtTextOutA(dc, 2, 1, ETO_OPAQUE, nullptr, "A", 1, nullptr));
    // The glyph: 8 by 14 pixels from x 2, rows 1 + 16 - 14 = 3 to 16; its blue byte is
    // what the atlas keeps.
    const uint8_t* px = static_cast<const uint8_t*>(bits);
    // A pixel is 4 bytes with blue first, and 16 pixels fill a row without padding. Pixel (2, 3)
    // is therefore byte (3 * 16 + 2) * 4 = 200.
    auto blue = [&](int x, int y) { return px[(y * 16 + x) * 4]; };
    // Two opposite corners of the box are set, and the pixels just right of, above and below it
    // stay at the background.
    EXPECT_EQ(blue(2, 3), 255);
    EXPECT_EQ(blue(9, 16), 255);
    EXPECT_EQ(blue(10, 16), 0);
    EXPECT_EQ(blue(2, 2), 0);
    EXPECT_EQ(blue(2, 17), 0);

    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(Win32Gdi, without_a_usable_font_file_the_built_in_faces_serve) {
    // Covers a file that does not exist and one that exists but cannot be read as a font.
    for (const char* name : {"missing.ttf", "not_a_font.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Win32Gdi_UseFontFile(dir.Join(name).c_str()));
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = Font(-20);
        SelectObject(dc, font);
        SIZE size = {};
        ASSERT_TRUE(GetTextExtentPoint32A(dc, "A", 1, &size));
        // The box font would give 20 here, so 15 also shows that the rejected file left nothing
        // behind.
        EXPECT_EQ(size.cy, 15);  // the built-in "Arial", nearest to 20 pixels
        DeleteDC(dc);
        DeleteObject(font);
    }
}

TEST_F(Win32Gdi, a_window_context_takes_text_but_shows_nothing) {
    // An invented number that belongs to no window; the context must be given out all the same.
    HWND window = reinterpret_cast<HWND>(uintptr_t{0x1234});
    HDC dc = GetWindowDC(window);
    ASSERT_NE(dc, nullptr);
    // The setters return the previous value, so these two lines check the defaults of a new
    // context: black text and an opaque background.
    EXPECT_EQ(SetTextColor(dc, RGB(255, 100, 100)), 0u);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_FALSE(TextOutA(dc, 80, 220, "Loading", 7));
    EXPECT_FALSE(TextOutA(dc, 80, 220, "Loading", -1));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // The first release ended the context, so releasing it again must report 0.
    EXPECT_EQ(ReleaseDC(window, dc), 0);
}

}  // namespace
