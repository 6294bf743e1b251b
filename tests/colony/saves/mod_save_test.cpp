// The "mods" block of saved games: escaped words, the comparison's three texts, the
// LOAD line, and the load menu's refusal of a save made with other mods, once.
#include "colony/saves/save_world.h"

#include "colony/saves/kor_modsave.h"
#include "platform/runtime/kor_mods.h"
#include "ui/menu/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

std::string Escaped(const char* word) {
    char out[200];
    KorModSave_Escape(word, out, sizeof out);
    return out;
}

std::string Unescaped(const char* word) {
    char out[200];
    KorModSave_Unescape(word, out, sizeof out);
    return out;
}

TEST(ModSaveWords, escaping_keeps_every_name_one_word) {
    // A blank or tab would split a name in two when the save is read word by word. An empty name
    // is written as "-", so a real "-" has to be escaped, and "[" is escaped only at the start of
    // a word.
    EXPECT_EQ(Escaped("two words"), "two%20words");
    EXPECT_EQ(Escaped(""), "-");
    EXPECT_EQ(Escaped("-"), "%2D");
    EXPECT_EQ(Escaped("[x[y"), "%5Bx[y");
    EXPECT_EQ(Escaped("50%\t"), "50%25%09");
    EXPECT_EQ(Escaped("caf\xc3\xa9"), "caf\xc3\xa9");
    for (const char* word : {"two words", "", "-", "[x[y", "50%\t", "a-b"})
        EXPECT_EQ(Unescaped(Escaped(word).c_str()), word) << word;
    // An escape without two hex digits stays as it is: "zz" are no digits and "%4" ends too early.
    EXPECT_EQ(Unescaped("%zz%4"), "%zz%4");
}

class ModSave : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        KorModSave_Register();
        ASSERT_TRUE(MakeMap(21));
        g_szSaveName[0] = '\0';
    }
    void TearDown() override {
        // The warning outlives the fixture. A save that does not exist has no mods to compare, so
        // this call returns 1.
        ASSERT_EQ(KorModSave_ConfirmLoad("none.sav"), 1);  // clears the warning for the next test
        SaveWorld::TearDown();
    }
    // Enables exactly the mods given as folder, display name and version.
    void Mods(std::initializer_list<std::array<const char*, 3>> mods) {
        // The mods of an earlier call are freed and their folders deleted first, or they would be
        // enabled along with the new ones and the count would not match.
        KorMods_Free();
        std::filesystem::remove_all(dir.Join("user/mods"));
        for (const auto& m : mods)
            Mod(m[0], "mod.txt", std::string("name=") + m[1] + "\nversion=" + m[2] + "\n");
        ASSERT_EQ(EnableMods(), (int)mods.size());
    }
};

TEST_F(ModSave, block_lists_the_enabled_mods_and_comes_back_whole) {
    Mods({{"alpha", "Alpha Pack", "1"}, {"b mod", "Bee", ""}});
    ASSERT_EQ(SaveFile_Write(&app, "m.sav", 0), 1);
    const std::string text = Saved("m.sav");
    // The line after the block's head is the number of mods, then each mod has a line with its
    // escaped folder name and its version. The empty version of "b mod" becomes "-".
    EXPECT_NE(text.find("[EXT] mods 1\n2\n"), std::string::npos);
    EXPECT_NE(text.find("b%20mod -\n"), std::string::npos);
    char diff[200];
    EXPECT_EQ(KorModSave_Differs("m.sav", diff, sizeof diff), 0);  // the same mods: nothing differs
    EXPECT_STREQ(diff, "");
}

TEST_F(ModSave, other_mods_are_refused_once_then_loaded) {
    Mods({{"alpha", "Alpha Pack", "1"}, {"b mod", "Bee", ""}});
    ASSERT_EQ(SaveFile_Write(&app, "m.sav", 0), 1);
    // The folder differs from the saved one only in case and still counts as the same mod, so just
    // its version is reported. "b mod" is no longer there and is named by its folder.
    Mods({{"Alpha", "Alpha Pack", "2"}});
    char diff[200];
    ASSERT_EQ(KorModSave_Differs("m.sav", diff, sizeof diff), 1);
    EXPECT_STREQ(diff, "Saved with mods that are off now: b mod; and with Alpha Pack 1 (now 2).");

    // The first try is refused and remembers the save. The note shows only while g_szSaveName
    // holds that save's name without its extension.
    EXPECT_EQ(KorModSave_ConfirmLoad("m.sav"), 0);
    snprintf(g_szSaveName, sizeof g_szSaveName, "m");
    char note[200];
    KorModSave_Note(note, sizeof note);
    EXPECT_STREQ(note,
                 "Saved with mods that are off now: b mod; and with Alpha Pack 1 (now 2). Click Load again to load it "
                 "anyway.");
    // Another name in the field hides the warning but does not forget it, so the next try for
    // "m.sav" is let through. That try uses the warning up, and it stays empty when the name
    // returns.
    snprintf(g_szSaveName, sizeof g_szSaveName, "other");
    EXPECT_STREQ(KorModSave_Warning(), "");
    EXPECT_EQ(KorModSave_ConfirmLoad("m.sav"), 1);
    snprintf(g_szSaveName, sizeof g_szSaveName, "m");
    EXPECT_STREQ(KorModSave_Warning(), "");

    // SaveFile_Read does not refuse other mods itself: it loads the save and writes the difference
    // to the launch log.
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "m.sav", 0), 1);
    EXPECT_NE(LaunchLog().find("LOAD m: Saved with mods that are off now: b mod; and with Alpha Pack 1 (now 2).\n"),
              std::string::npos);
}

TEST_F(ModSave, each_comparison_text) {
    Mods({{"alpha", "Alpha Pack", "1"}});
    // These lists stand in for a save's block, each entry a folder and a version. "ALPHA" matches
    // the enabled "alpha", and the text shows its display name, while "gone" has only its folder
    // to show.
    const KorSavedMod off[] = {{"gone", "1"}}, other[] = {{"ALPHA", "0.9"}}, same[] = {{"alpha", "1"}};
    char text[200];
    EXPECT_EQ(KorModSave_Compare(off, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "Saved with mods that are off now: gone.");
    EXPECT_EQ(KorModSave_Compare(other, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "Saved with other mod versions: Alpha Pack 0.9 (now 1).");
    EXPECT_EQ(KorModSave_Compare(same, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(ModSave, a_later_save_moves_the_warning) {
    Mods({{"alpha", "Alpha Pack", "1"}});
    ASSERT_EQ(SaveFile_Write(&app, "x.sav", 0), 1);
    ASSERT_EQ(SaveFile_Write(&app, "y.sav", 0), 1);
    // With alpha gone, both saves differ from the enabled mods. Only one warned save is
    // remembered, so each change of file starts again with a refusal.
    Mods({{"beta", "Beta", "1"}});
    EXPECT_EQ(KorModSave_ConfirmLoad("x.sav"), 0);
    EXPECT_EQ(KorModSave_ConfirmLoad("y.sav"), 0);
    EXPECT_EQ(KorModSave_ConfirmLoad("x.sav"), 0);  // the warned save is y now
    EXPECT_EQ(KorModSave_ConfirmLoad("x.sav"), 1);
}

TEST_F(ModSave, no_block_loads_at_once_and_mission_files_compare_nothing) {
    // No mod is enabled here, so the save gets no block, and enabling alpha later gives nothing to
    // compare it with.
    ASSERT_EQ(SaveFile_Write(&app, "plain.sav", 0), 1);
    EXPECT_EQ(Saved("plain.sav").find("[EXT] mods"), std::string::npos);
    Mods({{"alpha", "Alpha Pack", "1"}});
    EXPECT_EQ(KorModSave_ConfirmLoad("plain.sav"), 1);
    ASSERT_EQ(SaveFile_Write(&app, "m.msf", 1), 1);
    EXPECT_NE(Saved("m.msf", 1).find("[EXT] mods 1\n1\nalpha 1\n"), std::string::npos);
    // The mission file does carry a block that names alpha, which is off now, yet reading it as a
    // mission leaves no LOAD line in the log.
    Mods({{"beta", "Beta", "1"}});
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "m.msf", 1), 1);
    EXPECT_EQ(LaunchLog().find("LOAD"), std::string::npos);
}

}  // namespace
