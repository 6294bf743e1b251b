// The program's own options screen: the records other modules hand it to add pages,
// screens and notes, and the cells a page lays out.
#pragma once

#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"

struct IDirect3DDevice8;
struct CD3DFont;

// Cell kinds of KorCell::nKind.
#define KOR_CELL_NONE 0
#define KOR_CELL_PICTURE 1  // picture tile with caption (clickable)
#define KOR_CELL_PILL 2     // pill button (clickable)
#define KOR_CELL_BAR 3      // highlight bar (clickable)
#define KOR_CELL_FIELD 4    // text field (clickable; typed keys go to pfnKey while on)
#define KOR_CELL_LETTERS 5  // text in letters
#define KOR_CELL_HELP 6     // help text of two lines
#define KOR_CELL_WRAPPED 7  // wrapped text of several lines

#define KOR_OPTIONS_MAX_CELLS 18

// One cell of a module page; positions relative to the options menu.
struct KorCell {
    int nKind;
    float fX, fY, fWidth, fHeight;
    char szText[400];
    int bOn;
};

// What a page's picture panel shows; the callback writes every field.
struct KorPanelInfo {
    float fScale;       // panel height factor; 0 or less means 1, at most 1.17
    char szTitle[48];   // title under the panel
    char szText[96];    // second line under the title
};

// A page that a module adds to the options screen (owned by the module, alive for
// the whole run; at most 8). Every callback may be null, which disables it.
struct KorOwnPage {
    const char* pszTitle;        // settings whose page is the title or "title/..." belong here
    const char* pszMenu;         // game menu that receives the open button
    const char* pszOpenButton;   // must begin with "kor_"
    const char* pszCaption;      // caption of the open button's pill
    float afButtonRect[4];       // open button x, y, width, height relative to its menu
    const char* pszAction2;      // caption of the second action button
    void (*pfnAction2)(void);    // the settings are saved after it
    const char* const* ppszSections;  // null-terminated section names (6 used); null: one
    int (*pfnIsCustom)(void);    // nonzero draws the open button's pill selected
    void (*pfnSummary)(char* buf, int size);  // summary line next to the open button
    float afPanel[3];            // summary position x, y (relative to the menu), width
    void (*pfnInstall)(CMenu* menu);          // at installation, with the open button's menu
    const char* pszAction3;
    void (*pfnAction3)(void);
    int (*pfnPanel)(const char* section, const KorSettingDef* row, KorPanelInfo* info);
    void (*pfnPanelDraw)(const char* section, const KorSettingDef* row, IDirect3DDevice8* device,
                         float x0, float y0, float x1, float y1);
    void (*pfnPanelClick)(const char* section);
    int (*pfnCells)(KorCell* cells, int max);  // > 0 replaces the setting rows by cells
    void (*pfnCellDraw)(int index, IDirect3DDevice8* device, float x0, float y0, float x1,
                        float y1);
    void (*pfnCellClick)(int index);
    void (*pfnKey)(int ch);      // typed character while a text cell is on
    int bInGame;                 // 1 opened from the in-game menus, 0 from the main menu
};

// A screen of a module hosted by the options screen (at most 4); an item belongs to
// the first screen whose prefix begins its name.
struct KorOptionsScreen {
    const char* pszPrefix;
    void (*pfnInstall)(CMenu** menus);
    const char* (*pfnArt)(const char* name);
    int (*pfnDraw)(CButton* button, IDirect3DDevice8* device, float x0, float y0, float x1,
                   float y1);
    void (*pfnText)(CButton* button, CD3DFont* font, float x0, float y0, float x1, float y1);
    int (*pfnClick)(CMenu* menu, CButton* button);
};

// A text note drawn on a game menu (copied; at most 4). The menu name is stored as
// a pointer, not copied.
struct KorOptionsNote {
    const char* pszMenu;
    float fX, fY, fWidth, fHeight;
    void (*pfnText)(char* buf, int size);  // size 200; an empty text draws nothing
};

// --- kor_options_items.cpp: telling the program's own items apart ---
// 1 when the name begins with "kor_", else 0 (0 for null).
int KorOptions_IsOurs(const char* name);
// The base name of an item's two bitmaps ("%s_on.bmp", "%s_off.bmp"): a game item's
// own name; null (no bitmaps) for the program's own items without art.
const char* KorOptions_ArtName(const char* name);

// --- kor_options_draw.cpp ---
// Draws an own item (and, at the main menu, any button) itself: 1 when it did, 0 when
// the game is to draw the button's bitmaps. (Until the options screen exists: 0.)
int KorOptions_DrawButton(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY);

// --- kor_options_click.cpp ---
// A released click on an item: -1 when it is left to the game's handling, else 1 (or
// a module screen's answer). (Until the options screen exists: -1.)
int KorOptions_Click(CMenu* menu, CButton* button);
// The game menu the own page now shown returns to, or null. (Until the options screen
// exists: null.)
const char* KorOptions_CloseTo(void);

// --- kor_options_keys.cpp: the keyboard hooks the key-binding poll calls once a frame ---
// The setting the options page is capturing a key for, or null; leaving the options
// page ends capture and typing. (Until the options screen exists: null.)
const KorSettingDef* KorOptions_Capturing(void);
// Turns newly pressed keys of the 256-byte state into number entry or typing on the
// options page; nonzero when it took the keyboard this frame. (Until the options
// screen exists: 0.)
int KorOptions_TypeKeys(unsigned char* keys);
// Ends a key capture. (Until the options screen exists: nothing to end.)
void KorOptions_EndCapture(void);
