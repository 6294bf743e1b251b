// The "Mod buildings" pages of the build menus.
#pragma once

struct KorCell;

// --- kor_mod_buildings_register.cpp ---
// Registers the three "Mod buildings" pages of the build menus "b1", "b3" and "b4".
void KorBuildings_Register(void);

// --- kor_mod_buildings_page.cpp: the page's cells and clicks ---
// Fills 18 cells (none when max is below 18) and returns their count: the title, eight
// rows of added types, "More", the chosen type's details with "Build", and a line
// of help or the last message.
int KorBuildings_Cells(KorCell* cells, int max);
// A click on cell 1..8 (choose a type), 9 ("More") or 15 ("Build": when the type may
// be built now, it is taken for placing and the page closes; else the message says
// why not).
void KorBuildings_Click(int cell);
// "$1,234,567" of the amount rounded, with "-" before a negative one; cut to size.
void KorBuildings_Money(float amount, char* buf, int size);
// The page back to its first rows, nothing chosen, no message. Tests only.
void KorBuildings_ResetPage(void);
