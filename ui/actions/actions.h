// The click handlers of the running game's buttons and the operations they use: the
// load and save list, starting a game, the tile under the cursor, the production
// list, loans, the character's skills and the text lists.
#pragma once

#include "platform/win32.h"
#include "ui/menu/menu.h"

struct MapTile;
struct Modifier;
struct PlayerProfile;

// --- in_game_click.cpp ---
// Handles a click on a button that the main menu's handler left: -1, or the non-zero
// result of a load request. Null arguments: -1, nothing done.
int InGame_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head);

// --- click_build.cpp ---
// The building type a build button "tN" stands for (N up to three digits; the type
// whose model is "bN", case ignored; without one, the type whose id is N), or -1.
int BuildButton_Type(const char* name);

// --- click_tile.cpp ---
// Switches the building under the cursor on (1) or off (0) and tells the scripts
// (event 24 with its id); nothing off the map.
void Click_TileInfo(int on);

// --- loans.cpp: slots 0..2 of g_pLoans, slot 3 the offer ---
// Takes the offer into the first loan not running; nothing when all three run.
void Click_LoanAccept(void);
// Pays loan j (0..2) back when it runs and the money covers it; it is reset then.
void Click_LoanPayBack(int j);
// The offer 10000 up (not above its largest amount) or down (not below 10000).
void Click_LoanAmount(int up);

// --- character_skill.cpp ---
// The profile's level of skill 0..4 (charm, smarts, compassion, strength,
// leadership); null for another skill or a null profile.
int* Profile_SkillLevel(PlayerProfile* profile, int skill);
// Raises *level by one (not past 9) when the profile's skill points cover the
// character's cost of the skill, applying the skill's modifiers once.
void Character_BuySkill(int skill, int* level);
// The next (step 1) or previous (-1) character, wrapping, with its levels and points.
void Character_Step(int step);

// --- reload_text_lists.cpp ---
// Reads the advisors, the special comments and the special requests again from the
// game folder (which is the current directory afterwards).
void ReloadTextLists(void);

// --- bench_load.cpp ---
// The benchmark's load of saveName from the main menu: 0 without a menu "load_save",
// else the load is requested as from the load menu and the result is 2.
int LoadSave_BenchLoad(CMenu* head, const char* saveName);

// --- main_menu_start.cpp ---
// Starts a mission (sandbox 0: from its start file when there is one, else on a new
// map) or a sandbox game (1) from the clicked menu, which is hidden; the character's
// start skills take effect. 2.
int MainMenu_StartGame(CMenu* menu, int sandbox);
// The player's character's modifier list of a skill (0 charm .. 4 leadership) with its
// count, and how often a start applies it: level + 1, at most the highest level + 1.
// Null with 0 and 0 for a negative level, no list, no profile or a character index
// outside the table.
const Modifier* Character_StartSkill(int skill, int* count, int* passes);

// --- load_save_load.cpp ---
// Requests the load of the typed save name (command 19 at the frame's end): 1 nothing
// requested (no name, an incomplete save, mods refused), 0 the name is not in the
// menu's list, fromMainMenu + 1 requested.
int LoadSave_OnLoad(CMenu* menu, int fromMainMenu);
// Row r of the list for a button named "ls_item_<r>" with r below nListRows; else -1.
int LoadSave_RowOfButton(const CMenu* menu, const char* name);

// --- load_save_list.cpp ---
// Fills the menu's list with the names matching pattern in the user's and the game's
// "save_game" folders (the user's becomes the current directory). The count found.
int LoadSave_FillList(CMenu* menu, const char* pattern);

// --- tile_at_cursor.cpp ---
// The map tile at the cursor tile, or null without a map or outside it.
MapTile* TileAtCursor(void);

// --- production_list.cpp ---
// Every goods and treasure type is listed exactly while it has stock.
void Production_RefreshListed(void);
// Rows of the production list: the goods, then the treasures, with stock or listed.
int Production_RowCount(void);
// A held sell button "item_R_sell_J" (any case) of the production menu sells its row
// R + nListScroll to buyer J; other names: nothing.
void Production_SellHeld(CMenu* menu, const CButton* button);
