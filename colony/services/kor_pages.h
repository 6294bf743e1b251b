// The registrations through which the program's own modules hang pages, screens and
// notes into the options screen. The model's modules register here at start-up (they
// may not reach the interface); the options screen reads the lists when it installs
// itself and answers the close request of a page that acted.
#pragma once

#include "platform/runtime/kor_settings.h"

struct IDirect3DDevice8;
struct CD3DFont;
struct CMenu;
struct CButton;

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
#define KOR_OPTIONS_MAX_PAGES 8
#define KOR_OPTIONS_MAX_SCREENS 4
#define KOR_OPTIONS_MAX_NOTES 4
#define KOR_OPTIONS_NOTE_TEXT 200  // size of a note's or a summary's text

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

// Fills a cell whole: kind, place and size, text (cut to the cell's room) and state.
void KorCell_Set(KorCell* c, int kind, float x, float y, float w, float h, const char* text, bool on = false);

// --- kor_pages.cpp: registration (before the options screen installs itself) ---
// Appends the page unless it is null, already registered or 8 are.
void KorOptions_AddOwnPage(KorOwnPage* page);
// Appends the screen unless it is null, already registered or 4 are.
void KorOptions_AddScreen(KorOptionsScreen* screen);
// Appends a note unless the menu name or the callback is null, 4 exist, or one with
// the same callback and menu name exists.
void KorOptions_AddNote(const char* menu, float x, float y, float width, float height,
                        void (*text)(char* buf, int size));
// The registrations in order; the At functions answer null out of range.
int KorPages_Count(void);
KorOwnPage* KorPages_At(int index);
int KorPages_ScreenCount(void);
KorOptionsScreen* KorPages_ScreenAt(int index);
int KorPages_NoteCount(void);
const KorOptionsNote* KorPages_NoteAt(int index);
// The first registered screen whose prefix begins the name, or null.
KorOptionsScreen* KorPages_ScreenOf(const char* name);
// Forgets every registration and the close operation. Tests only.
void KorPages_Reset(void);
// The options screen hands in its close operation when it installs itself; a page
// that acted (the mod buildings page after choosing a building) asks for it through
// KorPages_Close, which does nothing before that.
void KorPages_SetClose(void (*close)(void));
void KorPages_Close(void);
