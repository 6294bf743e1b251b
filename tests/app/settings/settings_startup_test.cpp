// The settings start-up: the whole "settings.ini" of a first start, a second start
// with edits, unknown lines and an override, and the one-time legacy import.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/settings/kor_settings_startup.h"
#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/settings_fixture.h"
#include "platform/runtime/settings_golden.h"

#if defined(_WIN32)
#include "platform/win32.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Adds to the runtime fixture the two things these tests share: reading the settings file and
// editing a copy of its expected text.
class KorCoreSettings : public KorRuntimeTest {
protected:
    std::string Settings() const { return ReadText(UserFile("settings.ini")); }
    // Replaces one whole line of a file's text; fails the test when it is not there.
    static std::string ReplaceLine(std::string text, const std::string& from, const std::string& to) {
        // The line breaks on both sides make this match a whole line, so a file's very first line
        // is not found. Replacing starts at + 1 to keep the leading break. The new text may hold a
        // break of its own, which is how the tests slip in an extra line.
        size_t at = text.find("\n" + from + "\n");
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at + 1, from.size(), to);
        return text;
    }
};

TEST_F(KorCoreSettings, FirstStartWritesEveryDefault) {
    EXPECT_EQ(KorSettings_Startup(), 1);
    // The count is taken again after the second start below: were the settings registered twice,
    // it would no longer be 103.
    EXPECT_EQ(KorSet_Count(), 103);
    std::string got = Settings();
    EXPECT_EQ(FirstDifference(kSettingsFirstStart, got), "");
    EXPECT_EQ(KorSettings_Pending(), 0u);
    EXPECT_EQ(KorSettings_Startup(), 1);  // once per run
    EXPECT_EQ(KorSet_Count(), 103);
}

TEST_F(KorCoreSettings, SecondStartKeepsEditsAndUnknownLinesAndNeverWritesAnOverride) {
    // Starts from the expected file of a first start and changes it the way a player might: a key
    // in other case with a remark, an unknown key, a value out of range, a line before any section
    // and a section the game does not know.
    std::string edited = kSettingsFirstStart;
    edited = ReplaceLine(edited, "fps_cap = 60", "FPS_Cap = 144 ; was 60");
    edited = ReplaceLine(edited, "rules = original", "rules = fixed\nfuture_option = 3");
    edited = ReplaceLine(edited, "view_distance = 180", "view_distance = 99999");
    edited = ReplaceLine(edited, "mode = borderless", "mode = fullscreen");
    edited = "orphan = 1\n" + edited + "\n[my_mod]\nlevel = 2\n";
    ASSERT_TRUE(m_game.WriteFile(UserFile("settings.ini"), edited));
    // The file says fullscreen and the environment says windowed. The second must win for this
    // run, and the first must survive the save.
    KorScopedEnv mode("KOR_DISPLAY_MODE", "windowed");

    EXPECT_EQ(KorSettings_Startup(), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 144);
    EXPECT_EQ(g_bFixedRules, 1);
    // 99999 is brought down to the upper limit of 3000, and the save below writes that limit in
    // place of the edit.
    EXPECT_FLOAT_EQ(g_fEffectsViewDistance, 3000.0f);
    EXPECT_STREQ(KorSet_Str("display.mode"), "windowed");
    ASSERT_EQ(KorSettings_Save(), 1);

    std::string want = kSettingsFirstStart;
    // The save writes the key in its own spelling and drops the remark behind the value.
    want = ReplaceLine(want, "fps_cap = 60", "fps_cap = 144");
    want = ReplaceLine(want, "rules = original", "rules = fixed\nfuture_option = 3");
    want = ReplaceLine(want, "view_distance = 180", "view_distance = 3000");
    want = ReplaceLine(want, "mode = borderless", "mode = fullscreen");  // the override stays out
    // Unknown lines survive: future_option stays where it was, while the line that had no section
    // moves to the end under an empty section name, ahead of the unknown section.
    want += "\n[]\norphan = 1\n\n[my_mod]\nlevel = 2\n";
    EXPECT_EQ(FirstDifference(want, Settings()), "");
}

TEST_F(KorCoreSettings, ExistingSettingsSkipTheLegacyFiles) {
    ASSERT_TRUE(m_game.WriteFile(UserFile("settings.ini"), "[display]\nfps_cap = 90\n"));
    // Both old files hold values that differ from what is expected below, so an import would show
    // at once.
    ASSERT_TRUE(m_game.WriteFile(GameFile("fps_cap.txt"), "144"));
    ASSERT_TRUE(m_game.WriteFile(GameFile("options.inf"), "[CAUSTICS] 0"));
    EXPECT_EQ(KorSettings_Startup(), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 90);
    EXPECT_EQ(g_bCaustics, 1);
    EXPECT_EQ(Settings(), "[display]\nfps_cap = 90\n");  // read, not rewritten
}

// Makes a file unreadable for the life of the object: opened without sharing on
// Windows, without permissions elsewhere. Unable() says why it could not.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path) : m_path(path) {
#if defined(_WIN32)
        // A share mode of 0 makes other attempts to open the file fail for as long as this handle
        // is open.
        m_handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE) m_why = "the file could not be locked";
#else
        // Root may read a file whatever its permissions are, so the change would prove nothing
        // there.
        if (geteuid() == 0) {
            m_why = "permissions do not stop root";
        } else if (chmod(path.c_str(), 0) != 0) {
            m_why = "the permissions could not be changed";
        }
#endif
    }
    ~UnreadableFile() {
#if defined(_WIN32)
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
#else
        // Gives the owner read and write access again, which the test needs to read the file after
        // the lock's block.
        chmod(m_path.c_str(), 0644);
#endif
    }
    const std::string& Unable() const { return m_why; }

private:
    std::string m_path;
    // Empty when the file was made unreadable; otherwise the text the test is skipped with.
    std::string m_why;
#if defined(_WIN32)
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#endif
};

TEST_F(KorCoreSettings, UnreadableSettingsAreNeitherImportedOverNorReplaced) {
    const std::string kept = "[display]\nfps_cap = 90\n";
    ASSERT_TRUE(m_game.WriteFile(UserFile("settings.ini"), kept));
    ASSERT_TRUE(m_game.WriteFile(GameFile("fps_cap.txt"), "144"));
    {
        UnreadableFile lock(SettingsPath());
        if (!lock.Unable().empty()) GTEST_SKIP() << lock.Unable();
        EXPECT_EQ(KorSettings_Startup(), 0);
        // 60 is neither the 90 of the locked file nor the 144 of the old one, so it can come from
        // the defaults alone.
        EXPECT_EQ(KorSet_Int("display.fps_cap"), 60);  // defaults, not the old files
        // The save must refuse as well, or it would put defaults over settings that merely could
        // not be read.
        EXPECT_EQ(KorSettings_Save(), 0);
    }
    EXPECT_EQ(m_game.ReadFile(UserFile("settings.ini")), kept);
}

// One old file, and the one setting to look at after a first start that finds it.
struct LegacyCase {
    const char* label;
    const char* file;  // in the game folder
    const char* text;
    // Section and key joined by a dot; the test takes the key from behind the dot, so the dot must
    // be there.
    const char* name;
    const char* value;  // file form after the import
};

// KorCoreSettings is already a gtest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KorLegacyImport : public KorCoreSettings, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(KorLegacyImport, FirstStartImports) {
    const LegacyCase& c = GetParam();
    ASSERT_TRUE(m_game.WriteFile(GameFile(c.file), c.text));
    EXPECT_EQ(KorSettings_Startup(), 1);
    char buf[KOR_SETTING_TEXT];
    KorSet_FileText(KorSet_Find(c.name), buf, sizeof buf);
    EXPECT_STREQ(buf, c.value);
    // Looks for the bare key with a line break on either side, as in "\nfps_cap = 144\n", so the
    // value must have reached the file and not just memory.
    EXPECT_NE(Settings().find(std::string("\n") + (strchr(c.name, '.') + 1) + " = " + c.value + "\n"),
              std::string::npos);
    EXPECT_EQ(KorSettings_Pending(), 0u);
}

// Values that cannot be used leave the default: a cap of 5, -1 or "fast" gives 60, and mode 4
// stays borderless. 4294967440 is 2^32 + 144, so a reader that wrapped to 32 bits would take it
// for 144. The volume is treated otherwise and is clamped, from -20000 to -10000. Some tags carry
// two numbers for two settings, hence separate cases for the first and the second. The label
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, KorLegacyImport,
    ::testing::Values(
        LegacyCase{"mode_window", "display_mode.txt", "window\n", "display.mode", "windowed"},
        LegacyCase{"mode_borderless", "display_mode.txt", "borderless", "display.mode", "borderless"},
        LegacyCase{"mode_any_case", "display_mode.txt", "FullScreen", "display.mode", "fullscreen"},
        LegacyCase{"mode_index", "display_mode.txt", "0", "display.mode", "fullscreen"},
        LegacyCase{"mode_bad_index_keeps_default", "display_mode.txt", "4", "display.mode", "borderless"},
        LegacyCase{"cap_too_low", "fps_cap.txt", "5", "display.fps_cap", "60"},
        LegacyCase{"cap_negative", "fps_cap.txt", "-1", "display.fps_cap", "60"},
        LegacyCase{"cap_zero_is_off", "fps_cap.txt", "0", "display.fps_cap", "off"},
        LegacyCase{"cap_taken", "fps_cap.txt", "144", "display.fps_cap", "144"},
        LegacyCase{"cap_huge_not_wrapped", "fps_cap.txt", "4294967440", "display.fps_cap", "60"},
        LegacyCase{"cap_not_a_number", "fps_cap.txt", "fast", "display.fps_cap", "60"},
        LegacyCase{"options_two_values", "options.inf", "[SFX_AND_MUSIC] 0 1", "audio.effects", "off"},
        LegacyCase{"options_second_value", "options.inf", "[SFX_AND_MUSIC] 0 0", "audio.music", "off"},
        LegacyCase{"options_volume_clamped", "options.inf", "[MUSIC_VOLUME] -20000", "audio.music_volume",
                   "-10000"},
        LegacyCase{"options_filter", "options.inf", "junk [FILTERING] 1 [DITHER] 0", "graphics.filtering",
                   "point"},
        LegacyCase{"options_distance", "options.inf", "[EFFECTS_VIEW_DISTANCE] 250.5",
                   "graphics.view_distance", "250.5"},
        LegacyCase{"options_end_stops_reading", "options.inf", "[END] [CAUSTICS] 0", "graphics.caustics",
                   "on"},
        LegacyCase{"options_video", "options.inf", "[DISABLE_MUSIC_AND_VIDEO] 0 1", "audio.disable_video",
                   "on"}),
    [](const ::testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.label); });

TEST_F(KorCoreSettings, UserFolderCopyOfAnOldFileWins) {
    // The same old file in both folders with different caps, so the result tells which one was
    // read: 75 from the user folder.
    ASSERT_TRUE(m_game.WriteFile(GameFile("fps_cap.txt"), "144"));
    ASSERT_TRUE(m_game.WriteFile(UserFile("fps_cap.txt"), "75"));
    EXPECT_EQ(KorSettings_Startup(), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 75);
}

TEST_F(KorCoreSettings, ImportedValuesStillYieldToTheEnvironment) {
    ASSERT_TRUE(m_game.WriteFile(GameFile("fps_cap.txt"), "144"));
    KorScopedEnv cap("KOR_FPS_CAP", "30");
    EXPECT_EQ(KorSettings_Startup(), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), 30);
    // The override of 30 rules the running game, yet the file gets the imported 144, so the old
    // choice returns once the variable is gone.
    EXPECT_NE(Settings().find("\nfps_cap = 144\n"), std::string::npos);
}

}  // namespace
