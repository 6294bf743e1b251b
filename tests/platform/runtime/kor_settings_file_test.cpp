// "settings.ini": line parsing, kept lines, the written layout and overrides that
// never reach the file.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_settings.h"
#include "settings_fixture.h"

namespace {

// Names for the lowest values of the range, counted up from the minimum: with a minimum of -1,
// "refresh" is -1 and "off" is 0. The null ends the list.
const char* const kCapNames[] = {"refresh", "off", nullptr};
// A choice is stored as an index into this list, so the default 2 below means "borderless".
const char* const kModes[] = {"fullscreen", "windowed", "borderless", nullptr};

// The order here fixes the order of the saved file. Sections appear as they are first met and
// gather their later keys, so display.monitor, last in the table, is still written under
// [display]. Its minimum and maximum are both 0, which means no range.
const KorSettingDef kTable[] = {
    KorDef_Int("display.fps_cap", 60, -1, 1000, 0, kCapNames, nullptr, 0, nullptr, nullptr, "Frames a second"),
    KorDef_Choice("display.mode", 2, kModes, nullptr, KOR_SETF_DISPLAY, nullptr, nullptr, nullptr),
    KorDef_Float("graphics.view_distance", 180, 35, 3000, 0, nullptr, 0, nullptr, nullptr, "View distance"),
    KorDef_Bool("graphics.caustics", true, nullptr, 0, nullptr, nullptr, nullptr),
    KorDef_String("debug.label", nullptr, nullptr, 0, nullptr, nullptr, nullptr),
    KorDef_Int("display.monitor", 1, 0, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr),
};

class KorSettingsFile : public KorRuntimeTest {
protected:
    void SetUp() override {
        KorRuntimeTest::SetUp();
        KorSettings_Register(kTable, (int)(sizeof kTable / sizeof kTable[0]));
    }
    // Writes the text as the user's settings.ini and loads it. The result is 1 when the file was
    // read.
    int Load(const std::string& text) {
        EXPECT_TRUE(m_game.WriteFile(UserFile("settings.ini"), text));
        return KorSettings_Load(SettingsPath().c_str());
    }
    // Saves and returns the whole file, so a test can check the exact layout.
    std::string Saved() {
        EXPECT_EQ(KorSettings_Save(), 1);
        return ReadText(UserFile("settings.ini"));
    }
};

struct LineCase {
    const char* label;
    const char* file;
    const char* name;
    // Text is compared instead of typed values, so that one test body serves every type.
    const char* value;  // file form after the load
};

class KorSettingsLines : public KorSettingsFile, public ::testing::WithParamInterface<LineCase> {};

TEST_P(KorSettingsLines, Parse) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Load(c.file), 1);
    char buf[KOR_SETTING_TEXT];
    // The load reports success even when a line was refused, so the value itself has to be looked
    // at.
    KorSet_FileText(KorSet_Find(c.name), buf, sizeof buf);
    EXPECT_STREQ(buf, c.value);
}

// A semicolon starts a comment only after a blank: "144;was 60" is taken whole, is no number, and
// leaves the default 60. "[graphics" without its bracket does not open a section, so the key after
// it still belongs to [display]. A key before any section does not match a setting by its last
// part alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, KorSettingsLines,
    ::testing::Values(
        LineCase{"comment_after_blank_and_case", "[Display]\nFPS_Cap = 144 ; was 60\n", "display.fps_cap", "144"},
        LineCase{"semicolon_after_digit_is_value", "[display]\nfps_cap = 144;was 60\n", "display.fps_cap", "60"},
        LineCase{"hash_comment_after_tab", "[display]\nfps_cap=90\t# old\n", "display.fps_cap", "90"},
        LineCase{"byte_order_mark", "\xEF\xBB\xBF[display]\nfps_cap = 75\n", "display.fps_cap", "75"},
        LineCase{"crlf_lines", "[display]\r\nmode = windowed\r\n", "display.mode", "windowed"},
        LineCase{"padded_section", "[  Graphics  ]\n  view_distance  =  250  \n", "graphics.view_distance", "250"},
        LineCase{"later_line_wins", "[display]\nfps_cap = 30\nfps_cap = 40\n", "display.fps_cap", "40"},
        LineCase{"bad_value_keeps_default", "[graphics]\ncaustics = sometimes\n", "graphics.caustics", "on"},
        LineCase{"commented_line", "[display]\n;fps_cap = 30\n# fps_cap = 31\n", "display.fps_cap", "60"},
        LineCase{"section_without_bracket_ignored", "[display]\n[graphics\nfps_cap = 33\n", "display.fps_cap",
                 "33"},
        LineCase{"line_without_equals_ignored", "[display]\nfps_cap 33\n", "display.fps_cap", "60"},
        LineCase{"key_outside_its_section", "fps_cap = 33\n", "display.fps_cap", "60"},
        LineCase{"string_with_blanks", "[debug]\nlabel = my run 1\n", "debug.label", "my run 1"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

TEST_F(KorSettingsFile, OverlongLineIsCutNotSplit) {
    EXPECT_EQ(Load("[debug]\nlabel = " + std::string(600, 'a') + "\n[display]\nfps_cap = 45\n"), 1);
    // The value is cut to 127 characters, and the rest of the 600 is dropped with its line.
    EXPECT_EQ(std::string(KorSet_Str("debug.label")), std::string(127, 'a'));
    // Reading picks up again at the next real line, so the settings after an overlong one are not
    // lost.
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 45);
    EXPECT_EQ(Saved().find("\naaa"), std::string::npos);  // no tail read as a line of its own
}

TEST_F(KorSettingsFile, KeptLinesComeBackInTheirSections) {
    EXPECT_EQ(Load("top = 1\n"
                   "[display]\n"
                   "future_key = yes please\n"
                   "mode = fullscreen\n"
                   "[mods]\n"
                   "Order = a,b\n"
                   "[display]\n"
                   "future_key = second\n"),
              1);
    // Known sections come first in table order, each followed by its kept lines, then the unknown
    // sections in the order they were met. The key above any section goes under "[]". The two
    // [display] blocks are joined, so the second future_key replaces the first, and "Order" comes
    // back in lower case. The range for fps_cap starts at 1 because -1 and 0 are covered by names.
    EXPECT_EQ(Saved(),
              "; Korvellan settings. The game rewrites this file; lines it does not know are kept.\n"
              "\n[display]\n"
              "; Frames a second (refresh, off, 1 to 1000)\n"
              "fps_cap = 60\n"
              "; (fullscreen, windowed, borderless)\n"
              "mode = fullscreen\n"
              "; (a whole number)\n"
              "monitor = 1\n"
              "future_key = second\n"
              "\n[graphics]\n"
              "; View distance (35 to 3000)\n"
              "view_distance = 180\n"
              "; (on, off)\n"
              "caustics = on\n"
              "\n[debug]\n"
              "label = \n"
              "\n[]\n"
              "top = 1\n"
              "\n[mods]\n"
              "order = a,b\n");
}

TEST_F(KorSettingsFile, RegistrationTakesAKeptLine) {
    EXPECT_EQ(Load("[late]\nvalue = 7\nother = 1\n"), 1);
    // Static because the registry keeps the address of a definition, not a copy of it.
    static const KorSettingDef late = KorDef_Int("late.value", 1, 0, 10, 1, nullptr, nullptr, 0, nullptr, nullptr,
                                                 nullptr);
    KorSettings_Register(&late, 1);
    // The value comes from the line kept at load time, not from the default 1.
    EXPECT_EQ(KorSet_Int("late.value"), 7);
    std::string text = Saved();
    // First and last match agree when there is just one. A line that was both kept and written as
    // a setting would make them differ.
    EXPECT_EQ(text.find("value = 7"), text.rfind("value = 7"));  // written once, as a setting
    EXPECT_NE(text.find("\n[late]\n; (0 to 10)\nvalue = 7\nother = 1\n"), std::string::npos);
}

TEST_F(KorSettingsFile, OverrideIsNeverWritten) {
    // The variable's name is KOR_ plus the setting's name in capitals with the dot as an
    // underscore. It has to be set before the load, which is when overrides are applied.
    KorScopedEnv mode("KOR_DISPLAY_MODE", "windowed");
    EXPECT_EQ(Load("[display]\nmode = fullscreen\n"), 1);
    EXPECT_STREQ(KorSet_Str("display.mode"), "windowed");
    // The file's own value is kept beside the override and is the one written back.
    EXPECT_NE(Saved().find("\nmode = fullscreen\n"), std::string::npos);
    // A change made by the program replaces the override, so from here on the new value is what
    // gets saved.
    KorSet_SetStr("display.mode", "borderless");
    EXPECT_NE(Saved().find("\nmode = borderless\n"), std::string::npos);
}

TEST_F(KorSettingsFile, LoadStartsFromTheDefaults) {
    EXPECT_EQ(Load("[display]\nfps_cap = 30\n"), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 30);
    KorSet_SetStr("display.mode", "windowed");
    // This file names neither display setting, so both must drop what the earlier load and the
    // setter left.
    EXPECT_EQ(Load("[graphics]\ncaustics = off\n"), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 60);
    EXPECT_STREQ(KorSet_Str("display.mode"), "borderless");
    // Setting the mode had raised a pending bit, and the load clears it along with the value.
    EXPECT_EQ(KorSettings_Pending(), 0u);
}

TEST_F(KorSettingsFile, SaveNeedsALoad) {
    // Before a load the registry has no path to write to, so saving is refused and no file
    // appears.
    EXPECT_EQ(KorSettings_Save(), 0);
    EXPECT_FALSE(m_game.Exists(UserFile("settings.ini")));
    // The result 0 reports the missing file, but the path is remembered, which lets the save below
    // create it.
    EXPECT_EQ(KorSettings_Load(SettingsPath().c_str()), 0);  // missing: defaults
    EXPECT_EQ(KorSettings_Save(), 1);                         // and the file is made
    EXPECT_TRUE(m_game.Exists(UserFile("settings.ini")));
}

}  // namespace
