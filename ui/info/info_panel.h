// The information panel: the texts that the game's buttons show, chosen by name.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "ui/menu/menu.h"

struct IDirect3DDevice8;
struct CD3DFont;
struct ColonyGoods;
struct MapTile;

#define KOR_INFO_TEXT 1024  // bytes of the longest text one field builds

extern const char g_szMonthNames[12][20];
// The name fields' blinking cursors: each flag toggles every 250 ms while drawn.
extern BOOL g_bPlayerNameCursor;
extern DWORD g_tPlayerNameBlinkTime;
extern BOOL g_bSaveNameCursor;
extern DWORD g_tSaveNameBlinkTime;

// --- info_text.cpp ---
// Draws the information text of a button (its name chooses the text) at its place in
// the menu at (menuX, menuY); a disabled button or an unknown name draws nothing.
void CButton_DrawInfoText(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY,
                          CD3DFont** ppFont, CD3DFont** ppFontNarrow, int listRows, int listScroll, CMenu* menu);

// --- info_draw.cpp ---
// The field the next texts are fitted to: its name and its width (a fraction of the
// screen).
void InfoPanel_SetField(const char* name, float width);
// Draws one field text at pixel (x, y), shrunk to the field's room when it would not
// fit. Nothing for a null font pointer or text.
void InfoPanel_Draw(CD3DFont** ppFont, uint32_t colour, const char* text, float x, float y);
// The tile under the cursor, or null without a map or off it.
MapTile* InfoPanel_CursorTile(void);
// Copies text into dest (size bytes, cut to fit) with every '_' as a space.
void copy_spaced(char* dest, size_t size, const char* text);
// The level colour: red at 0 to green at 1, saturated outside.
uint32_t pct_color(float level);
// A float's whole part as a long; 0 where it has none in 32 bits (NaN, huge).
long InfoPanel_Whole(float v);
// The month name of a game day (entry 0 for a negative day) and its year.
const char* InfoPanel_MonthName(float day);
long InfoPanel_Year(float day);
// The wanted-th (from 0) goods or treasure type with stock or listed, which becomes
// listed; *counter starts at -1 and counts the entries passed. Null past the end.
ColonyGoods* find_listed(int wanted, int* counter);
