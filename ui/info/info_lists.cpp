// The panel's rules of the lists and boxes: the production list, the comments and the
// special request, the missions and scenarios, the treasure found, the save list and
// name, and the mission summary's rating.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_clock.h"
#include "ui/actions/actions.h"
#include "ui/info/info_rules.h"

namespace {

// Handles the list and box fields: production rows, comments, missions, treasure, saves and the
// summary rating. InfoRules_Lists offers the name to four helpers in turn and stops at the first
// that returns true. True means the name was recognised, even if the row is empty and nothing is
// drawn. Rows are numbered on screen, and for production the scroll position is added to reach the
// list entry.
const uint32_t kGreen = 0xFF14FF19u;
// In rating order, so index k stands for rating k + 1.
const char* const kMedals[3] = {"summary_gold", "summary_silver", "summary_bronze"};

void Spaced(const InfoContext& c, CD3DFont** font, uint32_t colour, const char* text) {
    char spaced[KOR_INFO_TEXT];
    copy_spaced(spaced, sizeof spaced, text);
    InfoPanel_Draw(font, colour, spaced, c.x, c.y);
}

// Reads a decimal row number at *p (digits only), moving past it; -1 when none.
int ReadNumber(const char** p) {
    if (!isdigit((unsigned char)**p)) return -1;
    long n = 0;
    while (isdigit((unsigned char)**p)) {
        // Further digits are skipped but not added, so n stays at or below 999999 and cannot
        // overflow.
        if (n < 100000) n = n * 10 + (**p - '0');
        ++*p;
    }
    return (int)n;
}

// A production row field: "item_R", "storage_R", "item_R_price_J", "item_R_sold_J"
// in any case. False when the name is none of them.
bool ProductionRow(const InfoContext& c) {
    char lower[256];
    size_t n = 0;
    // Works on a lower-case copy, which makes these names match in any case; the cast keeps
    // tolower defined for negative characters.
    for (; c.name[n] && n + 1 < sizeof lower; ++n) lower[n] = (char)tolower((unsigned char)c.name[n]);
    lower[n] = '\0';
    bool storage = strncmp(lower, "storage_", 8) == 0;
    if (!storage && strncmp(lower, "item_", 5) != 0) return false;
    const char* p = lower + (storage ? 8 : 5);
    int row = ReadNumber(&p), buyer = -1;
    bool price = false;
    if (row < 0) return false;
    // For "Item_2_Price_1" the row is 2, p now stands at "_price_1", and the letter after the
    // underscore tells price from sold; the buyer becomes 1.
    if (!storage && (strncmp(p, "_price_", 7) == 0 || strncmp(p, "_sold_", 6) == 0)) {
        price = p[1] == 'p';
        p += price ? 7 : 6;
        buyer = ReadNumber(&p);
        // The buyer indexes afPrice and afSold directly, so it is held to 0 to 2.
        if (buyer < 0 || buyer > 2) return false;
    }
    // Anything left after the number, as in "item_2x", makes it another name, which the later
    // helpers may still take.
    if (*p != '\0' || row >= c.listRows) return false;
    // Starts at -1 because find_listed counts before comparing: scroll 5 plus row 2 asks for 7,
    // the eighth listed entry.
    int counter = -1;
    ColonyGoods* g = find_listed(c.listScroll + row, &counter);
    // A row past the end of the list is blank but handled.
    if (!g) return true;
    if (buyer >= 0) {
        Info_Printf(c, c.ppNarrow, 0xFFFF1919u, "%.0f", price ? g->afPrice[buyer] : g->afSold[buyer]);
    } else if (storage) {
        Info_Printf(c, c.ppNarrow, kGreen, "%.0f", g->fStock);
    } else {
        Spaced(c, c.ppNarrow, 0xFF19FF19u, g->szName);
    }
    return true;
}

bool Boxes(const InfoContext& c) {
    if (Info_Is(c, "comments_text")) {
        TextBox_Draw(&g_SpecialComments, *c.ppMain, c.x, c.y);
    } else if (Info_Is(c, "special_text")) {
        TextList_DrawCurrent(&g_SpecialRequests, *c.ppMain, c.x, c.y);
    } else if (strncmp(c.name, "ID_mis", 6) == 0) {
        // A locked mission still shows its title, in grey.
        uint32_t colour = MissionList_IsUnlocked(&g_MissionList, c.name) ? kGreen : 0xFF646464u;
        InfoPanel_Draw(c.ppMain, colour, MissionList_GetTitle(&g_MissionList, c.name), c.x, c.y);
    } else if (strncmp(c.name, "ID_san", 6) == 0) {
        InfoPanel_Draw(c.ppMain, kGreen, MissionList_GetTitle(&g_SandboxList, c.name), c.x, c.y);
    } else if (Info_Is(c, "mission_desc")) {
        // The description of a locked mission is withheld, though the field counts as handled.
        if (MissionList_CurrentIsUnlocked(&g_MissionList)) {
            InfoPanel_Draw(c.ppMain, kGreen, MissionList_GetCurrentDesc(&g_MissionList), c.x, c.y);
        }
    } else if (Info_Is(c, "sandbox_desc")) {
        InfoPanel_Draw(c.ppMain, kGreen, MissionList_GetCurrentDesc(&g_SandboxList), c.x, c.y);
    } else if (Info_Is(c, "treasure_desc")) {
        // The selection may be unset or no longer fit the table, so both ends are checked before
        // indexing.
        if (g_nSelectedTreasure >= 0 && g_Colony.pTreasures && g_nSelectedTreasure < g_Colony.nTreasures) {
            char spaced[80];
            copy_spaced(spaced, sizeof spaced, g_Colony.pTreasures[g_nSelectedTreasure].szName);
            Info_Printf(c, c.ppMain, kGreen,
                        "Congratulations! You have found\n%s.\nIf you wish, you can sell your\ntreasure in the Market.",
                        spaced);
        }
    } else {
        return false;
    }
    return true;
}

// The save name being typed, with a cursor that blinks every 250 ms.
void SaveName(const InfoContext& c) {
    // The blink is driven by drawing itself: a draw flips the cursor at most once, and restarts
    // the interval from now.
    if (g_tNow - g_tSaveNameBlinkTime > 250) {
        g_bSaveNameCursor = !g_bSaveNameCursor;
        g_tSaveNameBlinkTime = g_tNow;
    }
    Info_Printf(c, c.ppMain, kGreen, g_bSaveNameCursor ? "%s_" : "%s", g_szSaveName);
}

bool Saves(const InfoContext& c) {
    int row = LoadSave_RowOfButton(c.menu, c.name);
    // Rows outside the visible list fall through to the name check below.
    if (row >= 0 && row < c.listRows) {
        Spaced(c, c.ppMain, kGreen, CMenu_GetListItemTitle(c.menu, row));
        return true;
    }
    if (!Info_Is(c, "ls_enter")) return false;
    SaveName(c);
    return true;
}

bool Rating(const InfoContext& c) {
    if (Info_Is(c, "summary_rating")) {
        const char* const kWords[3] = {"Gold", "Silver", "Bronze"};
        int r = g_Colony.nSummaryRating;
        // Ratings outside 1 to 3 show no word.
        if (r >= 1 && r <= 3) InfoPanel_Draw(c.ppMain, kGreen, kWords[r - 1], c.x, c.y);
        return true;
    }
    for (int k = 0; k < 3; ++k) {
        if (!Info_Is(c, kMedals[k])) continue;
        // Medals are buttons, so their state is set instead of text being drawn: rating 2 leaves
        // silver idle and disables gold and bronze.
        c.button->nState = g_Colony.nSummaryRating == k + 1 ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
        c.button->nOpenOrder = 0;
        return true;
    }
    return false;
}

}  // namespace

bool InfoRules_Lists(InfoContext& c) { return ProductionRow(c) || Boxes(c) || Saves(c) || Rating(c); }
