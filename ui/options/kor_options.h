// The program's own options screen: the menu "kor_options" with its sections, rows
// and pages built from the settings registry, its drawing, clicks and keyboard, and
// the menu services other modules build their menus with. The records other modules
// register (pages, screens, notes) are in colony/services/kor_pages.h.
#pragma once

#include "colony/services/kor_pages.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"

struct IDirect3DDevice8;
struct CD3DFont;

// --- kor_options_install.cpp ---
// Once, after the menus are loaded: adds the entry buttons to the game's menus, makes
// the menu "kor_options" with its items, the open buttons of the registered pages and
// the notes, and installs the registered screens. Nothing for a null or empty list.
void KorOptions_Install(CMenu** menus);

// --- kor_options_items.cpp: telling the program's own items apart ---
// 1 when the name begins with "kor_", else 0 (0 for null).
int KorOptions_IsOurs(const char* name);
// The base name of an item's two bitmaps ("%s_on.bmp", "%s_off.bmp"): a game item's
// own name; null (no bitmaps) for the program's own items without art.
const char* KorOptions_ArtName(const char* name);

// --- kor_options_menus.cpp: menu services for the modules' screens ---
// The first menu of the list with that name, or null (also for a null list).
CMenu* KorOptions_FindMenu(CMenu** menus, const char* name);
// A hidden copy, named newName, of the menu source with the buttons the filter keeps
// (all without a filter); an existing menu of that name is returned unchanged. Null
// without list or source menu, or without memory.
CMenu* KorOptions_CloneMenu(CMenu** menus, const char* source, const char* newName,
                            int (*filter)(const char* name));
// The menu's button of that name, else a new one (enable-data 1, no tooltip); null
// for a null menu or without memory.
CButton* KorOptions_AddButton(CMenu* menu, const char* name, float x, float y, float width,
                              float height, int clickable);
// Gives the item that enable target unless it has it. Nothing for a null item.
void KorOptions_EnableOn(CMenuItem* item, const char* name);

// --- kor_options_draw.cpp ---
// Draws an own item (and, at the main menu, any button) itself: 1 when it did (or it
// is hidden), 0 when the game is to draw the button's bitmaps.
int KorOptions_DrawButton(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY);

// --- kor_options_text.cpp ---
// Draws the text of an own item with the font: 0 for names not beginning with "kor_"
// (the game draws their text), else 1.
int KorOptions_DrawText(CButton* button, float menuX, float menuY, CD3DFont* font);

// --- kor_options_click.cpp ---
// A released click on an item: -1 when it is left to the game's handling as well
// (the menus then open the options through the enable targets), else 1 (or a module
// screen's answer).
int KorOptions_Click(CMenu* menu, CButton* button);
// The game menu the own page now shown returns to, or null.
const char* KorOptions_CloseTo(void);
// Hides the options screen and returns it to the main options' first page, ending
// capture, number entry and typing. Nothing before the screen is installed.
void KorOptions_Close(void);
// 1 when the setting holds its default value (floats within 1e-4, texts ignoring the
// case of A-Z); 0 for null.
int KorOptions_IsDefault(const KorSettingDef* def);

// --- kor_options_keys.cpp: the keyboard hooks the key-binding poll calls once a frame ---
// The setting the options page is capturing a key for, or null; a poll without the
// options menu drawn since the last one abandons capture, number entry and typing.
const KorSettingDef* KorOptions_Capturing(void);
// Turns newly pressed keys of the 256-byte state into number entry or typing on the
// options page; 1 when it took the keyboard this frame. 0 for null.
int KorOptions_TypeKeys(unsigned char* keys);
// Ends a key capture.
void KorOptions_EndCapture(void);
// The request to apply the display settings (1 once after "Apply display changes"
// was clicked, else 0); taking it clears it.
int KorOptions_TakeApply(void);

// Forgets the installed screen and its state (the menus were freed). Tests only.
void KorOptions_Reset(void);
