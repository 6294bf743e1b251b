// What the information panel's files share: the button being drawn and the groups of
// its rule chain.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "ui/info/info_panel.h"

struct InfoContext {
    CButton* button;
    const char* name;
    float x, y;          // pixel position of the text
    CD3DFont** ppMain;   // font M
    CD3DFont** ppNarrow; // font N
    int listRows, listScroll;
    CMenu* menu;
};

inline bool Info_Is(const InfoContext& c, const char* name) { return strcmp(c.name, name) == 0; }

// Formats (bounded to KOR_INFO_TEXT) and draws one text in the font.
void Info_Printf(const InfoContext& c, CD3DFont** font, uint32_t colour, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

struct Modifier;
// A modifier's line "Title  +5" with value, '%' after a percentage, a leading '_' as
// a space.
void Info_Bonus(const InfoContext& c, const Modifier& m, float value);

// The groups in the chain's order; each answers true when a rule of it took the name
// (the call ends there).
bool InfoRules_Colony(InfoContext& c);
bool InfoRules_Selected(InfoContext& c);
bool InfoRules_Tile(InfoContext& c);
bool InfoRules_Budget(InfoContext& c);
bool InfoRules_Status(InfoContext& c);
bool InfoRules_Options(InfoContext& c);
bool InfoRules_Character(InfoContext& c);
bool InfoRules_Loans(InfoContext& c);
bool InfoRules_Lists(InfoContext& c);
