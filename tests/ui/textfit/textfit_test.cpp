#include <gtest/gtest.h>

#include <string>

#include "textfit_font.h"
#include "ui/textfit/kor_textfit.h"

namespace {

// On a 1024 x 768 screen the "player" room is 174.08 x 26.112 pixels.
constexpr int kW = 1024, kH = 768;

float Fit(const char* name, float buttonWidth, const CD3DFont& font, const std::string& text) {
    return KorTextFit_Factor(name, buttonWidth, &font, text.c_str(), kW, kH);
}

}  // namespace

TEST(TextFit, FactorIsTheLargestOfOneWidthAndHeight) {
    CD3DFont font = KorTestFont(10.0f, 16.0f);
    EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, std::string(20, 'a')), 200.0f / 174.08f);
    EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, std::string(10, 'a') + "\n" + std::string(10, 'a')), 32.0f / 26.112f);
    EXPECT_EQ(Fit("player", 0.1f, font, "short"), 1.0f);  // fits: never enlarged
    // Wide and tall at once: the height rule wins once the width shrink is not enough.
    EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, std::string(20, 'a') + "\na\na"), 48.0f / 26.112f);
}

TEST(TextFit, LinesCountEveryBreakAndALastUnbrokenLine) {
    // A line is 30 pixels high, taller than the 26.112-pixel room: the factor shows L.
    CD3DFont font = KorTestFont(1.0f, 30.0f);
    struct Case {
        const char* text;
        int lines;
    } cases[] = {
        {"a", 1}, {"a\n\na", 3}, {"a\n\na\n", 3}, {"\n", 1}, {"\n\n", 2}, {"a\nb", 2},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, c.text), c.lines * 30.0f / 26.112f) << c.text;
}

TEST(TextFit, RoomsByNameWithTheButtonWidthRules) {
    CD3DFont font = KorTestFont(10.0f, 1.0f);
    std::string text(100, 'a');  // 1000 pixels wide, one pixel high
    struct Case {
        const char* name;
        float buttonWidth;
        float roomWidth;  // screen fraction; 0: not fitted
    } cases[] = {
        {"character_desc", 0.3f, 0.42f},
        {"character_title", 0.3f, 0.17f},
        {"ls_item_7", 0.3f, 0.3f},         // the button's own width
        {"sandbox_desc", 0.3f, 0.5f},
        {"mission_desc", 0.3f, 0.5f},
        {"ID_sandbox_3", 0.3f, 0.27f},     // 0.9 x the button's width
        {"ID_mission12", 0.25f, 0.25f},
        {"character_a_bonus_b", 0.3f, 0.18f},
        {"character_bonus", 0.3f, 0.0f},   // no "_bonus_" inside
        {"player2", 0.3f, 0.0f},           // whole name only
        {"xplayer", 0.3f, 0.0f},
        {"", 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        float want = c.roomWidth > 0.0f ? 1000.0f / (c.roomWidth * kW) : 1.0f;
        EXPECT_FLOAT_EQ(Fit(c.name, c.buttonWidth, font, text), want) << c.name;
    }
    // A button with no width leaves nothing to divide by: only the height can shrink.
    EXPECT_EQ(Fit("ls_item_1", 0.0f, font, text), 1.0f);
    EXPECT_EQ(Fit("ID_sandbox", -0.2f, font, text), 1.0f);
}

TEST(TextFit, UnfittableArgumentsGiveOne) {
    CD3DFont font = KorTestFont(10.0f, 16.0f);
    std::string wide(100, 'a');
    EXPECT_EQ(KorTextFit_Factor(nullptr, 0.1f, &font, wide.c_str(), kW, kH), 1.0f);
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, nullptr, wide.c_str(), kW, kH), 1.0f);
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, &font, nullptr, kW, kH), 1.0f);
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, &font, "", kW, kH), 1.0f);
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, &font, wide.c_str(), 0, kH), 1.0f);
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, &font, wide.c_str(), kW, -5), 1.0f);
    font.fTextScale = 0.0f;  // measures nothing
    EXPECT_EQ(KorTextFit_Factor("player", 0.1f, &font, wide.c_str(), kW, kH), 1.0f);
}

TEST(TextFit, LongLineIsMeasuredOnItsFirst255Characters) {
    CD3DFont font = KorTestFont(10.0f, 1.0f);
    EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, std::string(300, 'a')), 2550.0f / 174.08f);
    EXPECT_FLOAT_EQ(Fit("player", 0.1f, font, "a\n" + std::string(300, 'a') + "\nb"), 2550.0f / 174.08f);
}
