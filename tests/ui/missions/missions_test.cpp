// Custom missions: the mods' missions merged into the game's list and logged, the
// screen that lists them, and the chosen one started and decided by its objectives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/services/app_services.h"
#include "colony/services/kor_pages.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"
#include "ui/missions/kor_missions.h"
#include "ui/options/kor_options.h"
#include "ui/textfit/textfit_font.h"

namespace {

// The draw hook is a plain function pointer and cannot reach the fixture, so the recorded texts
// live at file level and are cleared before each use.
std::vector<std::string> s_drawn;

HRESULT RecordText(CD3DFont*, float, float, uint32_t, const char* text, uint32_t) {
    s_drawn.push_back(text);
    return 0;
}

// Runs the missions code on a temporary game and user folder. A test writes its mods, merges them,
// installs the screen on two hand-made menus and then clicks and draws items by name. Mods must be
// written before Merge, which is where they are read.
class CustomMissions : public ::testing::Test {
protected:
    // The folders must exist before the paths are set, and the demo messages go into the folders
    // just chosen. The mission list and the hide flag are globals, so they are put back to their
    // start values for each test.
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/missions"));
        ASSERT_TRUE(dir.MakeDir("user/mods"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorDir_Set(g_szGameDir);
        ASSERT_TRUE(Demo_WriteMessages(Folders()));
        g_MissionList = MissionList{};
        g_bKorHideModMenus = 0;
        KorAppServices services = {};
        // The other services stay null from the zero initialisation, so drawing text is the one
        // service this fixture supplies.
        services.DrawText = RecordText;
        KorAppServices_Install(&services);
        s_drawn.clear();
    }
    void TearDown() override {
        FreeMenus();
        MissionList_Free(&g_MissionList);
        KorMods_Free();
        KorAppServices_Reset();
    }
    DemoFolders Folders() const { return DemoFolders{dir.Join("game"), dir.Join("user")}; }
    // Writes a mod folder with a "missions.add.txt"; load_order.txt puts the mods in
    // the order written, the first on top.
    void Mod(const std::string& folder, const std::string& missions) {
        // The load order grows with each call and is rewritten whole: after "top" and "low" it
        // reads "top", "low", which gives the first mod written the higher priority.
        ASSERT_TRUE(dir.WriteFile("user/mods/" + folder + "/mod.txt", "name = " + folder + "\n"));
        ASSERT_TRUE(dir.WriteFile("user/mods/" + folder + "/missions.add.txt", missions));
        order += folder + "\n";
        ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", order));
    }
    // The game's missions, then the mods'.
    void Merge() {
        // The mods are freed first so that Init reads the folders as they are now. The game's list
        // must be loaded before the fragments, because a mod mission whose id is already in the
        // list is skipped.
        KorMods_Free();
        KorMods_Init();
        MissionList_Load(&g_MissionList, "missions.txt");
        KorMissions_LoadFragments();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const Mission* m = g_MissionList.pHead; m; m = m->pNext) ids.push_back(m->szId);
        return ids;
    }
    // "launch.log" with its line ends as LF: the Windows builds write CRLF.
    std::string Log() {
        std::string text = dir.ReadFile("user/logs/launch.log");
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
    // The game's tutorial and player menus, with the screen installed on them.
    void Install() {
        // Both menus must exist before the screen is installed. The tests call this after Merge,
        // so the mission list is already complete.
        CMenu* tutorial = NewMenu("_tutorial");
        CMenu_AddButton(tutorial, "ID_mission1", 0.1f, 0.1f, 0.1f, 0.1f);
        CMenu_AddButton(tutorial, "tutorial_frame", 0.0f, 0.0f, 1.0f, 1.0f);
        CMenu_AddButton(tutorial, "back2player", 0.0f, 0.0f, 0.1f, 0.1f);
        NewMenu("_player");
        ASSERT_EQ(KorMissions_Install(&head), 1);
    }
    // The memory comes zeroed from calloc and the constructor is called by hand, so FreeMenus has
    // to undo it in two steps, with CMenu_Destroy and then free.
    CMenu* NewMenu(const char* name) {
        CMenu* m = static_cast<CMenu*>(calloc(1, sizeof(CMenu)));
        CMenu_CMenu(m);
        CMenuItem_SetName(m, name);
        // Walking the links rather than the menus lets an empty list and a filled one take the
        // same path: the new menu is written to head or to the last pNext.
        CMenuItem** link = reinterpret_cast<CMenuItem**>(&head);
        while (*link) link = &(*link)->pNext;
        *link = m;
        return m;
    }
    // The next pointer is read before the menu is freed. This also frees the screen's own menu,
    // which the install linked into the same list, and leaves head null.
    void FreeMenus() {
        while (head) {
            CMenu* next = static_cast<CMenu*>(head->pNext);
            CMenu_Destroy(head);
            free(head);
            head = next;
        }
    }
    // An unknown menu gives an empty loop, so a missing menu and a missing button both return
    // null.
    CButton* Item(const char* menu, const char* name) {
        CMenu* m = KorOptions_FindMenu(&head, menu);
        for (CButton* b = m ? m->pButtons : nullptr; b; b = static_cast<CButton*>(b->pNext)) {
            if (std::string(b->szName) == name) return b;
        }
        return nullptr;
    }
    // The open button sits on the player menu and the screen's other items on "kor_custom". A
    // missing button fails the test and returns 0, a value no test expects from a click.
    int Click(const char* name) {
        CButton* b = Item(std::string(name) == "kor_cm_open" ? "_player" : "kor_custom", name);
        EXPECT_NE(b, nullptr) << name;
        return b ? KorMissions_Click(nullptr, b) : 0;
    }
    // Whether the screen shows the item this frame.
    bool Shown(const char* name) {
        // Drawing comes first because that is when the screen decides visibility: it writes a
        // negative nState for an item it hides. The item must exist, as the pointer is not
        // checked.
        CButton* b = Item("kor_custom", name);
        KorMissions_Draw(b, nullptr, 0.0f, 0.0f, 100.0f, 20.0f);
        return b->nState >= 0;
    }
    std::vector<std::string> Texts(const char* name, float height = 60.0f) {
        s_drawn.clear();
        CD3DFont font = KorTestFont(6.0f, 10.0f);
        KorMissions_Text(Item("kor_custom", name), &font, 0.0f, 0.0f, 400.0f, height);
        return s_drawn;
    }
    const char* Current() { return MissionList_GetCurrentId(&g_MissionList); }

    KorTestDir dir;
    std::string order;
    CMenu* head = nullptr;
};

// The first mission has a month past December and funds with a fraction. The second has a blank
// title and is locked until the first is finished.
const char kTwo[] =
    "[MISSION] ID_c1 [TITLE] Kelp Farm [TITLE_END] [FUNDS] 1234567.4 [START_DATE] 13 2035\n"
    "[MISSION] ID_c2 [TITLE]   [TITLE_END] [MISSION_TO_COMPLETE_BEFORE] ID_c1\n"
    "[END]\n";

}  // namespace

// Takes one mission the whole way: merged, logged, listed, chosen, started, then won in one run
// and lost in another.
TEST_F(CustomMissions, DemoModsMissionIsListedStartedAndDecided) {
    ASSERT_TRUE(Demo_WriteMissionMod(Folders()));
    // The demo writer makes the mod folder itself, so Mod() is not used and the load order has to
    // be written here before Merge.
    order = "deep_survey\n";
    ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", order));
    Merge();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"ID_mission1", "ID_mission2", "ID_deep_survey"}));
    ASSERT_EQ(KorMissions_Count(), 1);
    EXPECT_STREQ(KorMissions_Id(0), "ID_deep_survey");
    EXPECT_EQ(KorMissions_Id(1), nullptr);
    EXPECT_NE(Log().find("MISSIONS: 1 added by mods\n  ID_deep_survey (Deep Survey 1.2)\n"), std::string::npos);

    Install();
    EXPECT_EQ(Click("kor_cm_open"), -1) << "the player menu opens the screen through its enable target";
    EXPECT_STREQ(Current(), "ID_deep_survey");
    EXPECT_EQ(Texts("kor_cm_row0"), std::vector<std::string>{"Deep Survey"});
    const std::vector<std::string> desc = Texts("kor_cm_desc");
    ASSERT_FALSE(desc.empty());
    EXPECT_EQ(desc.back(), "Starts January 2031 with $4,000.  From the mod Deep Survey 1.2.");
    EXPECT_TRUE(Shown("kor_cm_go"));
    EXPECT_FALSE(Shown("kor_cm_up")) << "one page";
    // Opening the screen selects a mission but does not ask for a start. The request appears with
    // the go click and is cleared by the first take, so one click cannot start the mission twice.
    EXPECT_EQ(KorMissions_TakeStart(), 0);
    EXPECT_EQ(Click("kor_cm_go"), 1);
    EXPECT_EQ(KorMissions_TakeStart(), 1);
    EXPECT_EQ(KorMissions_TakeStart(), 0) << "taken once";

    // Started as the missions code starts any mission, and decided by its objectives.
    MissionList_StartCurrent(&g_MissionList);
    EXPECT_FLOAT_EQ(g_fMoney, 4000.0f);
    EXPECT_EQ(g_nMapSize, 41);
    EXPECT_EQ(Calendar_Month(g_fToday), 1);
    MissionList_CheckObjectives(&g_MissionList);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0) << "not enough funds yet";
    // The starting 4,000 was not enough. Raising the funds directly to 5,000 meets the objective
    // at the next check.
    g_fMoney = 5000.0f;
    MissionList_CheckObjectives(&g_MissionList);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 1) << "won";
    // The first run ended as won, so the loss needs a fresh start. Moving the date on by 90
    // without reaching the funds then gives -1.
    MissionList_StartCurrent(&g_MissionList);
    g_fToday += 90.0f;
    MissionList_CheckObjectives(&g_MissionList);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), -1) << "the survey ship came back first";
}

// None of the three entries may get in, and the game's own two missions must survive unchanged,
// title included.
TEST_F(CustomMissions, BrokenFileIsLoggedAndTheOtherMissionsStay) {
    // A game mission's id, an id that is no file name, and a last mission cut off
    // before its id (an empty id).
    Mod("broken", "[MISSION] ID_mission1 [TITLE] Stolen [TITLE_END]\n[MISSION] ../escape [FUNDS] 1\n[MISSION]");
    Merge();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"ID_mission1", "ID_mission2"}));
    // The stored title keeps the space that follows its tag. The leading space is dropped when the
    // screen draws a row, as with "Deep Survey" above.
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_mission1"), " First Light");
    EXPECT_EQ(KorMissions_Count(), 0);
    EXPECT_NE(Log().find("MISSIONS: 0 added by mods, 2 skipped (an id the list already has)\n"), std::string::npos)
        << Log();
    // The screen says so and offers nothing to start.
    Install();
    EXPECT_EQ(Click("kor_cm_open"), -1);
    EXPECT_STREQ(Current(), "");
    EXPECT_FALSE(Shown("kor_cm_go"));
    EXPECT_FALSE(Shown("kor_cm_row0"));
    EXPECT_EQ(Texts("kor_cm_desc").front(), "No mod adds a mission. A mod adds missions with a missions.add.txt");
}

// Without a mod there is no log line at all, unlike a mod whose missions were all skipped, which
// is logged with a count of 0.
TEST_F(CustomMissions, NoModNoLine) {
    Merge();
    EXPECT_EQ(KorMissions_Count(), 0);
    EXPECT_EQ(Log().find("MISSIONS"), std::string::npos);
}

// The list keeps the first mission read under an id, and mods are read from the top of the load
// order. The skip costs the lower mod that one mission, and its ID_low is still added.
TEST_F(CustomMissions, HigherPriorityModWinsAnId) {
    Mod("top", "[MISSION] ID_same [TITLE] From top [TITLE_END] [END]\n");
    Mod("low", "[MISSION] ID_same [TITLE] From low [TITLE_END] [MISSION] ID_low [END]\n");
    Merge();
    ASSERT_EQ(KorMissions_Count(), 2);
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_same"), " From top");
    EXPECT_STREQ(KorMissions_Id(1), "ID_low");
    EXPECT_NE(Log().find("MISSIONS: 2 added by mods, 1 skipped (an id the list already has)\n  ID_same (top)\n"
                         "  ID_low (low)\n"),
              std::string::npos);
}

TEST_F(CustomMissions, RowsTextsAndLockedMissions) {
    Mod("pack", kTwo);
    Merge();
    Install();
    Click("kor_cm_open");
    EXPECT_STREQ(Current(), "ID_c1") << "the first unlocked one";
    EXPECT_EQ(Texts("kor_cm_row1"), std::vector<std::string>{"ID_c2"}) << "a blank title lists the id";
    // Month 13 wraps round to 1, and 1234567.4 is shown as whole dollars with separators.
    EXPECT_EQ(Texts("kor_cm_desc").back(), "Starts January 2035 with $1,234,567.  From the mod pack.")
        << "month 13 reads January";
    // A locked mission can still be selected, so that its description can name what must be
    // finished first. The lock acts on the go button instead.
    EXPECT_EQ(Click("kor_cm_row1"), 1);
    EXPECT_STREQ(Current(), "ID_c2");
    EXPECT_FALSE(Shown("kor_cm_go")) << "locked";
    EXPECT_EQ(Texts("kor_cm_desc").back(), "Locked: finish Kelp Farm first.");
    // The click is reported as handled although the button is hidden, but no start may be
    // requested. The lock is thus checked on the click as well as when drawing.
    EXPECT_EQ(Click("kor_cm_go"), 1);
    EXPECT_EQ(KorMissions_TakeStart(), 0);
    EXPECT_EQ(Click("kor_cm_row5"), 1) << "a row past the list does nothing";
    EXPECT_STREQ(Current(), "ID_c2");
    // Back returns to the mission current before the screen opened (none here).
    Click("kor_cm_back");
    EXPECT_STREQ(Current(), "");
    EXPECT_EQ(KorOptions_FindMenu(&head, "_player")->nState, 1);
    EXPECT_EQ(KorOptions_FindMenu(&head, "kor_custom")->nState, 0);
    // Opened with the game's mission current, back brings it back.
    MissionList_Select(&g_MissionList, "ID_mission2");
    Click("kor_cm_open");
    Click("kor_cm_row0");
    Click("kor_cm_back");
    EXPECT_STREQ(Current(), "ID_mission2");
    // Hidden mod menus: no open button, no click.
    g_bKorHideModMenus = 1;
    CButton* open = Item("_player", "kor_cm_open");
    EXPECT_EQ(KorMissions_Draw(open, nullptr, 0.0f, 0.0f, 10.0f, 10.0f), 1);
    EXPECT_EQ(open->nState, -1);
    // The answer is 1 here where opening gave -1, and the selection stays as it was.
    EXPECT_EQ(Click("kor_cm_open"), 1);
    EXPECT_STREQ(Current(), "ID_mission2");
}

// Nine missions fill one page of eight and leave one over, so the second page starts with N9 in
// row 0 and has nothing in row 1. Paging stops at the last page and does not wrap.
TEST_F(CustomMissions, NineMissionsPageByEight) {
    std::string nine;
    for (int i = 1; i <= 9; ++i) nine += "[MISSION] ID_n" + std::to_string(i) + " [TITLE] N" + std::to_string(i) + " [TITLE_END]\n";
    Mod("nine", nine + "[END]\n");
    Merge();
    Install();
    Click("kor_cm_open");
    EXPECT_TRUE(Shown("kor_cm_up"));
    EXPECT_TRUE(Shown("kor_cm_down"));
    Click("kor_cm_down");
    EXPECT_EQ(Texts("kor_cm_row0"), std::vector<std::string>{"N9"});
    EXPECT_FALSE(Shown("kor_cm_row1"));
    Click("kor_cm_down");
    EXPECT_EQ(Texts("kor_cm_row0"), std::vector<std::string>{"N9"}) << "a second down does nothing";
    Click("kor_cm_up");
    EXPECT_EQ(Texts("kor_cm_row0"), std::vector<std::string>{"N1"});
}

// The 80 words need 7 lines, as 13 fit in the 66 letters of a line. A height of 40 holds four
// lines and the last is kept for the start line, so the description is cut after three.
TEST_F(CustomMissions, LongDescriptionEndsInDots) {
    std::string words;
    for (int i = 0; i < 80; ++i) words += "word ";
    Mod("long", "[MISSION] ID_long [DESC] " + words + "[DESC_END] [FUNDS] 999.6 [END]\n");
    Merge();
    Install();
    Click("kor_cm_open");
    const std::vector<std::string> lines = Texts("kor_cm_desc", 40.0f);
    ASSERT_EQ(lines.size(), 4u) << "three lines of description and the start line";
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), "...");
    // The dots have to fit inside the line, so words make way for them.
    EXPECT_LE(lines[2].size() * 6, 400u);
    // Without a start date the text falls back to January and year 0. Funds are rounded, not cut:
    // 999.6 becomes 1,000.
    EXPECT_EQ(lines[3], "Starts January 0 with $1,000.  From the mod long.");
}

// The page registry is global and this test has no fixture, so it is reset on both sides. The
// cases show that art depends on the row number as well as the suffix (row 17 has it, row 18 does
// not), and that a name outside the program's own items comes back unchanged.
TEST(OwnItemArt, BitmapsOfTheProgramsItems) {
    KorPages_Reset();
    KorMissions_Register();
    const struct {
        const char* name;
        const char* art;
    } kCases[] = {
        {"kor_cm_go", "start_mission"},      {"kor_cm_back", "back2player"},
        {"kor_cm_up", "ls_scroll_up"},       {"kor_cm_down", "ls_scroll_down"},
        {"kor_cm_row3", nullptr},            {"kor_cm_open", nullptr},
        {"kor_tab", "options_control"},      {"kor_open", "options_videomode"},
        {"kor_row0_minus", "options_distance_down"}, {"kor_row17_plus", "options_distance_up"},
        {"kor_row18_plus", nullptr},         {"kor_row2_box", nullptr},
        {"kor_note", nullptr},               {"colony_help", "colony_help"},
    };
    for (const auto& c : kCases) {
        const char* art = KorOptions_ArtName(c.name);
        // Null becomes a readable word first, because building a std::string from a null pointer
        // is undefined.
        EXPECT_EQ(art ? std::string(art) : std::string("(none)"), c.art ? std::string(c.art) : std::string("(none)"))
            << c.name;
    }
    EXPECT_EQ(KorOptions_ArtName(nullptr), nullptr);
    KorPages_Reset();
}

// Clicks through the main menu's handler instead of the screen's own. That route needs the page
// registered, or the click would not reach the missions screen.
TEST_F(CustomMissions, GoAtTheMainMenuStartsTheMission) {
    ASSERT_TRUE(Demo_WriteMissionMod(Folders()));
    ASSERT_TRUE(dir.WriteFile("user/mods/load_order.txt", "deep_survey\n"));
    Merge();
    KorPages_Reset();
    KorMissions_Register();
    Install();
    Click("kor_cm_open");
    BOOL left = TRUE;
    CButton* go = Item("kor_custom", "kor_cm_go");
    // The expected value comes from calling MainMenu_StartGame itself, so the test does not depend
    // on which number that returns.
    EXPECT_EQ(MainMenu_OnClick(KorOptions_FindMenu(&head, "kor_custom"), go, &left, &head),
              MainMenu_StartGame(nullptr, 0))
        << "the options screen hands the click to the screen, which asks for the start";
    // A request left standing here would start the mission again the next time someone asked.
    EXPECT_EQ(KorMissions_TakeStart(), 0) << "the main menu took the request";
    KorPages_Reset();
}
