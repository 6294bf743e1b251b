// The information panel: the texts that the game's buttons show, chosen by name.
#pragma once

#include "ui/menu/menu.h"

struct IDirect3DDevice8;
struct CD3DFont;

// --- info_text.cpp ---
// Draws the information text of a button (its name chooses the text) at its place in
// the menu at (menuX, menuY). (Until the information panel exists: nothing.)
void CButton_DrawInfoText(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY,
                          CD3DFont** ppFont, CD3DFont** ppFontNarrow, int listRows, int listScroll, CMenu* menu);
