// Mods: order and priority, the overlay lookup, what is never indexed, the files
// "load_order.txt" and "mod.txt", the walk's limits and the mod list in the log.
#include "runtime_fixture.h"

#include <filesystem>
#include <vector>

namespace {

class KorModsTest : public RuntimeTest {
protected:
    // The text matters in few tests, so it defaults to "x"; most cases depend on the path alone.
    bool ModFile(const std::string& mod, const std::string& rel, const std::string& text = "x") {
        return dir.WriteFile("user/mods/" + mod + "/" + rel, text);
    }
    // Index 0 is the mod with the highest priority, so the list reads from top to bottom.
    std::vector<std::string> Enabled() const {
        std::vector<std::string> names;
        for (int i = 0; i < KorMods_Count(); ++i)
            names.push_back(KorMods_Folder(i)->folder);
        return names;
    }
    // Null, meaning that no mod has the file, becomes "" so that a failed comparison can print it.
    std::string Lookup(const std::string& path) const {
        const char* found = KorMods_Lookup(path.c_str());
        return found ? found : "";
    }
    // The file lies beside the game and user folders, so it cannot become part of a mod. It must
    // be closed before it is read back, or buffered text could be absent.
    std::string Log() {
        std::string path = dir.Join("mods.log");
        FILE* f = kor_fopen(path.c_str(), "wb");  // the bytes as written, on every build
        EXPECT_NE(f, nullptr);
        KorMods_Log(f);
        fclose(f);
        return dir.ReadFile("mods.log");
    }
};

// A missing load_order.txt and an empty one differ: without the file the acceptable folders are
// enabled in name order, while an empty file enables none. Hence the flag beside the text.
struct OrderCase {
    const char* name;
    bool hasLoadOrder;
    std::string loadOrder;
    std::vector<std::string> enabled;
    friend std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.name; }
};

// The longest folder name accepted; the folder of 64 letters T made below is one past the limit.
const std::string kL63(63, 'L');

class KorModsOrderTest : public KorModsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KorModsOrderTest, enables_in_order) {
    const OrderCase& c = GetParam();
    // The folder with a leading dot and the one of 64 characters are on disk in every case but in
    // no expected list, even when load_order.txt names them.
    const std::vector<std::string> mods = {"beta", "Alpha", "_under", "9lives", kL63, std::string(64, 'T'), ".hidden"};
    for (const std::string& mod : mods)
        ASSERT_TRUE(ModFile(mod, "readme.txt"));
    ASSERT_TRUE(dir.WriteFile("user/mods/stray.txt", "not a folder"));
    if (c.hasLoadOrder) {
        ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", c.loadOrder));
    }
    EXPECT_EQ(KorMods_Init(), static_cast<int>(c.enabled.size()));
    EXPECT_EQ(Enabled(), c.enabled);
}

// Sorting ignores case, so "beta" comes before the capital L's, and the underscore sorts after the
// letters. A name from the list keeps the spelling used there: "ALPHA" for the folder Alpha. The
// length limit leaves out the line end: 251 spaces and "beta" make 255 and are read, while 260 and
// "beta" make 264 and are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorModsOrderTest,
    ::testing::Values(
        OrderCase{"folders_sorted_digits_letters_underscore", false, "", {"9lives", "Alpha", "beta", kL63, "_under"}},
        OrderCase{"load_order_wins", true, "beta\nAlpha\n", {"beta", "Alpha"}},
        OrderCase{"comments_blanks_and_trimming", true, "  # old\n\n \tbeta \t\r\n#Alpha\n", {"beta"}},
        OrderCase{"refused_names", true, "missing\nbeta/x\nbe:ta\n.hidden\n..\nstray.txt\n" + std::string(64, 'T') + "\n",
                  {}},
        OrderCase{"same_folder_once_ignoring_case", true, "ALPHA\nalpha\nAlpha\n", {"ALPHA"}},
        OrderCase{"empty_load_order_enables_nothing", true, "", {}},
        OrderCase{"longest_name_accepted", true, kL63 + "\n", {kL63}},
        // A line past 255 characters is skipped whole: its tail is no line of its own.
        OrderCase{"over_long_line_skipped_whole", true, std::string(260, ' ') + "beta\nAlpha\n", {"Alpha"}},
        OrderCase{"line_of_255_characters_read", true, std::string(251, ' ') + "beta\r\n", {"beta"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(KorModsTest, first_mod_wins_a_key_the_other_is_still_found) {
    // Without a load order, alpha ranks above beta by name. Both hold textures/a.bmp under
    // different spellings, which count as one key.
    ASSERT_TRUE(ModFile("alpha", "Textures/A.bmp", "alpha"));
    ASSERT_TRUE(ModFile("beta", "textures/a.BMP", "beta"));
    ASSERT_TRUE(ModFile("beta", "textures/b.bmp", "beta"));
    // The game's own copy is what makes alpha's file count as "replaces"; b.bmp has none and is
    // logged as "adds".
    ASSERT_TRUE(dir.WriteFile("game/textures/a.bmp", "game"));
    ASSERT_EQ(KorMods_Init(), 2);

    // Keys ignore letter case and the kind of separator.
    EXPECT_EQ(Lookup(Game("TEXTURES/A.BMP")), User("mods/alpha/Textures/A.bmp"));
    EXPECT_EQ(Lookup(game + "/textures/a.bmp"), User("mods/alpha/Textures/A.bmp"));
    EXPECT_EQ(Lookup(Game("textures/b.bmp")), User("mods/beta/textures/b.bmp"));
    EXPECT_EQ(Lookup(Game("textures/c.bmp")), "");
    const char* all[4];
    // Takes a name relative to the game folder, unlike KorMods_Lookup, and fills the array from
    // the top mod down, including copies that lose the lookup.
    ASSERT_EQ(KorMods_FindAll("Textures\\a.bmp", all, 4), 2);
    EXPECT_EQ(std::string(all[0]), User("mods/alpha/Textures/A.bmp"));
    EXPECT_EQ(std::string(all[1]), User("mods/beta/textures/a.BMP"));
    // The result is the number stored, bounded by the array size: two copies exist, but 1 comes
    // back.
    EXPECT_EQ(KorMods_FindAll("textures/a.bmp", all, 1), 1);
    EXPECT_EQ(KorMods_Folder(0)->nFiles, 1);
    EXPECT_EQ(KorMods_Folder(0)->nReplaced, 1);
    // Its a.BMP is hidden by alpha's copy and is left out of both counts.
    EXPECT_EQ(KorMods_Folder(1)->nFiles, 1);  // only b.bmp takes effect
    EXPECT_EQ(KorMods_Folder(1)->nReplaced, 0);
    EXPECT_EQ(Log(),
              "MODS: 2 enabled, top first\n"
              "  1. alpha (folder alpha): 1 files, 1 replace game files\n"
              "     replaces textures/a.bmp\n"
              "  2. beta (folder beta): 1 files, 0 replace game files\n"
              "     adds     textures/b.bmp\n");
}

TEST_F(KorModsTest, names_outside_the_game_folder_are_never_overlaid) {
    ASSERT_TRUE(ModFile("m", "secret.txt"));
    ASSERT_TRUE(ModFile("m", "sub/x.txt"));
    ASSERT_EQ(KorMods_Init(), 1);
    EXPECT_NE(Lookup(Game("secret.txt")), "");
    // The ".." is folded before the lookup, and the name still ends inside the game folder.
    // KorDir_Set, by contrast, keeps such names as written.
    EXPECT_NE(Lookup(Game("sub/../secret.txt")), "");
    EXPECT_EQ(Lookup(Game("../secret.txt")), "");
    EXPECT_EQ(Lookup(Game("../game2/secret.txt")), "");
    // The game folder must be followed by a separator to match, not merely be the start of the
    // text.
    EXPECT_EQ(Lookup(game + "2\\secret.txt"), "");  // a folder whose name merely begins alike
    EXPECT_EQ(Lookup(User("secret.txt")), "");
    // A path that already leads into a mod is not looked up a second time.
    EXPECT_EQ(Lookup(User("mods/m/secret.txt")), "");
    EXPECT_EQ(Lookup("secret.txt"), "");  // relative names are resolved by the caller first
    EXPECT_EQ(Lookup(game), "");
    const char* all[2];
    // The first and fourth names climb out of the game folder: "sub/../.." goes down one level and
    // up two. The second is rooted and the third is empty.
    for (const char* name : {"../secret.txt", "\\secret.txt", "", "sub/../../secret.txt", "save_game/x.sav"})
        EXPECT_EQ(KorMods_FindAll(name, all, 2), 0) << name;
    EXPECT_EQ(KorMods_FindAll("sub/./x.txt", all, 2), 1);
}

TEST_F(KorModsTest, game_folder_dot_takes_relative_names_only) {
    ASSERT_TRUE(ModFile("m", "a.txt"));
    // This replaces the fixture's game folder and must precede KorMods_Init. With "." as the
    // folder, a relative name already lies inside it, so the lookup accepts what the test above
    // refuses, while a rooted name no longer matches.
    ASSERT_EQ(KorPath_InitWith(".", user.c_str()), 1);
    ASSERT_EQ(KorMods_Init(), 1);
    EXPECT_EQ(Lookup("A.TXT"), User("mods/m/a.txt"));
    EXPECT_EQ(Lookup(".\\a.txt"), User("mods/m/a.txt"));
    EXPECT_EQ(Lookup("..\\a.txt"), "");
    EXPECT_EQ(Lookup("\\a.txt"), "");
}

TEST_F(KorModsTest, player_and_program_files_are_never_indexed) {
    // These nine names give the "9 files ignored" at the end of the log. Capitals do not get round
    // the rule, as Save_Game, LOAD_ORDER.TXT and run.EXE show.
    for (const char* rel : {"Save_Game/x.sav", "settings.ini", "tools/x.dll", "logs/a.txt", "menu.txt",
                            "data/old.tmp", "LOAD_ORDER.TXT", "run.EXE", "mods/x.txt"})
        ASSERT_TRUE(ModFile("m", rel));
    // The reserved names settings.ini, menu.txt and mod.txt are held back at the top of a mod but
    // indexed in a subfolder, which gives the three files expected. The top mod.txt describes the
    // mod, so it is neither indexed nor counted as ignored.
    for (const char* rel : {"sub/settings.ini", "sub/menu.txt", "sub/mod.txt", "mod.txt"})
        ASSERT_TRUE(ModFile("m", rel));
    // Names with a leading dot are passed over silently: they are absent from the ignored count
    // too.
    ASSERT_TRUE(ModFile("m", ".git/config"));
    ASSERT_TRUE(ModFile("m", ".hidden.txt"));
    ASSERT_EQ(KorMods_Init(), 1);
    EXPECT_EQ(KorMods_Folder(0)->nFiles, 3);
    EXPECT_EQ(Lookup(Game("settings.ini")), "");
    EXPECT_NE(Lookup(Game("sub/settings.ini")), "");
    EXPECT_EQ(Lookup(Game("mod.txt")), "");
    EXPECT_EQ(Log(),
              "MODS: 1 enabled, top first\n"
              "  1. m (folder m): 3 files, 0 replace game files\n"
              "     adds     sub/menu.txt\n"
              "     adds     sub/mod.txt\n"
              "     adds     sub/settings.ini\n"
              "  9 files ignored: mods cannot replace saves, settings, the menu layout or program files\n");
}

// The display name is the folder's name when mod.txt gives none or an empty one.
struct InfoCase {
    const char* name;
    std::string modTxt;
    std::string display;
    std::string version;
    std::string author;
    friend std::ostream& operator<<(std::ostream& os, const InfoCase& c) { return os << c.name; }
};

class KorModsInfoTest : public KorModsTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(KorModsInfoTest, reads_mod_txt) {
    const InfoCase& c = GetParam();
    ASSERT_TRUE(ModFile("folder", "mod.txt", c.modTxt));
    ASSERT_EQ(KorMods_Init(), 1);
    // Starts as null so that the call has to set it. A mod without a version yields "", which the
    // string built below depends on.
    const char* version = nullptr;
    EXPECT_EQ(std::string(KorMods_Name(0, &version)), c.display);
    EXPECT_EQ(std::string(version), c.version);
    EXPECT_EQ(std::string(KorMods_Folder(0)->author), c.author);
}

// Keys ignore case and the blanks around them, and a later line overrides an earlier one:
// "version=1" followed by "version=" leaves it empty. The value starts after the first "=". Names
// keep 95 characters and versions 31. A last line without a line end is read as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorModsInfoTest,
    ::testing::Values(
        InfoCase{"trimmed", "Name =  My Mod  \r\nVERSION\t= 2.1\t\nauthor= Reef Works \n", "My Mod", "2.1", "Reef Works"},
        InfoCase{"empty_name_keeps_folder", "name=\nversion=1\nversion=\n", "folder", "", ""},
        InfoCase{"comments_and_other_lines_ignored", "#name=X\nname\ncolour=red\n name = Y\n", "Y", "", ""},
        InfoCase{"value_keeps_later_equals", "name=a=b\n", "a=b", "", ""},
        InfoCase{"values_cut_to_their_fields", "name=" + std::string(120, 'n') + "\nversion=" + std::string(40, 'v'),
                 std::string(95, 'n'), std::string(31, 'v'), ""},
        // The tail of an over-long line is never read as a line of its own.
        InfoCase{"over_long_line_skipped_whole", "about=" + std::string(300, 'a') + "name=Tail\n", "folder", "", ""}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

TEST_F(KorModsTest, log_names_version_and_author) {
    ASSERT_TRUE(ModFile("reef", "mod.txt", "name=Reef Pack\nversion=1.2\nauthor=Deep\n"));
    ASSERT_TRUE(ModFile("reef", "data/a.txt"));
    ASSERT_TRUE(ModFile("plain", "mod.txt", "name=Plain\nversion=\n"));
    // By name, plain would come first; the list turns the order round. In the log below, plain's
    // empty version and missing author leave no trace in the brackets, and neither mod.txt is
    // counted as a file.
    ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", "reef\nplain\n"));
    ASSERT_EQ(KorMods_Init(), 2);
    EXPECT_EQ(Log(),
              "MODS: 2 enabled, top first\n"
              "  1. Reef Pack (folder reef, version 1.2, by Deep): 1 files, 0 replace game files\n"
              "     adds     data/a.txt\n"
              "  2. Plain (folder plain): 0 files, 0 replace game files\n");
    const char* version = nullptr;
    // Goes the other way from a lookup: from the full path of a mod's file to the mod's display
    // name. A path in the game folder gives null, and the version pointer may be null.
    EXPECT_STREQ(KorMods_ModOf(User("mods/reef/data/a.txt").c_str(), &version), "Reef Pack");
    EXPECT_STREQ(version, "1.2");
    EXPECT_EQ(KorMods_ModOf(Game("data/a.txt").c_str(), nullptr), nullptr);
    // With two mods the valid indexes are 0 and 1; one past the end and a negative index both give
    // null.
    EXPECT_EQ(KorMods_Name(2, nullptr), nullptr);
    EXPECT_EQ(KorMods_Folder(-1), nullptr);
}

TEST_F(KorModsTest, without_mods_folder_nothing_is_enabled) {
    EXPECT_EQ(KorMods_Init(), 0);
    EXPECT_EQ(KorMods_Count(), 0);
    EXPECT_EQ(Log(), "MODS: none\n");
    EXPECT_EQ(Lookup(Game("a.txt")), "");
    // A null file must be accepted; the check is simply that the call returns.
    KorMods_Log(nullptr);
}

TEST_F(KorModsTest, init_again_starts_from_nothing) {
    ASSERT_TRUE(ModFile("m", "a.txt"));
    ASSERT_EQ(KorMods_Init(), 1);
    // The list names a folder that does not exist, so the second run enables nothing. The lookup
    // below then shows that the first run's index is gone as well, not just its count.
    ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", "none\n"));
    EXPECT_EQ(KorMods_Init(), 0);
    EXPECT_EQ(Lookup(Game("a.txt")), "");
    KorMods_Free();
    EXPECT_EQ(KorMods_Count(), 0);
}

TEST_F(KorModsTest, eight_folder_levels_are_read_nine_are_not) {
    // The eight folders are counted from the mod's own folder. The ninth is left out without
    // spoiling the rest of the mod.
    ASSERT_TRUE(ModFile("m", "1/2/3/4/5/6/7/8/deep.txt"));
    ASSERT_TRUE(ModFile("m", "1/2/3/4/5/6/7/8/9/deeper.txt"));
    ASSERT_EQ(KorMods_Init(), 1);
    EXPECT_NE(Lookup(Game("1/2/3/4/5/6/7/8/deep.txt")), "");
    EXPECT_EQ(Lookup(Game("1/2/3/4/5/6/7/8/9/deeper.txt")), "");
}

TEST_F(KorModsTest, links_to_folders_are_not_followed) {
    ASSERT_TRUE(ModFile("m", "own.txt"));
    ASSERT_TRUE(dir.WriteFile("elsewhere/far.txt", "far"));
    std::error_code ec;
    // Making links can need special rights, so the error code form is used: a refusal skips the
    // test instead of failing it. The second link is tried only if the first worked, so the error
    // reported belongs to the last attempt.
    std::filesystem::create_directory_symlink(dir.Join("elsewhere"), dir.Join("user/mods/m/linked"), ec);
    if (!ec)
        std::filesystem::create_directory_symlink(dir.Join("elsewhere"), dir.Join("user/mods/linkmod"), ec);
    if (ec)
        GTEST_SKIP() << "folder links cannot be made here: " << ec.message();
    ASSERT_EQ(KorMods_Init(), 1);
    // A linked folder is refused in both places: as a mod in the mods folder and as a subfolder
    // inside a mod.
    EXPECT_EQ(Enabled(), std::vector<std::string>{"m"});
    EXPECT_NE(Lookup(Game("own.txt")), "");
    EXPECT_EQ(Lookup(Game("linked/far.txt")), "");
    ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", "linkmod\nm\n"));
    // Naming the link in the load order does not enable it either; the 1 is m alone.
    EXPECT_EQ(KorMods_Init(), 1);
}

}  // namespace
