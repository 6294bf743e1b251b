/*
 * Measures text with a test font whose glyphs are 10 wide and 16 high at scale 1, and checks that
 * sizes are divided by the font's current scale. Shrinking multiplies that scale and hands back
 * the old one, which the caller keeps and gives to the restore.
 */
#include <gtest/gtest.h>

#include "textfit_font.h"
#include "ui/textfit/kor_textfit.h"

TEST(FontMeasure, WidthSumsPrintableGlyphsAtTheCurrentScale) {
    CD3DFont font = KorTestFont(10.0f, 16.0f);
    EXPECT_FLOAT_EQ(KorFont_Width(&font, "abc"), 30.0f);
    EXPECT_FLOAT_EQ(KorFont_Width(&font, ""), 0.0f);
    // Lines add up; control characters, 127 (a filled slot here) and above add nothing.
    EXPECT_FLOAT_EQ(KorFont_Width(&font, "ab\ncd"), 40.0f);
    EXPECT_FLOAT_EQ(KorFont_Width(&font, "a\x7f\x80\xff\t\x01"), 10.0f);
    EXPECT_FLOAT_EQ(KorFont_Height(&font), 16.0f);

    font.fTextScale = 2.0f;
    // A larger scale means smaller text: 30 / 2 is 15, and 16 / 2 is 8.
    EXPECT_FLOAT_EQ(KorFont_Width(&font, "abc"), 15.0f);
    EXPECT_FLOAT_EQ(KorFont_Height(&font), 8.0f);
}

TEST(FontMeasure, NullFontTextOrUnusableScaleMeasuresNothing) {
    CD3DFont font = KorTestFont(10.0f, 16.0f);
    EXPECT_EQ(KorFont_Width(nullptr, "abc"), 0.0f);
    EXPECT_EQ(KorFont_Width(&font, nullptr), 0.0f);
    EXPECT_EQ(KorFont_Height(nullptr), 0.0f);
    // Sizes are divided by the scale, so zero and negative values are answered with 0.
    for (float scale : {0.0f, -1.0f}) {
        font.fTextScale = scale;
        EXPECT_EQ(KorFont_Width(&font, "abc"), 0.0f) << scale;
        EXPECT_EQ(KorFont_Height(&font), 0.0f) << scale;
    }
}

TEST(FontMeasure, ShrinkThenRestorePutsTheScaleBack) {
    CD3DFont font = KorTestFont(10.0f, 16.0f);
    font.fTextScale = 1.5f;
    EXPECT_EQ(KorFont_Shrink(&font, 1.0f), 1.5f);  // exactly 1: unchanged
    EXPECT_EQ(font.fTextScale, 1.5f);
    EXPECT_EQ(KorFont_Shrink(&font, 0.5f), 1.5f);  // below 1 never enlarges
    EXPECT_EQ(font.fTextScale, 1.5f);

    float saved = KorFont_Shrink(&font, 2.0f);
    EXPECT_EQ(saved, 1.5f);
    // 1.5 * 2 is 3, and three glyphs then measure 30 / 3 = 10.
    EXPECT_FLOAT_EQ(font.fTextScale, 3.0f);
    EXPECT_FLOAT_EQ(KorFont_Width(&font, "abc"), 10.0f);  // drawn that much smaller
    KorFont_Restore(&font, saved);
    EXPECT_EQ(font.fTextScale, 1.5f);

    EXPECT_EQ(KorFont_Shrink(nullptr, 2.0f), 1.0f);
    KorFont_Restore(nullptr, 2.0f);  // nothing happens
}
