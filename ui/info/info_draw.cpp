// Drawing one field text of the information panel, shrunk to its field, and the small
// helpers the panel's rules share.
#include <cstdio>

#include "colony/economy/colony.h"
#include "colony/services/app_services.h"
#include "ui/actions/actions.h"
#include "ui/info/info_rules.h"
#include "ui/textfit/kor_textfit.h"

// Draws field text shrunk to fit and holds the helpers the panel's rules share. InfoPanel_SetField
// must name the field and its width before InfoPanel_Draw, which reads both from file state;
// Info_Printf formats and ends in the same draw. The rest turns days, levels and goods rows into
// what the panel shows.
const char g_szMonthNames[12][20] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
BOOL g_bPlayerNameCursor = FALSE;
DWORD g_tPlayerNameBlinkTime = 0;
BOOL g_bSaveNameCursor = FALSE;
DWORD g_tSaveNameBlinkTime = 0;

namespace {

// Keeps the caller's pointer, not a copy, so the name must outlive the draws that follow.
const char* s_fitItem = "";
float s_fitItemW = 0.0f;

bool Listed(const ColonyGoods& g) { return g.fStock > 0.0f || g.bListed; }

ColonyGoods* Walk(ColonyGoods* table, int n, int wanted, int* counter) {
    for (int i = 0; table && i < n; ++i) {
        if (!Listed(table[i])) continue;
        // Counts listed rows only. The counter is raised before the comparison, so starting it at
        // -1 makes row 0 the first listed one.
        if (++*counter == wanted) {
            // Once found, the row stays listed even when its stock falls to zero.
            table[i].bListed = 1;
            return &table[i];
        }
    }
    return nullptr;
}

}  // namespace

void InfoPanel_SetField(const char* name, float width) {
    s_fitItem = name ? name : "";
    s_fitItemW = width;
}

void InfoPanel_Draw(CD3DFont** ppFont, uint32_t colour, const char* text, float x, float y) {
    if (!ppFont || !text) return;
    CD3DFont* font = *ppFont;
    float factor = KorTextFit_Factor(s_fitItem, s_fitItemW, font, text, g_nScreenWidth, g_nScreenHeight);
    if (factor > 1.001f) {
        float scale = KorFont_Shrink(font, factor);
        KorApp_DrawText(font, x, y, colour, text, 4);
        // The font is shared, so its former scale must come back before the next text.
        KorFont_Restore(font, scale);
    } else {
        KorApp_DrawText(font, x, y, colour, text, 0);
    }
}

// Out-of-range values and NaN give 0, since converting them to long would be undefined.
long InfoPanel_Whole(float v) { return v > -2.0e9f && v < 2.0e9f ? (long)v : 0; }

MapTile* InfoPanel_CursorTile(void) { return TileAtCursor(); }

void copy_spaced(char* dest, size_t size, const char* text) {
    if (!dest || size == 0) return;
    size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i) dest[i] = text[i] == '_' ? ' ' : text[i];
    dest[i] = '\0';
}

uint32_t pct_color(float level) {
    // Written as a negation so that NaN turns red along with negative levels.
    if (!(level >= 0.0f)) return 0xFFFF0032u;
    if (level > 1.0f) return 0xFF00FF32u;
    // Level 0.25 gives red 191 and green 63.
    uint32_t red = (uint32_t)(int)((1.0f - level) * 255.0f), green = (uint32_t)(int)(level * 255.0f);
    return 0xFF000000u | red << 16 | green << 8 | 0x32u;
}

const char* InfoPanel_MonthName(float day) {
    // Months have 30 days and years 360: day 400 is month 13 % 12 = 1, February, of year 1.
    long month = InfoPanel_Whole(day * 0.033333335f) % 12;
    return g_szMonthNames[month < 0 ? 0 : month];
}

long InfoPanel_Year(float day) { return InfoPanel_Whole(day * 0.0027777778f); }

ColonyGoods* find_listed(int wanted, int* counter) {
    if (!counter) return nullptr;
    if (ColonyGoods* g = Walk(g_Colony.pGoods, g_Colony.nGoods, wanted, counter)) return g;
    // The counter runs on from the goods: after 3 listed goods, row 4 is the second listed
    // treasure.
    return Walk(g_Colony.pTreasures, g_Colony.nTreasures, wanted, counter);
}

void Info_Printf(const InfoContext& c, CD3DFont** font, uint32_t colour, const char* format, ...) {
    char text[KOR_INFO_TEXT];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    InfoPanel_Draw(font, colour, text, c.x, c.y);
}
