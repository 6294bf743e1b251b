// The in-game click chain: a table of buttons and game states, with what each click
// does to the requests, the tools, the money and the colony, and the clicks refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "colony/calendar/calendar.h"
#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "ui/actions/actions.h"
#include "ui/actions/game_fixture.h"

namespace {

using Setup = std::function<void(GameTest&, CMenu*)>;
using Check = std::function<void(GameTest&, CMenu*, int)>;

// One click: the menu and button are added, setup changes the game, the click is made and check
// looks at the result. The label becomes part of the test's name, so it may hold just letters,
// digits and underscores and must be unique. A null check stands for the expectations written out
// in the test body.
struct ClickCase {
    const char* label;
    const char* button;
    const char* menu;
    Setup setup;
    Check check;
    int rules;  // -1 either rule set, else only under that one
};

// For cases that need no more than the fixture's game. Setup is called without a test for null,
// and calling an empty std::function throws.
void Nothing(GameTest&, CMenu*) {}

// In the loan cases slots 0 to 2 hold running loans and slot 3 the offer that the buttons change
// and accept.
Loan& L(int j) { return g_pLoans[j]; }

// The object store with the vehicle types of a case, and empty again after it.
void VehicleTypes(const char* text) {
    TerrainObjects_Construct(&g_TerrainObjects);
    EXPECT_EQ(TerrainObjects_LoadTypesFromText(&g_TerrainObjects, text, strlen(text)), 1);
}
// The store is global and outlives the fixture, so each case that fills it has to empty it.
// Objects go before the types they were made from, and the array of lists is freed before the
// struct is reset, which would lose its pointer.
void NoVehicleTypes() {
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    TerrainObjects_FreeTypes(&g_TerrainObjects);
    free(g_TerrainObjects.apLists);
    g_TerrainObjects = TerrainObjects{};
}

const ClickCase kCases[] = {
    {"category_enables_its_build_buttons", "mc02", "build",
     [](GameTest& t, CMenu* m) {
         for (const char* n : {"t1", "t12", "t3", "tzz"}) t.AddButton(m, n);
     },
     [](GameTest&, CMenu* m, int) {
         // The clicked button was added first and so heads the list; the others follow in the
         // order they were added. t1 finds model b1, type index 0 of group 1, and is disabled
         // because mc02 shows group 2. t12 finds b12, index 1 of group 2, and is enabled with the
         // index as its value.
         CButton* b = (CButton*)m->pButtons->pNext;  // after the clicked one: t1, t12, t3, tzz
         EXPECT_EQ(b->nValue, 0);
         EXPECT_EQ(b->nState, KOR_BUTTON_DISABLED);
         b = (CButton*)b->pNext;
         EXPECT_EQ(b->nValue, 1);
         EXPECT_EQ(b->nState, KOR_BUTTON_IDLE);
         EXPECT_EQ(b->nOpenOrder, 1);
         b = (CButton*)b->pNext;
         EXPECT_EQ(b->nState, KOR_BUTTON_DISABLED);
         b = (CButton*)b->pNext;
         EXPECT_EQ(b->nState, KOR_BUTTON_IDLE);  // no type: left alone
         EXPECT_EQ(b->nValue, 0);
     },
     -1},
    // A type whose model is not named "bN" has its build button by its id.
    {"build_buttons_by_id_without_such_a_model", "mc01", "build",
     [](GameTest& t, CMenu* m) {
         for (const char* n : {"t101", "t112", "t7"}) t.AddButton(m, n);
     },
     [](GameTest&, CMenu* m, int) {
         // No model is called b101, so the number is looked up among the ids instead: 101 is type
         // index 0, whose group 1 is the one mc01 shows.
         CButton* b = (CButton*)m->pButtons->pNext;  // t101: the dome of group 1
         EXPECT_EQ(b->nValue, 0);
         EXPECT_EQ(b->nState, KOR_BUTTON_IDLE);
         b = (CButton*)b->pNext;  // t112: the mine, of group 2
         EXPECT_EQ(b->nValue, 1);
         EXPECT_EQ(b->nState, KOR_BUTTON_DISABLED);
         b = (CButton*)b->pNext;  // t7: neither a model b7 nor an id 7
         EXPECT_EQ(b->nState, KOR_BUTTON_IDLE);
         EXPECT_EQ(b->nValue, 0);
     },
     -1},
    {"build_button_selects_an_affordable_type", "t12", "build",
     [](GameTest&, CMenu* m) { ((CButton*)m->pButtons)->nValue = 1; }, nullptr, -1},
    {"build_button_refuses_an_unaffordable_type", "t3", "build",
     [](GameTest&, CMenu*) { g_nSelectedBuilding = 0; },
     [](GameTest& t, CMenu*, int) {
         // The type costs 1.0e9 against 100000 in money, so the earlier selection of index 0 has
         // to survive the click.
         EXPECT_EQ(g_nSelectedBuilding, 0);
         EXPECT_EQ(t.types[2].bAvailable, 0);
     },
     -1},
    {"place_tool_for_the_selected_type", "desc_build", "desc", [](GameTest&, CMenu*) { g_nSelectedBuilding = 0; },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, 1); }, -1},
    {"no_place_tool_without_a_selection", "desc_build", "desc", Nothing,
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, 0); }, -1},
    {"no_place_tool_for_an_unaffordable_type", "desc_build", "desc",
     [](GameTest&, CMenu*) { g_nSelectedBuilding = 2; },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, 0); }, -1},
    {"research_page_opens_and_unlocks", "x_r08", "bar",
     [](GameTest& t, CMenu*) {
         // The research page starts closed, and a second menu is there to show that opening the
         // page closes others but not the bar clicked on.
         t.AddMenu("research")->nState = 0;
         t.AddMenu("other");
     },
     [](GameTest& t, CMenu*, int) {
         // The selection is an index, not an id: the button's 08 is the id of the second entry, as
         // the fixture numbers its research 7 and 8. Both entries leave the locked state -1, not
         // just the selected one.
         EXPECT_EQ(g_nSelectedResearch, 1);
         EXPECT_EQ(t.research[0].nState, 0);
         EXPECT_EQ(t.research[1].nState, 0);
         EXPECT_EQ(Menu_Find(t.head, "other")->nState, 0);
         EXPECT_EQ(Menu_Find(t.head, "bar")->nState, 1);
         EXPECT_EQ(g_nActiveMenuId, Menu_Find(t.head, "research")->nId);
         EXPECT_EQ(t.Order().back(), "research");
     },
     -1},
    {"buying_research_once", "research_status", "research",
     [](GameTest& t, CMenu*) {
         // State 0 is unlocked but not yet bought, the state opening the page leaves behind.
         g_nSelectedResearch = 1;
         t.research[1].nState = 0;
     },
     [](GameTest& t, CMenu* m, int) {
         EXPECT_EQ(t.research[1].nState, 1);
         EXPECT_FLOAT_EQ(g_fMoney, 98000.0f);
         // The price of 2000 is taken once; a second click finds state 1 and must leave the money
         // at 98000.
         InGame_OnClick(m, (CButton*)m->pButtons, nullptr, &t.head);  // bought already
         EXPECT_FLOAT_EQ(g_fMoney, 98000.0f);
     },
     -1},
    {"switching_the_tile_off_tells_the_scripts", "inf_off", "inf",
     [](GameTest& t, CMenu*) { t.BuildAtCursor(0, 1); },
     [](GameTest& t, CMenu*, int) {
         EXPECT_EQ(t.CursorTile()->bWorkingEnabled, 0);
         // The event carries the id of the building's type, 101, and not its index 0.
         EXPECT_EQ(t.TakeEvents(), std::vector<std::string>{"24|101|0|"});
     },
     -1},
    {"details_of_the_building_under_the_cursor", "inf_details_1", "inf",
     [](GameTest& t, CMenu*) { t.BuildAtCursor(1, 1); },
     [](GameTest& t, CMenu* m, int) {
         EXPECT_EQ(g_nSelectedBuilding, 1);
         // The tile's own -1 becomes the selection, so details asked for on a free tile clear what
         // was selected before.
         t.CursorTile()->nBuilding = -1;  // a free tile selects nothing
         InGame_OnClick(m, (CButton*)m->pButtons, nullptr, &t.head);
         EXPECT_EQ(g_nSelectedBuilding, -1);
     },
     -1},
    {"building_the_type_under_the_cursor", "inf_build", "inf", [](GameTest& t, CMenu*) { t.BuildAtCursor(1, 1); },
     [](GameTest&, CMenu*, int) {
         EXPECT_EQ(g_nCursorMode, 1);
         EXPECT_EQ(g_nSelectedBuilding, 1);
     },
     -1},
    {"the_speed_buttons", "gamespeed_3", "speed", Nothing,
     [](GameTest&, CMenu*, int) {
         EXPECT_FLOAT_EQ(g_fDayLength, 500.0f);
         EXPECT_EQ(g_tLastDayTick, g_tNow);
     },
     -1},
    {"top_view_request", "_top_view", "bar", Nothing, [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nGameCommand, 5); },
     -1},
    {"no_top_view_inside_a_building", "_top_view", "bar", [](GameTest&, CMenu*) { g_bInteriorView = 1; },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nGameCommand, 0); }, -1},
    {"demolish_tool", "mm16", "bar", Nothing, [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, -1); }, -1},
    {"filtering_request", "options_filtering", "options", Nothing,
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nGameCommand, 11); }, -1},
    {"closing_the_production_list", "button_x", "production",
     [](GameTest& t, CMenu* m) {
         // Kelp has no stock and is listed by hand. Closing must undo that and leave Iron, with 50
         // in stock, listed.
         t.goods[1].bListed = 1;
         m->nListScroll = 3;
         t.AddButton(t.AddMenu("other"), "extra");
     },
     [](GameTest& t, CMenu* m, int) {
         EXPECT_EQ(t.goods[1].bListed, 0);
         EXPECT_EQ(t.goods[0].bListed, 1);
         EXPECT_EQ(m->nListScroll, 0);
         EXPECT_EQ(m->nState, 0);
         // Closing reaches past its own menu: the button on the other one ends disabled as well.
         EXPECT_EQ(Menu_Find(t.head, "other")->pButtons->nState, KOR_BUTTON_DISABLED);
         EXPECT_EQ(g_KorPlayedSounds, std::vector<std::string>{"close.wav"});
     },
     -1},
    // The description page closes with its kind on a "backer1.bmp" backdrop.
    {"closing_the_description_closes_every_description", "desc_x", "desc",
     [](GameTest& t, CMenu* m) {
         snprintf(m->szTexture, sizeof m->szTexture, "backer1.bmp");
         // A second menu of the same name, added right after the clicked one, so it is the clicked
         // menu's pNext in the check.
         t.AddMenu("desc")->nState = 1;
         // Menus marked as on by default have to be open again once the description is gone.
         t.AddMenu("bar")->bOnByDefault = 1;
         g_bTextInput = 1;
         g_nActiveMenuId = 4;
     },
     [](GameTest& t, CMenu* m, int) {
         EXPECT_EQ(m->nState, 0);
         EXPECT_EQ(((CMenu*)m->pNext)->nState, 0);  // the other description
         EXPECT_EQ(Menu_Find(t.head, "bar")->nState, 1);
         EXPECT_EQ(g_bTextInput, 0);
         EXPECT_EQ(g_nActiveMenuId, -1);
         EXPECT_EQ(g_KorPlayedSounds.back(), "close.wav");
     },
     -1},
    {"the_comments_history_from_the_top", "comments_summary", "comments",
     [](GameTest&, CMenu*) { g_SpecialComments.nScroll = 4; },
     [](GameTest&, CMenu*, int) {
         EXPECT_EQ(g_SpecialComments.bHistory, 1);
         EXPECT_EQ(g_SpecialComments.nScroll, 0);
         // The comments list is a global that GameTest's SetUp does not reset, so the flag is
         // cleared here to keep it from the next test.
         g_SpecialComments.bHistory = 0;
     },
     -1},
    {"the_treasure_hunt_tool", "hunting", "bar", Nothing, [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, -3); },
     -1},
    {"the_raise_tool", "mm13", "bar", Nothing, [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, 2); }, -1},
    {"the_lower_tool", "mm14", "bar", Nothing, [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nCursorMode, -2); }, -1},
    {"the_neutral_button_puts_the_tool_away", "neutral", "bar",
     [](GameTest&, CMenu*) {
         g_nCursorMode = -1;
         g_nSelectedBuilding = 2;
     },
     [](GameTest&, CMenu*, int) {
         // Putting the tool away leaves index 0 selected, not the -1 that a free tile gives.
         EXPECT_EQ(g_nCursorMode, 0);
         EXPECT_EQ(g_nSelectedBuilding, 0);
     },
     -1},
    {"leaving_for_the_main_menu", "back2main", "bar", Nothing,
     [](GameTest& t, CMenu*, int) {
         EXPECT_EQ(g_nGameCommand, 15);
         EXPECT_EQ(g_bAtMainMenu, 1);
         // Leaving also writes the player's profile, here into the test's own directory.
         EXPECT_TRUE(t.dir.Exists("user/save_game/Player.apf"));
     },
     -1},
    {"a_loan_into_a_slot_last_used_for_60_months", "loan_accept", "loan",
     [](GameTest&, CMenu*) { L(3).fMonths = 24.0f; },
     [](GameTest&, CMenu*, int) {
         EXPECT_EQ(L(0).bActive, 1);
         // The offer is 50000 at 12% a year. The total uses the slot's earlier 60 months, 50000 *
         // (1 + 0.12 * 5) = 80000, while the monthly share divides it by the 24 months chosen. The
         // payoff day is 24 months of 30 days from day 0, and the 50000 is added to the money.
         EXPECT_FLOAT_EQ(L(0).fDue, 80000.0f);
         EXPECT_FLOAT_EQ(L(0).fMonthly, 80000.0f / 24.0f);
         EXPECT_FLOAT_EQ(L(0).fPayoffDay, 720.0f);
         EXPECT_FLOAT_EQ(g_fMoney, 150000.0f);
     },
     0},
    {"a_loan_reckoned_over_its_own_term", "loan_accept", "loan", [](GameTest&, CMenu*) { L(3).fMonths = 24.0f; },
     [](GameTest&, CMenu*, int) {
         // Here the interest runs over the 24 months of the loan itself: 50000 * (1 + 0.12 * 2) =
         // 62000.
         EXPECT_FLOAT_EQ(L(0).fDue, 62000.0f);
         EXPECT_FLOAT_EQ(g_fMoney, 150000.0f);
     },
     1},
    {"no_loan_with_three_running", "loan_accept", "loan",
     [](GameTest&, CMenu*) { L(0).bActive = L(1).bActive = L(2).bActive = 1; },
     [](GameTest&, CMenu*, int) {
         EXPECT_FLOAT_EQ(g_fMoney, 100000.0f);
         EXPECT_EQ(L(3).bActive, 0);
     },
     -1},
    {"paying_back_early_at_its_own_terms", "loan_paybackall_1", "loan",
     [](GameTest&, CMenu*) {
         // A loan as accepted on day 0 for 24 months: 62000 due, 720 days to run.
         L(1) = Loan{50000.0f, 0.12f, 200000.0f, 720.0f, 62000.0f, 62000.0f / 24.0f, 24.0f, 1};
     },
     [](GameTest&, CMenu*, int) {
         // On the first day no interest has been earned, so the amount due is divided by the
         // loan's own factor: 62000 / 1.24 = 50000, which leaves half of the 100000.
         EXPECT_FLOAT_EQ(g_fMoney, 50000.0f);
         EXPECT_EQ(L(1).bActive, 0);
         // A slot paid back returns to a term of 60 months, the figure the next loan in it finds.
         EXPECT_FLOAT_EQ(L(1).fMonths, 60.0f);
     },
     1},
    {"paying_back_early_at_the_offers_terms", "loan_paybackall_1", "loan",
     [](GameTest&, CMenu*) {
         // The same loan under the other rules, where the factor comes from the offer's 60 months:
         // 62000 / 1.6 = 38750 is paid and 61250 remains.
         L(1) = Loan{50000.0f, 0.12f, 200000.0f, 720.0f, 62000.0f, 62000.0f / 24.0f, 24.0f, 1};
     },
     [](GameTest&, CMenu*, int) { EXPECT_FLOAT_EQ(g_fMoney, 100000.0f - 62000.0f / 1.6f); }, 0},
    {"no_pay_back_without_the_money", "loan_paybackall_0", "loan",
     [](GameTest&, CMenu*) {
         // On day 0 paying this back would take 80000 / 1.6 = 50000. With 100 in money the click
         // must change neither the money nor the loan.
         L(0) = Loan{50000.0f, 0.12f, 200000.0f, 720.0f, 80000.0f, 1.0f, 60.0f, 1};
         g_fMoney = 100.0f;
     },
     [](GameTest&, CMenu*, int) {
         EXPECT_FLOAT_EQ(g_fMoney, 100.0f);
         EXPECT_EQ(L(0).bActive, 1);
     },
     -1},
    {"the_offer_up_to_its_largest_amount", "loan_amount_up", "loan",
     [](GameTest&, CMenu*) { L(3).fAmount = 195000.0f; },
     [](GameTest&, CMenu*, int) { EXPECT_FLOAT_EQ(L(3).fAmount, 200000.0f); }, -1},
    {"the_offer_down_to_10000", "loan_amount_down", "loan", [](GameTest&, CMenu*) { L(3).fAmount = 15000.0f; },
     [](GameTest&, CMenu*, int) { EXPECT_FLOAT_EQ(L(3).fAmount, 10000.0f); }, -1},
    {"buying_a_skill_level", "character_charm_add", "character",
     [](GameTest&, CMenu*) { g_pPlayerProfile->nCharm = 8; },
     [](GameTest&, CMenu*, int) {
         // Going from 8 to 9 is the last step allowed, and it costs the character's price of 3 out
         // of 10 points.
         EXPECT_EQ(g_pPlayerProfile->nCharm, 9);
         EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 7);
     },
     -1},
    {"no_skill_level_past_9", "character_smarts_add", "character",
     [](GameTest&, CMenu*) { g_pPlayerProfile->nSmarts = 9; },
     [](GameTest&, CMenu*, int) {
         // A refused level must not be charged either, so the points are checked along with the
         // level.
         EXPECT_EQ(g_pPlayerProfile->nSmarts, 9);
         EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 10);
     },
     -1},
    {"no_skill_level_without_the_points", "character_strength_add", "character",
     [](GameTest&, CMenu*) { g_pPlayerProfile->lSkillPoints = 2; },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_pPlayerProfile->nStrength, 0); }, -1},
    {"the_previous_character_wraps", "character_previous", "character", Nothing,
     [](GameTest&, CMenu*, int) {
         // The profile starts at character 0, so one step back goes to the last, index 1. Its
         // starting levels of 1 and its 11 points replace those in the profile.
         EXPECT_EQ(g_pPlayerProfile->nCharacter, 1);
         EXPECT_EQ(g_pPlayerProfile->nLeadership, 1);
         EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 11);
     },
     -1},
    {"saving_under_the_typed_name", "save", "load_save", [](GameTest&, CMenu*) { strcpy(g_szSaveName, "game1"); },
     [](GameTest&, CMenu*, int) {
         EXPECT_EQ(g_nGameCommand, 20);
         // The extension is added to the typed name by the click, so the name box holds the name
         // without it.
         EXPECT_STREQ(g_szSaveName, "game1.sav");
     },
     -1},
    {"no_save_without_a_name", "save", "load_save", Nothing,
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_nGameCommand, 0); }, -1},
    {"a_list_row_types_its_name", "ls_item_1", "load_save",
     [](GameTest&, CMenu* m) {
         // Row numbers count from 0, so ls_item_1 takes the second name. It is typed without its
         // extension, since saving adds that again.
         m->ppszListItems = (char**)calloc(2, sizeof(char*));
         m->ppszListItems[0] = strdup("alpha.sav");
         m->ppszListItems[1] = strdup("game1.sav");
         m->nListItems = 2;
     },
     [](GameTest&, CMenu*, int) { EXPECT_STREQ(g_szSaveName, "game1"); }, -1},
    {"a_row_past_the_list_types_nothing", "ls_item_3", "load_save",
     [](GameTest&, CMenu*) { strcpy(g_szSaveName, "kept"); },
     [](GameTest&, CMenu*, int) { EXPECT_STREQ(g_szSaveName, "kept"); }, -1},
    {"entering_a_building_with_a_weapon", "enter_bld", "inf", [](GameTest& t, CMenu*) { t.BuildAtCursor(2, 1); },
     [](GameTest&, CMenu*, int) {
         // Of the three types, index 2 has a weapon, which is what lets the click go inside; the
         // case below tries index 0, which has none.
         EXPECT_EQ(g_bInteriorView, 1);
         EXPECT_FLOAT_EQ(g_fCamera0, 9.0f);
         EXPECT_FLOAT_EQ(g_fCamera3, 9.0f);
         EXPECT_FLOAT_EQ(g_fCamera2, 4.5f);
         EXPECT_FLOAT_EQ(g_fCamera5, 5.5f);
         EXPECT_FLOAT_EQ(g_fCamera1, 1.28f);
     },
     -1},
    {"no_entering_a_building_without_one", "enter_bld", "inf", [](GameTest& t, CMenu*) { t.BuildAtCursor(0, 1); },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_bInteriorView, 0); }, -1},
    {"make_waits_16_seconds_after_the_last", "make", "inf",
     [](GameTest& t, CMenu*) { t.BuildAtCursor(2, 1)->tLastMake = (int)g_tNow - 16000; },
     [](GameTest& t, CMenu*, int) {
         // Exactly 16000 milliseconds have passed, which is still too early, so the old stamp
         // stays. One millisecond more is enough.
         EXPECT_EQ(t.CursorTile()->tLastMake, (int)g_tNow - 16000);
         g_tNow += 1;
         // The case's menu was the first added, so the list head is that menu and its first button
         // the one clicked before.
         InGame_OnClick((CMenu*)t.head, (CButton*)t.head->pButtons, nullptr, &t.head);
         EXPECT_EQ(t.CursorTile()->tLastMake, (int)g_tNow);  // stamped though no vehicle type exists
         EXPECT_FLOAT_EQ(g_fMoney, 100000.0f);
     },
     -1},
    // The dock's vehicle starts at its child start turned with the building (a quarter
    // turn: width and depth swap) and leaves for its end, and is paid for.
    {"make_launches_the_buildings_vehicle_and_pays_for_it", "make", "inf",
     [](GameTest& t, CMenu*) {
         MapTile* tile = t.BuildAtCursor(2, 1);
         tile->nHeight = 2;
         tile->nRotation = 1;
         // The quarter turn puts the child's depth on the world's first axis. Between start and
         // end the depth grows by 4 and the position goes from 6 to 10, while the equal widths
         // give 8 for both. The drop of 0.5 in height takes 3.7 to 3.2.
         const float start[3] = {1.0f, 0.5f, 0.0f}, end[3] = {1.0f, 0.0f, 4.0f};
         for (int i = 0; i < 3; ++i) t.types[2].vChildStart[i] = start[i], t.types[2].vChildEnd[i] = end[i];
         // The model name has to equal the dock's child object, sub, for the vehicle to be found.
         // Its cost of 1200 is what brings the money to 98800.
         VehicleTypes("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [COST] 1200\n[END]\n");
     },
     [](GameTest& t, CMenu*, int) {
         const TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, 2);
         EXPECT_EQ(TerrainObjects_CountByModel(&g_TerrainObjects, "sub"), 1);
         // A missing vehicle already fails the count above; the test for null keeps it from
         // crashing the run as well.
         if (o) {
             const float pos[3] = {6.0f, 3.7f, 8.0f}, dockB[3] = {10.0f, 3.2f, 8.0f};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_NEAR(o->vPos[i], pos[i], 1e-4f) << i;
                 EXPECT_NEAR(o->vDockA[i], pos[i], 1e-4f) << i;
                 EXPECT_NEAR(o->vDockB[i], dockB[i], 1e-4f) << i;
             }
             EXPECT_EQ(o->nState, 30);
         }
         EXPECT_FLOAT_EQ(g_fMoney, 98800.0f);
         EXPECT_EQ(t.CursorTile()->tLastMake, (int)g_tNow);
         // Comes last because it frees the object the expectations read.
         NoVehicleTypes();
     },
     -1},
    {"no_vehicle_from_a_building_that_does_not_work", "make", "inf",
     [](GameTest& t, CMenu*) {
         // The vehicle type is loaded here as well, so that the building's not working is the one
         // thing that prevents the launch.
         t.BuildAtCursor(2, 0);
         VehicleTypes("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [COST] 1200\n[END]\n");
     },
     [](GameTest& t, CMenu*, int) {
         EXPECT_EQ(TerrainObjects_CountByModel(&g_TerrainObjects, "sub"), 0);
         EXPECT_FLOAT_EQ(g_fMoney, 100000.0f);
         EXPECT_EQ(t.CursorTile()->tLastMake, (int)g_tNow);  // the wait starts again all the same
         NoVehicleTypes();
     },
     -1},
    {"music_switch_refused_while_music_is_off", "options_music_enable", "options",
     [](GameTest&, CMenu*) {
         // The switch starts on, so a click that got through would show as 0.
         g_bDisableMusic = 1;
         g_bMusicEnabled = 1;
     },
     [](GameTest&, CMenu*, int) { EXPECT_EQ(g_bMusicEnabled, 1); }, -1},
};

class Clicks : public GameTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The fixture's SetUp asks for the rule set through this virtual function, so the second part
    // of the parameter is in force before the test body starts.
    int Rules() const override { return std::get<1>(GetParam()); }
};

TEST_P(Clicks, click) {
    const ClickCase& k = kCases[std::get<0>(GetParam())];
    // A case bound to one rule set is still instantiated for both and skipped for the other; -1
    // runs under each.
    if (k.rules >= 0 && k.rules != Rules()) GTEST_SKIP() << "for the other rule set";
    CMenu* m = AddMenu(k.menu);
    // Added before setup runs, so the clicked button is the first of its menu, which the cases use
    // to reach it through pButtons.
    CButton* b = AddButton(m, k.button);
    k.setup(*this, m);
    BOOL left = TRUE;
    int r = InGame_OnClick(m, b, &left, &head);
    // The handler returns -1 whether the click was acted on or refused, so each case has to look
    // at the game to tell which.
    EXPECT_EQ(r, -1);
    if (k.check) {
        k.check(*this, m, r);
    } else {
        // The expectations for the one case without a check, the affordable build button: its
        // value, type index 1, becomes the selection, and the type is marked available.
        EXPECT_EQ(g_nSelectedBuilding, 1);
        EXPECT_EQ(g_nPrevSelectedBuilding, 1);
        EXPECT_EQ(types[1].bAvailable, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(InGame, Clicks,
                         ::testing::Combine(::testing::Range(0, (int)(sizeof kCases / sizeof kCases[0])),
                                            ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // The suffix keeps the two runs of a case apart, as test names within
                             // a suite must be unique.
                             return std::string(kCases[std::get<0>(info.param)].label) +
                                    (std::get<1>(info.param) ? "_fixed" : "_original");
                         });

TEST_F(GameTest, a_click_opens_the_menus_and_buttons_that_list_it) {
    CMenu* bar = AddMenu("bar");
    CButton* target = AddButton(bar, "target");
    target->nState = KOR_BUTTON_DISABLED;
    // The target lists the name of the button that opens it; the clicked button knows nothing of
    // its targets. The same link works for a whole menu, as with Personnel below.
    CMenuItem_AddEnableTarget(target, "open_people");
    CButton* clicked = AddButton(bar, "open_people");
    clicked->nOpenOrder = 2;
    clicked->bClickable = 1;
    CMenu* people = AddMenu("Personnel");
    people->nState = 0;
    CMenuItem_AddEnableTarget(people, "open_people");
    // Added after Personnel so that the menu opened has somewhere to move: it must end up last in
    // the order.
    AddMenu("after");
    g_nSelectedPersonnel = 3;
    BOOL left = TRUE;
    EXPECT_EQ(InGame_OnClick(bar, clicked, &left, &head), -1);
    EXPECT_EQ(target->nState, KOR_BUTTON_IDLE);
    // A button that is opened takes the opener's order plus one, here 2 + 1.
    EXPECT_EQ(target->nOpenOrder, 3);
    EXPECT_EQ(people->nState, 1);
    // The click is used up once it has opened something, so the flag passed in is cleared for
    // whatever handles clicks next.
    EXPECT_FALSE(left);
    EXPECT_EQ(g_nSelectedPersonnel, -1);
    EXPECT_EQ(Order().back(), "Personnel");
    EXPECT_EQ(g_KorPlayedSounds, std::vector<std::string>{"open.wav"});
}

// A null button and a null list head each end the call with the usual -1. The flag is null in both
// calls too, which the handler accepts, as the repeated clicks in the table also rely on.
TEST_F(GameTest, a_click_without_a_button_or_list_does_nothing) {
    CMenu* m = AddMenu("bar");
    CButton* b = AddButton(m, "rotate");
    EXPECT_EQ(InGame_OnClick(m, nullptr, nullptr, &head), -1);
    EXPECT_EQ(InGame_OnClick(m, b, nullptr, nullptr), -1);
    EXPECT_EQ(g_nGameCommand, 0);
}

}  // namespace
