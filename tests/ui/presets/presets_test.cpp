/*
 * Checks the rule for preset names, then saves, loads, lists and deletes presets as real text
 * files in a temporary user folder. A save writes the settings that differ from their defaults as
 * "key = value" lines under a header. A load first puts the settings its filter lets through back
 * to their defaults and then applies the file's lines. Tests therefore often set another value
 * before loading, so that a kept, a reset and a loaded value can be told apart. Settings are
 * global state, so the fixture resets them before and after each of its tests.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "tools/demodata/demodata.h"
#include "ui/presets/kor_presets.h"

namespace {

// The null entry ends the list. The terrain choice below has default index 1, so an untouched
// "sandbox.terrain" reads "ridge".
const char* const kShapes[] = {"flat", "ridge", "canyon", nullptr};

// Every kind of setting on a sandbox page, one setting on another page and one
// without a label (neither is in a sandbox preset).
const KorSettingDef kDefs[] = {
    KorDef_Bool("sandbox.fish", true, nullptr, 0, "Sandbox/Animals", "Fish", "help"),
    KorDef_Int("sandbox.map_size", 65, 21, 254, 1, nullptr, nullptr, 0, "Sandbox/Map", "Map size", "help"),
    KorDef_Choice("sandbox.terrain", 1, kShapes, nullptr, 0, "Sandbox/Terrain", "Terrain", "help"),
    KorDef_Float("environment.visibility", 0.75, 0.0, 2.0, 0.25, nullptr, 0, "Sandbox/Light", "Visibility",
                 "help"),
    KorDef_String("sandbox.land", "preset", nullptr, 0, "Sandbox/Terrain", "Land", "help"),
    KorDef_String("sandbox.note", nullptr, nullptr, 0, "Sandbox/Map", "Note", "help"),
    KorDef_Int("display.width", 800, 320, 4096, 1, nullptr, nullptr, 0, "Display", "Width", "help"),
    KorDef_Int("sandbox.hidden", 3, 0, 10, 1, nullptr, nullptr, 0, "Sandbox/Map", nullptr, "help"),
};

// The tests find settings by their index in kDefs: 0 to 5 are the labelled ones on the sandbox
// page, 6 is on another page and 7 has no label. Keep that order when adding entries, or the loops
// up to 6 and the checks of [6] and [7] look at the wrong settings.
class Presets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        // The reset comes before the registration, so values left by an earlier test are gone and
        // all eight settings start at their defaults.
        KorSettings_Reset();
        KorSettings_Register(kDefs, sizeof kDefs / sizeof kDefs[0]);
    }
    void TearDown() override { KorSettings_Reset(); }

    // The file's text with its line ends as LF: presets are text files, written with
    // CRLF by the Windows builds.
    std::string File(const char* name) {
        std::string text = dir.ReadFile(std::string("user/presets/") + name + ".txt");
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
    bool Write(const char* name, const std::string& text) {
        return dir.WriteFile(std::string("user/presets/") + name + ".txt", text);
    }
    // Every setting as the settings file stores it, in registration order.
    std::vector<std::string> Values() {
        std::vector<std::string> out;
        for (int k = 0; k < KorSet_Count(); ++k) {
            char buf[KOR_SETTING_TEXT];
            KorSet_FileText(KorSet_At(k), buf, sizeof buf);
            out.push_back(buf);
        }
        return out;
    }
    // Gives each setting a value that differs from its default and fits its range, such as 120 for
    // a map size of 21 to 254 with default 65. A save then has a line to write for each one its
    // filter lets through.
    void ChangeAll() {
        KorSet_SetStr("sandbox.fish", "off");
        KorSet_SetStr("sandbox.map_size", "120");
        KorSet_SetStr("sandbox.terrain", "canyon");
        KorSet_SetStr("environment.visibility", "1.5");
        KorSet_SetStr("sandbox.land", "Tx_d_");
        KorSet_SetStr("sandbox.note", "two words");
        KorSet_SetStr("display.width", "1024");
        KorSet_SetStr("sandbox.hidden", "7");
    }

    KorTestDir dir;
};

}  // namespace

// A name has 1 to 24 letters, digits, blanks, hyphens or underscores, with no blank at either end.
// Refusing dots and slashes keeps extensions and parent folders out of the file path. The last
// case is an accented letter as two UTF-8 bytes, both above 127.
TEST(PresetNames, FollowTheRule) {
    struct Case {
        const char* name;
        int ok;
    } cases[] = {
        {"a", 1},
        {"Deep blue-2_x", 1},
        {"abcdefghijklmnopqrstuvwx", 1},   // 24
        {"abcdefghijklmnopqrstuvwxy", 0},  // 25
        {"", 0},
        {" lead", 0},
        {"trail ", 0},
        {" ", 0},
        {"a.b", 0},
        {"a/b", 0},
        {"a\\b", 0},
        {"..", 0},
        {"tab\there", 0},
        {"caf\xc3\xa9", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KorPresets_NameOk(c.name), c.ok) << c.name;
    EXPECT_EQ(KorPresets_NameOk(nullptr), 0);
}

TEST_F(Presets, UntouchedSettingsSaveTheHeaderAlone) {
    ASSERT_TRUE(KorPresets_Save("plain", KorSandbox_OnPage));
    EXPECT_EQ(File("plain"), "; Korvellan preset\n");
    EXPECT_EQ(KorPresets_Exists("plain"), 1);

    // Loading it puts the page's settings back to their defaults, and no other.
    std::vector<std::string> before = Values();
    ChangeAll();
    ASSERT_EQ(KorPresets_Load("plain", KorSandbox_OnPage), 1);
    std::vector<std::string> after = Values();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(after[k], before[k]) << KorSet_At(k)->pszName;
    EXPECT_EQ(after[6], "1024");  // display.width: another page
    EXPECT_EQ(after[7], "7");     // sandbox.hidden: no label
}

TEST_F(Presets, ChangedValuesSaveAndComeBack) {
    ChangeAll();
    ASSERT_TRUE(KorPresets_Save("Canyon run", KorSandbox_OnPage));
    // The lines come in registration order, and the two settings outside the filter are absent
    // although they were changed as well.
    EXPECT_EQ(File("Canyon run"),
              "; Korvellan preset\n"
              "sandbox.fish = off\n"
              "sandbox.map_size = 120\n"
              "sandbox.terrain = canyon\n"
              "environment.visibility = 1.5\n"
              "sandbox.land = Tx_d_\n"
              "sandbox.note = two words\n");
    std::vector<std::string> saved = Values();

    ASSERT_TRUE(KorPresets_Save("plain", nullptr));  // null filter: every changed setting
    EXPECT_NE(File("plain").find("display.width = 1024\n"), std::string::npos);
    EXPECT_NE(File("plain").find("sandbox.hidden = 7\n"), std::string::npos);

    // Registering anew puts all values back to their defaults, so what is compared below can only
    // have come from the file.
    KorSettings_Reset();
    KorSettings_Register(kDefs, sizeof kDefs / sizeof kDefs[0]);
    ASSERT_EQ(KorPresets_Load("Canyon run", KorSandbox_OnPage), 1);
    std::vector<std::string> loaded = Values();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(loaded[k], saved[k]) << KorSet_At(k)->pszName;
    // The width was 1024 at the save, but the filter kept it out of the file, so it stays at the
    // default it got from the new registration.
    EXPECT_EQ(loaded[6], "800");

    // A second save over the first replaces it whole.
    KorSet_SetStr("sandbox.map_size", "65");
    ASSERT_TRUE(KorPresets_Save("Canyon run", KorSandbox_OnPage));
    EXPECT_EQ(File("Canyon run").find("map_size"), std::string::npos);
}

TEST_F(Presets, LinesParseWithOrWithoutBlanks) {
    // The three forms are no blanks at all, blanks and tabs around every part with a CRLF end, and
    // a last line without a line end.
    for (const char* line : {"sandbox.map_size=120\n", " \t sandbox.map_size \t = \t 120 \t\r\n",
                             "sandbox.map_size = 120"}) {
        ASSERT_TRUE(Write("p", std::string("; Korvellan preset\r\n") + line));
        // 30 is neither the default 65 nor the 120 in the file, so a skipped line would show.
        KorSet_SetStr("sandbox.map_size", "30");
        ASSERT_EQ(KorPresets_Load("p", KorSandbox_OnPage), 1);
        EXPECT_EQ(KorSet_Int("sandbox.map_size"), 120) << line;
    }
}

TEST_F(Presets, UnusableLinesAreSkippedAndTheRestRead) {
    ASSERT_TRUE(Write("p",
                      "; Korvellan preset\n"
                      "; sandbox.fish = off\n"     // a comment
                      "sandbox.terrain canyon\n"   // no '='
                      "display.width = 1024\n"     // not on the page
                      "sandbox.hidden = 9\n"       // no label
                      "no.such_setting = 5\n"
                      " = 5\n"
                      "sandbox.map_size = huge\n"  // refused: stays at its default
                      "sandbox.note = a = b\n"     // the first '=' splits
                      + std::string(300, 'x') + "\n"  // longer than one read
                      "sandbox.land = Tx_e_\n"));
    // 640 differs from both the default 800 and the 1024 in the file, so it shows that the load
    // neither reset nor read a setting outside the filter.
    KorSet_SetStr("display.width", "640");
    KorSet_SetStr("sandbox.map_size", "30");
    ASSERT_EQ(KorPresets_Load("p", KorSandbox_OnPage), 1);
    EXPECT_EQ(KorSet_Int("sandbox.fish"), 1);
    EXPECT_STREQ(KorSet_Str("sandbox.terrain"), "ridge");
    EXPECT_EQ(KorSet_Int("display.width"), 640);
    EXPECT_EQ(KorSet_Int("sandbox.hidden"), 3);
    // The map size was 30 before the load. It is 65 now because the reset to defaults had already
    // happened when "huge" was refused.
    EXPECT_EQ(KorSet_Int("sandbox.map_size"), 65);
    EXPECT_STREQ(KorSet_Str("sandbox.note"), "a = b");
    // This is the file's last line, so reading went on after each bad line, the over-long one
    // included.
    EXPECT_STREQ(KorSet_Str("sandbox.land"), "Tx_e_");
}

TEST_F(Presets, MissingFilesAndBadNamesChangeNothing) {
    KorSet_SetStr("sandbox.map_size", "120");
    EXPECT_EQ(KorPresets_Load("absent", KorSandbox_OnPage), 0);
    // A load that finds no file leaves the settings alone, so the reset to defaults must not come
    // before the file is found.
    EXPECT_EQ(KorSet_Int("sandbox.map_size"), 120);
    EXPECT_EQ(KorPresets_Exists("absent"), 0);
    EXPECT_EQ(KorPresets_Delete("absent"), 0);

    // A name that could reach outside the folder is refused before any file is touched.
    ASSERT_TRUE(dir.WriteFile("user/outside.txt", "; Korvellan preset\nsandbox.map_size = 30\n"));
    // "../outside" would resolve from the presets folder to the file written above. Its 30 would
    // show up in the map size if it were loaded, and a delete would remove it.
    const char* const bads[] = {"../outside", "", " x", "a.b", nullptr};
    for (const char* bad : bads) {
        EXPECT_EQ(KorPresets_Load(bad, KorSandbox_OnPage), 0);
        EXPECT_EQ(KorPresets_Exists(bad), 0);
        EXPECT_EQ(KorPresets_Save(bad, KorSandbox_OnPage), 0);
        EXPECT_EQ(KorPresets_Delete(bad), 0);
    }
    EXPECT_EQ(KorSet_Int("sandbox.map_size"), 120);
    EXPECT_TRUE(dir.Exists("user/outside.txt"));
}

TEST_F(Presets, FailedWriteKeepsTheOldPreset) {
    ASSERT_TRUE(Write("keep", "; Korvellan preset\nsandbox.map_size = 99\n"));
    // The safe file's temporary cannot be made where a folder stands in its place.
    ASSERT_TRUE(dir.MakeDir("user/presets/keep.txt.tmp"));
    // The setting now differs from the 99 in the file, so a save that got through would change the
    // text.
    KorSet_SetStr("sandbox.map_size", "120");
    EXPECT_EQ(KorPresets_Save("keep", KorSandbox_OnPage), 0);
    EXPECT_EQ(File("keep"), "; Korvellan preset\nsandbox.map_size = 99\n");
}

TEST_F(Presets, ListGivesValidNamesOnceSorted) {
    // Four names remain: the one with 24 letters, one spelling of alpha, beta and x. The others
    // have a dot, no name, 25 letters, a blank at the start or another extension.
    for (const char* file : {"beta.txt", "Alpha.txt", "alpha.txt", "bad.name.txt", ".txt", "x.txt",
                             "abcdefghijklmnopqrstuvwx.txt", "abcdefghijklmnopqrstuvwxy.txt", " pad.txt",
                             "notes.ini"})
        ASSERT_TRUE(dir.WriteFile(std::string("user/presets/") + file, "; Korvellan preset\n"));
    char slots[8][KOR_PRESET_NAME];
    int n = KorPresets_List(slots, 8);
    std::vector<std::string> names(slots, slots + n);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "abcdefghijklmnopqrstuvwx");
    // Which spelling is listed is left open. Where the file system ignores letter case, both
    // writes went to one file anyway.
    EXPECT_TRUE(names[1] == "Alpha" || names[1] == "alpha") << names[1];
    EXPECT_EQ(names[2], "beta");
    EXPECT_EQ(names[3], "x");

    // The result is the number of slots filled, not the number of presets found: four exist, but
    // two slots give 2.
    EXPECT_EQ(KorPresets_List(slots, 2), 2);
    EXPECT_EQ(KorPresets_List(slots, 0), 0);
    EXPECT_EQ(KorPresets_List(nullptr, 8), 0);

    EXPECT_EQ(KorPresets_Delete("beta"), 1);
    EXPECT_EQ(KorPresets_Exists("beta"), 0);
    EXPECT_EQ(KorPresets_List(slots, 8), 3);
}

TEST_F(Presets, EmptyOrNewFolderListsNothing) {
    char slots[4][KOR_PRESET_NAME];
    EXPECT_EQ(KorPresets_List(slots, 4), 0);
    EXPECT_TRUE(dir.Exists("user/presets"));  // made when missing
}

TEST_F(Presets, NamesFollowOneCaseRuleForListExistsSaveAndDelete) {
    KorSet_SetStr("sandbox.map_size", "120");
    ASSERT_NE(KorPresets_Save("Deep Reef", nullptr), 0);
    EXPECT_EQ(KorPresets_Exists("deep reef"), 1);
    EXPECT_EQ(KorPresets_Exists("DEEP REEF"), 1);
    // Saving under another letter case replaces the preset: one file, one name.
    KorSet_SetStr("sandbox.map_size", "90");
    ASSERT_NE(KorPresets_Save("DEEP reef", nullptr), 0);
    char slots[8][KOR_PRESET_NAME];
    ASSERT_EQ(KorPresets_List(slots, 8), 1);
    // 65 is neither of the two saved sizes, so the 90 read below comes from the file, and from the
    // second save.
    KorSet_SetInt("sandbox.map_size", 65);
    ASSERT_EQ(KorPresets_Load("deep REEF", nullptr), 1);
    EXPECT_EQ(KorSet_Int("sandbox.map_size"), 90);
    EXPECT_EQ(KorPresets_Delete("Deep reef"), 1);
    EXPECT_EQ(KorPresets_List(slots, 8), 0);
    EXPECT_EQ(KorPresets_Exists("Deep Reef"), 0);
    // Two files that differ only in letter case are one preset: what the list shows
    // is what loads, and deleting it leaves no other spelling behind.
    ASSERT_TRUE(Write("reef", "; Korvellan preset\nsandbox.map_size = 100\n"));
    ASSERT_TRUE(Write("REEF", "; Korvellan preset\nsandbox.map_size = 120\n"));
    ASSERT_EQ(KorPresets_List(slots, 8), 1);
    ASSERT_EQ(KorPresets_Load(slots[0], nullptr), 1);
    // Either file may be the listed one, so the size is 100 or 120. What counts is that every
    // spelling loads the same one, even "Reef", which neither file was written with.
    const int listed = KorSet_Int("sandbox.map_size");
    for (const char* spelling : {"reef", "REEF", "Reef"}) {
        KorSet_SetInt("sandbox.map_size", 65);
        ASSERT_EQ(KorPresets_Load(spelling, nullptr), 1);
        EXPECT_EQ(KorSet_Int("sandbox.map_size"), listed) << spelling;
    }
    EXPECT_EQ(KorPresets_Delete("Reef"), 1);
    EXPECT_EQ(KorPresets_List(slots, 8), 0);
    EXPECT_EQ(KorPresets_Exists("reef"), 0);
}

TEST_F(Presets, LineLongerThanOneReadIsSkippedWhole) {
    // The tail of an over-long line must not be read as a line of its own.
    // Each first read ends exactly where a whole "key = value" would begin.
    ASSERT_TRUE(Write("Long", "; Korvellan preset\nsandbox.note = " + std::string(223 - 15, 'x') +
                                  "sandbox.map_size = 140\nsandbox.land = Tx_d_\n"));
    ASSERT_TRUE(Write("Longer", "; Korvellan preset\n; " + std::string(221, 'x') +
                                    "sandbox.map_size = 140\nsandbox.land = Tx_d_\n"));
    for (const char* name : {"Long", "Longer"}) {
        KorSet_SetInt("sandbox.map_size", 65);
        ASSERT_EQ(KorPresets_Load(name, nullptr), 1);
        // 140 here would mean the tail was taken as a line. The land value below shows that
        // reading resumes after the next line end.
        EXPECT_EQ(KorSet_Int("sandbox.map_size"), 65) << name;
        EXPECT_STREQ(KorSet_Str("sandbox.land"), "Tx_d_") << name;
    }
}
