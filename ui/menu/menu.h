// The menu engine's records: the common head of menus and buttons, the menu, the
// button and the menu texture cache they index into.
#pragma once

#include "platform/win32.h"

struct IDirect3DTexture8;

#define KOR_MENU_ENABLE_SLOTS 10

// The head every menu and button begins with. Positions and sizes are fractions of
// the screen; a button's position is relative to its menu.
struct CMenuItem {
    CMenuItem* pNext;     // next menu of the list, or next button of the same menu
    int nId;              // g_nMenuItems at construction
    float fX, fY;         // top-left corner
    float fWidth, fHeight;
    char szName[256];     // the key of every click, drawing and text rule
    int nState;           // menu: 1 shown, 0 hidden; button: -1 disabled, 0 idle,
                          // 1 under the mouse, 2 held, 3 clicked
    int bClickable;       // button: has an "_on" picture; menu: may be dragged
    int nTexture;         // index into the menu texture cache, -1 none
    int bOnByDefault;     // never hidden by resets (menu); back to idle on resets (button)
    char aszEnable[KOR_MENU_ENABLE_SLOTS][64];  // items a click opens; "" is a free slot
    int nOpenOrder;       // opening depth: 0 when shown directly, clicked button's + 1
    BYTE bTexturesLoaded; // the pictures have been requested from the cache
};

struct CButton;

// A menu: the head, then its buttons (in the order they were added) and its list.
// nListItems counts the entries of ppszListItems, which the menu owns.
struct CMenu : CMenuItem {
    CButton* pButtons;     // first button
    int nButtons;
    int bTooltip;          // draws the pending tooltip text
    float fTooltipX, fTooltipY;
    int bMinimized;
    int nListScroll;       // first list item shown
    int nListRows;         // 5; 10 for "load_save" and "_player"
    int anTooltipColor[3]; // red, green, blue: 255, 20, 20 at construction
    float fSavedWidth, fSavedHeight;  // size before minimizing
    char szTexture[128];   // backdrop bitmap name
    char** ppszListItems;  // list items (file names)
    int nListItems;
};

// A button of a menu.
struct CButton : CMenuItem {
    int nValue;            // per-button datum: a build button's building type index
    char szTooltip[512];
    int nOffTexture;       // "_off" picture in the texture cache, -1 none
    int bEnableData;       // draws an information text; 1 at construction
};

// One entry of the menu texture cache; items refer to entries by index.
struct MenuTexture {
    char szName[128];             // bitmap file name, compared ignoring case
    IDirect3DTexture8* pTexture;  // null when loading failed or after a release
};

extern int g_nMenuItems;              // id counter, 0 at start
extern MenuTexture* g_pMenuTextures;  // the texture cache
extern int g_nMenuTextures;
extern CMenu* g_pFocusMenu;           // the focus menu, null at start
extern int g_nActiveMenuId;           // menu of the last click or drag, -1 at start
extern CButton* g_pHotButton;         // button of the last hit test
extern char g_szTooltip[512];         // the pending tooltip text

// Globals of the user interface that the frame loop and the colony read.
extern int g_bAtMainMenu;             // the main menu is shown
extern int g_bTextInput;              // a text field has the keyboard
extern char g_szSaveName[256];        // save name typed in the load/save menu
extern int g_nCursorMode;             // map tool: 0 none, 1 place, -1 demolish, 2 raise,
                                      // -2 lower, -3 treasure hunt
extern int g_nSelectedBuilding;       // building type being placed
extern int g_bInteriorView;           // the camera is inside a building
extern int g_bLoadFromMainMenu;
extern int g_bAllButtonsClickable;    // debug: every button takes clicks
extern int g_bMenuEditMode;           // debug: menus can be dragged
extern int g_bShowGrid;               // draw the map grid

struct IDirect3DDevice8;

// --- menu_release_textures.cpp ---
// Releases the textures of the list's menus whose names do not begin with "_"; with
// hiddenOnly set, only of those not shown. They load again when next drawn. A null
// list: nothing. (Until the menu textures are built, there is nothing to release.)
void Menu_ReleaseTextures(CMenu* head, int hiddenOnly);

// --- particle_textures_reload.cpp ---
// Loads again every particle texture of the cache that has none, on the device at
// that address. (Until the particle textures are built, nothing is loaded.)
void ParticleTextures_Reload(IDirect3DDevice8** ppDevice);
