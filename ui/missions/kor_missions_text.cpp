// The custom-missions screen's texts: the list rows and the description box with the
// start date, funds and mod of the selected mission.
#include <cstdio>
#include <cstring>
#include <string>

#include "colony/services/app_services.h"
#include "ui/menu/menu.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"
#include "ui/textfit/kor_textfit.h"

namespace {

// An item's name decides whether it gets a row's text or the description box, and both are drawn
// through KorCm_Wrap, which breaks, shortens and draws the lines. Its count of drawn lines tells
// the description box where its last line goes. What is shown follows the top row, the current
// mission and the note, all set by the clicks.
#define KOR_CM_LINE 196  // characters of one wrapped line

const unsigned kUnlocked = 0xff14ff19u, kLocked = 0xff646464u, kStartLine = 0xff9cc4f0u, kNote = 0xffffe664u;

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Runs of blanks, tabs and line breaks made one blank, none at the ends, at most 399
// characters.
std::string Flattened(const char* text) {
    // Wrapping splits words at blanks only, so tabs and line breaks have to become blanks before
    // the text gets there.
    std::string out;
    for (const char* p = text ? text : ""; *p && out.size() < 399; ++p) {
        if (!Blank(*p)) {
            out += *p;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void RowText(int n, CD3DFont* font, float x0, float y0, float x1, float y1) {
    const int r = n + g_nKorCmTop;
    if (r >= g_nKorCustom) return;
    const Mission* m = MissionList_Find(&g_MissionList, g_aKorCustom[r].szId);
    if (!m) return;
    char line[200];
    // Only the lowest byte of bCompleted decides whether the mission counts as won.
    snprintf(line, sizeof line, "%s%s", KorCm_Title(m), (m->bCompleted & 0xFF) ? "  (won)" : "");
    const float h = KorFont_Height(font);
    const unsigned colour = MissionList_IsUnlocked(&g_MissionList, m->szId) ? kUnlocked : kLocked;
    KorCm_Wrap(font, 1, colour, x0, (y0 + y1 - h) / 2.0f, x1 - x0, line);
}

void DescText(CD3DFont* font, float x0, float y0, float x1, float y1) {
    const float h = KorFont_Height(font);
    // Whole lines that fit the box: a height of 70 with a font of 16 gives 4. A font without
    // height gives 0 and avoids the division.
    const int n = h > 0.0f ? (int)((y1 - y0) / h) : 0;
    if (g_nKorCustom == 0) {
        KorCm_Wrap(font, n, kUnlocked, x0, y0, x1 - x0,
                   "No mod adds a mission. A mod adds missions with a missions.add.txt file in its folder; see the "
                   "modding guide.");
        return;
    }
    const Mission* m = KorCm_CurrentCustom();
    if (!m) {
        KorCm_Wrap(font, n, kUnlocked, x0, y0, x1 - x0, "Click a mission to see what it is about.");
        return;
    }
    // One line is held back for the note or the start line below the description.
    const int used = KorCm_Wrap(font, n - 1, kUnlocked, x0, y0, x1 - x0, Flattened(m->pszDesc).c_str());
    // Leaves a quarter line of space: with y0 100, a font of 16 and 2 lines drawn, the next starts
    // at 136. Without a description it starts one line down, at 116.
    const float y = y0 + (used > 0 ? used + 0.25f : 1.0f) * h;
    // The locked message takes the place of the start line, as there is room for one of them.
    if (g_szKorCmNote[0]) {
        KorCm_Wrap(font, 1, kNote, x0, y, x1 - x0, g_szKorCmNote);
        return;
    }
    char funds[32], line[300];
    KorCm_Funds(m->fFunds, funds, sizeof funds);
    // A month outside 1 to 12 is shown as January, which keeps the index into kMonths valid.
    const int month = m->nStartMonth >= 1 && m->nStartMonth <= 12 ? m->nStartMonth : 1;
    const int row = KorCm_RowOf(m->szId);
    snprintf(line, sizeof line, "Starts %s %ld with %s.  From the mod %s.", kMonths[month - 1], (long)m->lStartYear,
             funds, row >= 0 ? g_aKorCustom[row].szMod : "");
    KorCm_Wrap(font, 1, kStartLine, x0, y, x1 - x0, line);
}

}  // namespace

void KorCm_Funds(float funds, char* buf, int size) {
    // Adding a half before the cut rounds 999.5 to 1000, so it takes the comma branch and prints
    // "$1,000". The %03ld keeps inner zeros, as in "$1,005".
    const long v = (long)(funds + 0.5f);
    if (v < 1000) snprintf(buf, (size_t)size, "$%ld", v);
    else if (v < 1000000) snprintf(buf, (size_t)size, "$%ld,%03ld", v / 1000, v % 1000);
    else snprintf(buf, (size_t)size, "$%ld,%03ld,%03ld", v / 1000000, v / 1000 % 1000, v % 1000);
}

int KorCm_Wrap(CD3DFont* font, int lines, unsigned colour, float x, float y, float width, const char* text) {
    const float h = KorFont_Height(font);
    const char* p = text ? text : "";
    int drawn = 0;
    // With lines at 0 or below nothing is drawn and 0 is returned; the description box relies on
    // this when it has no room.
    while (drawn < lines) {
        while (*p == ' ') ++p;
        if (!*p) break;
        std::string line;
        const char* after = p;
        while (*after) {
            const char* end = after;
            while (*end == ' ') ++end;
            const char* wordEnd = end;
            while (*wordEnd && *wordEnd != ' ') ++wordEnd;
            if (end == wordEnd) break;
            // The first word loses the blanks before it, later words keep the ones in between.
            std::string next = line.empty() ? std::string(end, wordEnd) : line + std::string(after, wordEnd);
            // The first word is accepted even when it is too wide; otherwise no word would be used
            // up and the loop would draw empty lines.
            if (!line.empty() && (next.size() >= KOR_CM_LINE || KorFont_Width(font, next.c_str()) > width)) break;
            // A single word of more than 195 characters is cut here, and its remainder is dropped
            // because after moves to the word's end.
            line = next.substr(0, KOR_CM_LINE - 1);
            after = wordEnd;
        }
        p = after;
        while (*p == ' ') ++p;
        // Dots appear only on the last allowed line, and only when words are left over.
        if (drawn == lines - 1 && *p) {
            std::string dotted = line + "...";
            while (KorFont_Width(font, dotted.c_str()) > width) {
                // Gives up one word at a time until the dots fit: "go to the mine" becomes "go to
                // the...". When the only word left is too wide with them, the dots stand alone.
                const size_t cut = line.find_last_of(' ');
                if (cut == std::string::npos) {
                    dotted = "...";
                    break;
                }
                line.erase(cut);
                dotted = line + "...";
            }
            line = dotted;
        }
        KorApp_DrawText(font, x, y + drawn * h, colour, line.c_str(), 0);
        ++drawn;
    }
    return drawn;
}

// Items other than the rows and the description get no text here.
void KorMissions_Text(CButton* button, CD3DFont* font, float x0, float y0, float x1, float y1) {
    if (!button) return;
    const int n = KorCm_RowIndex(button->szName);
    if (n >= 0) RowText(n, font, x0, y0, x1, y1);
    else if (strcmp(button->szName, "kor_cm_desc") == 0) DescText(font, x0, y0, x1, y1);
}
