// The options screen's own state and the operations its files share.
#pragma once

#include "ui/options/kor_options.h"

// Item kinds that kind_of tells from an item's name.
enum {
    KOPT_NONE = 0,
    KOPT_TAB = 1,       // "kor_tab": opens the options from an in-game options menu
    KOPT_OPEN = 2,      // "kor_open": opens them from the main menu
    KOPT_TITLE = 3,     // "kor_title"
    KOPT_SECTION = 4,   // "kor_sec0".."kor_sec5"
    KOPT_PAGE = 5,      // "kor_page": "More"
    KOPT_APPLY = 6,     // "kor_apply"
    KOPT_NOTE = 7,      // "kor_note"
    KOPT_LABEL = 8,     // "kor_row%d_label"
    KOPT_BOX = 9,       // "kor_row%d_box" (or a cell)
    KOPT_MINUS = 10,    // "kor_row%d_minus"
    KOPT_PLUS = 11,     // "kor_row%d_plus"
    KOPT_OWNOPEN = 12,  // a registered page's open button
    KOPT_ACTION = 13,   // "kor_action": "Reset page" or "Default keys"
    KOPT_ACTION2 = 14,
    KOPT_ACTION3 = 15,
    KOPT_PANEL = 16,    // "kor_panel"
    KOPT_MNOTE = 17,    // "kor_mnote%d": a note on another menu
};

#define KOPT_SECTIONS 6
#define KOPT_ROWS 18      // row items; 8 a page, or 18 in key mode
#define KOPT_PAGE_ROWS 8
#define KOPT_ALL_ROWS 96  // rows of one section
#define KOPT_EDIT_DIGITS 10

// Row parts in s_bRow order.
enum { KOPT_PART_LABEL = 0, KOPT_PART_MINUS = 1, KOPT_PART_BOX = 2, KOPT_PART_PLUS = 3 };

struct KorOptionsState {
    CMenu* opt;                       // "kor_options" once installed
    CMenu** menus;                    // the menu list it was installed into
    CButton* sec[KOPT_SECTIONS];
    CButton* row[KOPT_ROWS][4];
    CButton *action, *action2, *action3, *panelItem, *page, *apply, *note, *title;
    KorOwnPage* scope;                // own page shown; null: the main options
    const char* secName[KOPT_SECTIONS];
    int nSec;
    int cur, chunk;                   // current section and its page
    const KorSettingDef* all[KOPT_ALL_ROWS];
    int nAll;
    const KorSettingDef* rows[KOPT_ROWS];
    int nRows;
    int nChunks;
    int keys;                         // every row of the section is a key binding
    int secDevice;                    // a row of the section applies to the display
    int count;                        // settings registered at the last build
    int panel;
    KorPanelInfo panelInfo;
    KorCell cells[KOR_OPTIONS_MAX_CELLS];
    int nCells;
    const KorSettingDef* capture;     // row waiting for a key
    const KorSettingDef* edit;        // row in number entry
    char editBuf[KOPT_EDIT_DIGITS + 1];
    int typing;                       // an own page's text field has the keyboard
    int hover, hoverNow;              // row under the mouse last frame / this frame, -1 none
    int drawn;                        // drawn since the last keyboard poll
    int applyRequest;
    int art;                          // the art atlas was ready at the last drawing
    unsigned char prevKeys[256];
};

extern KorOptionsState g_KorOpt;

// --- kor_options_model.cpp ---
// The kind of an item name (KOPT_*), with its index (section, row or note) in *index.
int KorOpt_KindOf(const char* name, int* index);
// 1 when the setting is shown in the current scope (main options or own page).
int KorOpt_Shown(const KorSettingDef* def);
// Rebuilds sections and rows from the registry, then lays out when installed.
void KorOpt_BuildPage(void);
// Closes an own page that no longer fits the game's state, or rebuilds after the
// registry changed.
void KorOpt_PageSync(void);
// Whether an item of that kind and index is shown now.
int KorOpt_Visible(int kind, int index, const char* name);
// The own page whose open button has that name, or null.
KorOwnPage* KorOpt_PageOfButton(const char* name);
// Back to the main options (page null) or to an own page's first section, with
// capture, number entry and typing ended, and the page rebuilt.
void KorOpt_Open(KorOwnPage* page);
// Ends capture, number entry (without commit) and typing.
void KorOpt_Abandon(void);
// 1 when the row is a string setting with the key-binding flag.
int KorOpt_IsKey(const KorSettingDef* def);
// 1 when the row is a string that neither steps nor binds a key.
int KorOpt_IsPlainString(const KorSettingDef* def);
// The current section's name, or "".
const char* KorOpt_SectionName(void);

// --- kor_options_layout.cpp ---
// Places every item of the options menu for the current page.
void KorOpt_Layout(void);
// The menu's button of that name, else a new one with these fields.
CButton* KorOpt_Add(CMenu* menu, const char* name, int clickable, float x, float y, float w, float h,
                    int enableData, const char* tooltip);
// Width (fraction of the screen) of a text drawn in letters, or of its characters
// when it cannot be lettered.
float KorOpt_TextWidth(const char* text);

// --- kor_options_click.cpp ---
// Ends number entry; with commit, stores the digits (saving when it changed).
void KorOpt_EditEnd(int commit);
// Sets the setting back to its default unless overridden; 1 when it changed.
int KorOpt_ToDefault(const KorSettingDef* def);

// --- kor_options_text.cpp ---
// One line shrunk to fit maxWidth by maxHeight (pixels; 0 or less: no limit); align 0
// from x, 1 centred on x, 2 ending at x; centred on y.
void KorOpt_TextFit(CD3DFont* font, uint32_t colour, const char* text, float x, float y, float maxWidth,
                    float maxHeight, int align);
// At most two lines wrapped into maxWidth, shrinking until the text fits two lines.
void KorOpt_HelpText(CD3DFont* font, uint32_t colour, const char* text, float x, float y, float maxWidth,
                     float maxHeight);
// The caption an item of that kind shows as a pill, or null.
const char* KorOpt_Caption(int kind, int index, const char* name);

// --- kor_options_draw.cpp ---
// A pill over the pixel rectangle with its caption in letters (with the art), or a
// framed flat rectangle whose caption the text drawing adds.
void KorOpt_Pill(IDirect3DDevice8* device, const char* caption, int on, float x0, float y0, float x1, float y1,
                 int state);
