// The "Mod buildings" page: the types the mods added, eight rows at a time, the chosen
// type's cost, time, description and mod, and "Build", which checks the rules of the
// build menus before it hands the type to the placing tool.
#include <cstdio>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/buildings/kor_mod_buildings.h"
#include "colony/economy/colony.h"
#include "colony/placing/placing.h"
#include "colony/saves/save_file.h"
#include "colony/services/kor_pages.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "colony/tools/tool_state.h"

namespace {

// Lays out the page from the added list and turns clicks into a choice, a turn of the rows or a
// build order. KorBuildings_Cells and KorBuildings_Click share the first row, the chosen entry and
// the message, and must agree on the cell numbers. Entries are positions in the added list;
// KorBuildings_Index turns them into table indexes for the building rules. Build either leaves a
// refusal in the message, shown by the next KorBuildings_Cells, or sets up the placing tool and
// closes the page.
int s_nFirst = 0;      // first row shown, a multiple of 8
int s_nSelected = -1;  // entry of the added list, -1 none
char s_szMessage[120];

// "More" in the menu letters is 72 atlas pixels wide.
const float kMoreWidth = 72.0f * 0.000625f + 0.0332f;

// An entry outside the added list gives index -1 and so null, which lets callers pass -1 for no
// choice.
const Building* Added(int entry) {
    const int index = KorBuildings_Index(entry);
    return index >= 0 && index < g_nBuildings && g_ppBuildings ? g_ppBuildings[index] : nullptr;
}

const char* Title(const Building* b) { return b->szName[0] ? b->szName : b->szModel; }

// The description on one line: every run of blanks one blank, none at the ends.
void OneLine(const char* text, char* out, size_t size) {
    size_t n = 0;
    bool blank = false;
    for (const char* p = text ? text : ""; *p && n + 1 < size; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            // A blank is only noted here and written before the next visible character, so
            // trailing blanks vanish; n > 0 drops leading ones.
            blank = n > 0;
            continue;
        }
        // Needs room for the blank, the character after it and the terminator; otherwise the blank
        // is left out.
        if (blank && n + 2 < size) out[n++] = ' ';
        blank = false;
        out[n++] = *p;
    }
    out[n] = '\0';
}

// Sets cells 10 to 16 without a gap; 13 and 14 are empty and have no size, which keeps "Build" at
// 15, the number KorBuildings_Click tests.
void Details(KorCell* cells, const Building* b, int index) {
    char money[40], text[400];
    KorCell_Set(&cells[10], KOR_CELL_HELP, 0.36f, 0.076f, 0.19f, 0.026f, Title(b));
    KorBuildings_Money(b->fCost, money, (int)sizeof money);
    // Falls back to the base time when the current one is 0 or less.
    const int32_t days = b->lBuildDays > 0 ? b->lBuildDays : b->lBaseBuildDays;
    // Both must be nil: a free type that takes 3 days still reads "built in 3 days".
    if (b->fCost <= 0.0f && days <= 0) {
        snprintf(text, sizeof text, "Cost %s, built at once.", money);
    } else {
        snprintf(text, sizeof text, "Cost %s, built in %ld days.", money, (long)days);
    }
    KorCell_Set(&cells[11], KOR_CELL_HELP, 0.36f, 0.106f, 0.19f, 0.026f, text);
    OneLine(b->pszDescription, text, sizeof text);
    KorCell_Set(&cells[12], KOR_CELL_WRAPPED, 0.36f, 0.138f, 0.19f, 0.164f, text);
    KorCell_Set(&cells[13], KOR_CELL_HELP, 0.36f, 0.138f, 0.0f, 0.0f, "");
    KorCell_Set(&cells[14], KOR_CELL_HELP, 0.36f, 0.138f, 0.0f, 0.0f, "");
    KorCell_Set(&cells[15], KOR_CELL_PILL, 0.36f, 0.31f, 0.19f, 0.0286f, "Build");
    const char* mod = KorBuildings_Mod(index);
    snprintf(text, sizeof text, "From the mod %s.", mod ? mod : "");
    KorCell_Set(&cells[16], KOR_CELL_HELP, 0.36f, 0.348f, 0.19f, 0.026f, text);
}

// The first rule that keeps the type from being built now, into the message.
bool Refused(const Building* b, int index) {
    // The order decides what the player reads: a type that is both too dear and short of research
    // reports the money.
    char money[40];
    if (b->fCost > g_fMoney) {
        KorBuildings_Money(b->fCost, money, (int)sizeof money);
        snprintf(s_szMessage, sizeof s_szMessage, "Not enough money: it costs %s.", money);
        return true;
    }
    if (!b->bPlayerBuildable) {
        snprintf(s_szMessage, sizeof s_szMessage, "The mod made it not buildable by the player.");
        return true;
    }
    // A month counts as 30 here: with 3 months required, a g_fToday of 89 gives about 2.97 and
    // refuses, 90 passes.
    if ((float)b->lReqMonths > g_fToday / 30.0f) {
        snprintf(s_szMessage, sizeof s_szMessage, "Available after %ld months.", (long)b->lReqMonths);
        return true;
    }
    if (!KorText_SameNoCase(b->szReqResearch, "NONE")) {
        // Only a matching entry with a state below 1 refuses; a name that is not in the table
        // passes this rule.
        for (int i = 0; i < g_nResearch && g_pResearch; ++i) {
            const ResearchType& r = g_pResearch[i];
            if (!KorText_SameNoCase(r.szName, b->szReqResearch)) continue;
            if (r.nState < 1) {
                snprintf(s_szMessage, sizeof s_szMessage, "Needs the research %s.", r.szName);
                return true;
            }
            break;
        }
    }
    if (g_ColonyStats.lPopulation < b->lReqPopulation) {
        snprintf(s_szMessage, sizeof s_szMessage, "Needs a population of %ld.", (long)b->lReqPopulation);
        return true;
    }
    for (int i = 0; i < b->nReqBuildings && b->plReqBuildings; ++i) {
        const int at = FindBuildingById(b->plReqBuildings[i]);
        const Building* need = at >= 0 && at < g_nBuildings ? g_ppBuildings[at] : nullptr;
        // An id that matches no type refuses just like a type without a working instance.
        if (!need || need->nActive < 1) {
            // The 90-character limit keeps the sentence whole: 16 + 90 + 7 characters and the
            // terminator fit in 120 bytes.
            snprintf(s_szMessage, sizeof s_szMessage, "Needs a working %.90s first.",
                     need ? Title(need) : "building that no mod adds");
            return true;
        }
    }
    // Asked last because its message is general; the rules above can name their reason.
    if (!IsBuildingAvailable(index)) {
        snprintf(s_szMessage, sizeof s_szMessage, "It cannot be built now.");
        return true;
    }
    return false;
}

void Build(void) {
    const Building* b = Added(s_nSelected);
    if (s_nSelected < 0 || !b) return;
    // The placing tool takes a table index, not the entry number. With 80 game types and nothing
    // skipped, entry 2 is index 82.
    const int index = KorBuildings_Index(s_nSelected);
    if (Refused(b, index)) return;
    g_nSelectedBuilding = g_nPrevSelectedBuilding = index;
    // Cleared so that an old refusal is not shown when the page is opened again.
    s_szMessage[0] = '\0';
    g_nCursorMode = 1;
    g_ppBuildings[index]->bAvailable = 1;
    KorPages_Close();
}

}  // namespace

void KorBuildings_Money(float amount, char* buf, int size) {
    if (!buf || size < 1) return;
    const bool negative = amount < 0.0f;
    double v = (double)amount + 0.5;
    if (v < 0.0) v = -v;
    // Written as a negated test because comparisons with a NaN are false, so it lands here too.
    // The limit also keeps the cast to long long in range.
    if (!(v < 1e15)) v = 0.0;  // NaN and amounts no colony holds
    char digits[24];
    snprintf(digits, sizeof digits, "%lld", (long long)v);
    char grouped[40];
    size_t n = 0;
    const size_t len = strlen(digits);
    for (size_t i = 0; i < len && n + 2 < sizeof grouped; ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets them before the
        // 2 and the 5.
        if (i > 0 && (len - i) % 3 == 0) grouped[n++] = ',';
        grouped[n++] = digits[i];
    }
    grouped[n] = '\0';
    snprintf(buf, (size_t)size, "%s$%s", negative ? "-" : "", grouped);
}

int KorBuildings_Cells(KorCell* cells, int max) {
    if (!cells || max < KOR_OPTIONS_MAX_CELLS) return 0;
    const int count = KorBuildings_Count();
    // The list may have become shorter since the last call, so a choice or first row beyond its
    // end is reset before use.
    if (s_nSelected >= count) s_nSelected = -1;
    if (s_nFirst >= count) s_nFirst = 0;
    KorCell_Set(&cells[0], KOR_CELL_LETTERS, 0.11f, 0.0161f, 0.44f, 0.0286f, "Mod buildings");
    for (int j = 0; j < 8; ++j) {
        const int entry = s_nFirst + j;
        const Building* b = entry < count ? Added(entry) : nullptr;
        if (b) {
            KorCell_Set(&cells[1 + j], KOR_CELL_BAR, 0.0318f, 0.072f + 0.0335f * (float)j, 0.3f, 0.03f, Title(b),
                 entry == s_nSelected);
        } else {
            // Rows past the end still get an empty cell, so the whole array is set.
            KorCell_Set(&cells[1 + j], KOR_CELL_HELP, 0.0318f, 0.072f + 0.0335f * (float)j, 0.3f, 0.03f, "");
        }
    }
    // The same test as in KorBuildings_Click, so "More" responds only while it is shown.
    if (count > 8) {
        KorCell_Set(&cells[9], KOR_CELL_PILL, 0.0318f, 0.344f, kMoreWidth, 0.0286f, "More");
    } else {
        KorCell_Set(&cells[9], KOR_CELL_HELP, 0.0318f, 0.344f, kMoreWidth, 0.0286f, "");
    }
    const Building* chosen = s_nSelected >= 0 ? Added(s_nSelected) : nullptr;
    if (chosen) {
        Details(cells, chosen, KorBuildings_Index(s_nSelected));
    } else {
        for (int k = 10; k <= 16; ++k) KorCell_Set(&cells[k], KOR_CELL_HELP, 0.36f, 0.076f, 0.0f, 0.0f, "");
    }
    // A pending message comes before the general help; the last text appears only when no type was
    // added.
    const char* help = s_szMessage[0] ? s_szMessage
                       : count > 0    ? "Click a building, then Build, then click on the map where it goes."
                                      : "No mod adds a building. A mod adds buildings with a buildings.add.txt "
                                        "file; see the modding guide.";
    KorCell_Set(&cells[17], KOR_CELL_HELP, 0.0318f, 0.3964f, 0.5176f, 0.05f, help);
    return KOR_OPTIONS_MAX_CELLS;
}

void KorBuildings_Click(int cell) {
    const int count = KorBuildings_Count();
    if (cell >= 1 && cell <= 8) {
        const int entry = s_nFirst + cell - 1;
        // A click on an empty row changes nothing; choosing a type drops the message about the
        // previous one.
        if (entry < count) {
            s_nSelected = entry;
            s_szMessage[0] = '\0';
        }
    } else if (cell == 9 && count > 8) {
        // Wraps to the start after the last rows: with 20 types the first row goes 0, 8, 16, 0.
        // The choice stays even when its row is no longer shown.
        s_nFirst += 8;
        if (s_nFirst >= count) s_nFirst = 0;
    } else if (cell == 15) {
        // Without a choice Build returns at once, so a click on the empty cell does nothing.
        Build();
    }
}

void KorBuildings_ResetPage(void) {
    s_nFirst = 0;
    s_nSelected = -1;
    s_szMessage[0] = '\0';
}
