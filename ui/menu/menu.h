// The menu engine: the common head of menus and buttons, the menu, the button, the
// menu texture cache they index into, drawing, and the mouse and click handling.
#pragma once

#include <cstdint>

#include "colony/services/app_state.h"
#include "platform/win32.h"

struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;
struct CD3DFont;
struct MapTile;

#define KOR_MENU_ENABLE_SLOTS 10
#define KOR_MENU_MISSING_NAMES 64  // bitmaps known not to exist, never tried again

// Button states (CMenuItem::nState of a button).
#define KOR_BUTTON_DISABLED -1
#define KOR_BUTTON_IDLE 0
#define KOR_BUTTON_HOVER 1
#define KOR_BUTTON_HELD 2
#define KOR_BUTTON_CLICKED 3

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
extern MenuTexture* g_pMenuTextures;  // the texture cache; g_nMenuTextures entries
extern int g_nMenuTextures;
extern CMenu* g_pFocusMenu;           // the focus menu, null at start
extern int g_nActiveMenuId;           // menu of the last click or drag, -1 at start
extern CButton* g_pHotButton;         // button of the last hit test (edit mode: dragged)
extern char g_szTooltip[512];         // the pending tooltip text
extern char g_szListTitle[288];       // result of CMenu_GetListItemTitle
extern IDirect3DVertexBuffer8* g_pMenuVB;  // the one quad buffer, 4 vertices of 32 bytes
extern BOOL g_bSummaryShown;          // last seen state of the "summary" menu
extern DWORD g_tLastRepeat;           // ms of the last repeated action of a held button

// Globals of the user interface that the frame loop reads.
extern int g_nSelectedResearch;       // research type shown on the research page, -1 none
extern int g_nSelectedPersonnel;      // personnel type shown, -1 none
extern int g_bLoadFromMainMenu;
extern int g_bAllButtonsClickable;    // debug: every button takes clicks
extern int g_bMenuEditMode;           // debug: menus can be dragged

// --- menu_items.cpp: records and lists ---
// Clears position, size, name, targets, state and switches, no texture, no next; takes
// the next id. Null: nothing.
void CMenuItem_Construct(CMenuItem* item);
// Constructs the head and an empty menu (5 list rows, tooltip colour 255, 20, 20) and
// clears g_szTooltip. Null: nothing.
void CMenu_CMenu(CMenu* menu);
// Appends a new button with that name (cut to 255 characters), position and size.
// The button, or null (the menu unchanged) for a null menu or without memory.
CButton* CMenu_AddButton(CMenu* menu, const char* name, float x, float y, float width, float height);
// Copy the string, cut to the field; null copies "". Null item: nothing.
void CMenuItem_SetName(CMenuItem* item, const char* name);
void CButton_SetTooltip(CButton* button, const char* text);
// Stores the name (cut to 63 characters) in the first free of the ten slots; nothing
// when all are used or the name is null or empty.
void CMenuItem_AddEnableTarget(CMenuItem* item, const char* name);
// True when the name is not empty and equals one of the ten slots (case counts).
BOOL CMenuItem_HasEnableTarget(const CMenuItem* item, const char* name);
// Frees the buttons (at most 10,000) and the list; nButtons 0. Not the menu itself.
void CMenu_Destroy(CMenu* menu);
// Frees the list items and the array; the list is empty afterwards.
void CMenu_FreeList(CMenu* menu);

// --- menu_list.cpp: hit tests, front, minimize, lists, tooltips ---
// True when the pixel point lies in the menu's rectangle on the g_nScreenWidth by
// g_nScreenHeight screen (left and top inclusive).
BOOL CMenu_ContainsPoint(const CMenu* menu, int x, int y);
// Rewrites the state of every enabled button (0, or 1 hovered, 2 held, 3 clicked
// under the point) and returns the last one under the point, or null.
CButton* CMenu_HitTestButtons(CMenu* menu, int x, int y, const BOOL* leftClick, BOOL leftDown);
// Minimizes (flag set) to a strip 0.025 wide or 1/30 high, or restores the saved size.
void CMenu_Minimize(CMenu* menu, BOOL minimize);
// Shows the menu at the tail of the list; a menu not on by default also takes the
// focus, hiding the old focus menu and resetting the other menus' buttons.
void BringMenuToFront(CMenu* menu, CMenu** head);
// List item row + nListScroll without its last 4 characters (the extension) when
// longer than 4, in g_szListTitle; "" outside the list.
const char* CMenu_GetListItemTitle(CMenu* menu, int row);
// Takes the merged, sorted file names matching pattern in the two folders as the
// menu's list when at least one is found. The count (0 or less: list unchanged).
int CMenu_FillFileListDirs(CMenu* menu, const char* userDir, const char* gameDir, const char* pattern);
// Draws g_szTooltip at the menu's tooltip position in its colour, then empties it.
void CMenu_DrawTooltip(CMenu* menu, CD3DFont** ppFont);
// The first menu of the list with that name (case counts), or null.
CMenu* Menu_Find(CMenu* head, const char* name);
// Hides a menu (state 0, open order 0); with unlessOnByDefault, leaves one that is on
// by default alone.
void CMenu_Hide(CMenu* menu, BOOL unlessOnByDefault);
// Every button: open order 0, state 0 when on by default, else -1.
void CMenu_ResetButtons(CMenu* menu);

// --- menu_textures.cpp: menu pictures and the quad buffer ---
// Sets *index to the cache entry of the bitmap file (current directory: the folder),
// loading it when new or still missing. 1, or 0 when the cache cannot grow.
int MenuTex_FindOrAdd(IDirect3DDevice8** ppDevice, const char* file, int* index, const char* folder);
// The backdrop from "menu_graphics"; sets bTexturesLoaded on success.
void CMenu_LoadMenuTexture(CMenu* menu, IDirect3DDevice8** ppDevice);
// The button's "_on" (clickable only) and "_off" pictures from "menu_graphics".
void CButton_LoadTextures(CButton* button, IDirect3DDevice8** ppDevice);
// Loads the backdrop and the buttons' pictures once (while bTexturesLoaded is clear).
void CMenu_LoadTextures(CMenu* menu, IDirect3DDevice8** ppDevice);
// Looks the pictures of a menu that had them up again (after a new device).
void CMenu_ReloadTextures(CMenu* menu, IDirect3DDevice8** ppDevice);
// Releases the menu's and its buttons' textures; indexes -1, flags clear.
void CMenu_ReleaseTextures(CMenu* menu);
// CMenu_ReleaseTextures for every menu whose name begins with '_'.
void Menu_ReleaseHiddenTextures(CMenu* head);
// Cache entries that hold a texture.
int Menu_CountLoadedTextures(void);
// Releases every texture and frees the cache (final clean-up).
void Menu_ReleaseAllTextures(void);
// Releases every texture and g_pMenuVB and empties the cache (device objects deleted).
void Menu_InvalidateDeviceObjects(void);
// Creates and fills g_pMenuVB; the creation error (g_pMenuVB null) or 0.
HRESULT Menu_CreateQuadVB(IDirect3DDevice8** ppDevice);
// Forgets the names known to be missing. Tests only.
void MenuTex_ResetMissing(void);
// Names known to be missing.
int MenuTex_MissingCount(void);

// --- menu_release_textures.cpp ---
// Releases the textures of the list's menus whose names do not begin with "_"; with
// hiddenOnly set, only of those not shown. They load again when next drawn.
void Menu_ReleaseTextures(CMenu* head, int hiddenOnly);

// --- particle_textures_reload.cpp ---
// Loads again every particle texture of the cache that has none, from
// "scene_graphics", on the device at that address.
void ParticleTextures_Reload(IDirect3DDevice8** ppDevice);

// --- menu_draw.cpp: drawing ---
// Draws a shown menu: its backdrop, its buttons, its tooltip and information texts.
void CMenu_Draw(CMenu* menu, IDirect3DDevice8** ppDevice, CD3DFont** ppFont, CD3DFont** ppFontNarrow);
// Draws one button at its position relative to (menuX, menuY).
void CButton_Draw(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY);
// Writes the four vertices into g_pMenuVB; nothing without it or when the lock fails.
void quad_upload(const void* vertices);
// The tile under the cursor when it holds a building of a known type (its index in
// *type), else null.
MapTile* DrawMenu_CursorTile(int* type);
// True when the button is a bar of that effect that the value keeps hidden.
BOOL effect_hides(const char* name, int32_t value, const char* effect);

// --- menu_mouse.cpp: the mouse, held buttons, Escape and cancel ---
// Offers the mouse to one menu: 0 not taken, 1 taken, 2 taken and no further menu
// this frame (or a click handler's positive result).
int CMenu_HandleMouse(CMenu* menu, int x, int y, int dx, int dy, BOOL* leftClick, BOOL leftDown, BOOL rightDown,
                      BOOL middleClick, CMenu** head, uint8_t* keyState, uint32_t* keyTime);

// --- menu_main_click.cpp ---
// A click at the main menu: -1 when the name is not its own, else 1 or 2 (or the
// result of a game start or load).
int MainMenu_OnClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head);

// --- menu_resets.cpp ---
// Hides every menu not on by default; disables the buttons not on by default of the
// menus that are.
void Menus_ResetAll(CMenu* head);
// Rewinds every list, hides every menu not on by default, shows every menu on by
// default and disables every button not on by default.
void Menus_ResetForMainMenu(CMenu* head);
