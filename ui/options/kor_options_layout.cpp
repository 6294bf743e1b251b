// Placing the items of the options menu for the current page: the picture panel,
// the section tabs, the rows in one or two columns, the note and the bottom buttons.
#include <cstdio>
#include <cstring>

#include "ui/art/kor_art.h"
#include "ui/options/kor_options_local.h"

namespace {

// Accepts null because KorOpt_Add can fail to create an item.
void Place(CButton* b, float x, float y, float w, float h) {
    if (!b) return;
    b->fX = x;
    b->fY = y;
    b->fWidth = w;
    b->fHeight = h;
}

float PillWidth(const char* caption) { return KorOpt_TextWidth(caption) + 0.0332f; }

// The end of the label column from the widest "%s:" of the page's rows.
float LabelEnd(void) {
    float widest = 0.09f;
    for (int i = 0; i < g_KorOpt.nRows; ++i) {
        char label[96];
        snprintf(label, sizeof label, "%s:", g_KorOpt.rows[i]->pszLabel);
        const float w = KorOpt_TextWidth(label);
        if (w > widest) widest = w;
    }
    // The label column stays between 0.09 and 0.165 wide, starting at 0.017: a widest label of
    // 0.12 ends it at 0.137. DrawLabel narrows longer labels to fit.
    return widest > 0.165f ? 0.182f : widest + 0.017f;
}

void PlaceTabs(void) {
    const KorOptionsState& s = g_KorOpt;
    const int n = s.nSec;
    float total = 0.0f;
    for (int i = 0; i < n; ++i) total += KorOpt_TextWidth(s.secName[i]);
    // Shares the spare width of the 0.451 strip among the tabs as padding, after gaps of 0.004.
    // Two tabs with 0.2 of text would get 0.1235 each, which is capped at 0.039.
    float margin = n > 0 ? (0.451f - 0.004f * (float)(n - 1) - total) / (float)n : 0.0f;
    if (margin < 0.004f) margin = 0.004f;
    if (margin > 0.039f) margin = 0.039f;
    // Centres the tabs in the strip: the two tabs of that example leave 0.169 over, so they start
    // at 0.11 + 0.0845 = 0.1945.
    float x = 0.11f + ((0.451f - total) - (float)n * margin - (float)(n - 1) * 0.004f) / 2.0f;
    for (int i = 0; i < KOPT_SECTIONS; ++i) {
        if (i < n) {
            const float w = margin + KorOpt_TextWidth(s.secName[i]);
            Place(s.sec[i], x, 0.0161f, w, 0.0286f);
            x += w + 0.004f;
        } else {
            Place(s.sec[i], 0.11f, 0.0161f, 0.0f, 0.0f);
        }
    }
}

void PlaceRows(float labelStart, float labelEnd, float rowEnd) {
    const KorOptionsState& s = g_KorOpt;
    for (int k = 0; k < KOPT_ROWS; ++k) {
        CButton* const* r = s.row[k];
        if (r[KOPT_PART_BOX]) r[KOPT_PART_BOX]->bClickable = k < s.nRows && KorOpt_IsKey(s.rows[k]);
        if (s.keys) {
            // Key rows fill two columns of nine, the left one first: row 11 is the third in the
            // right column, at y 0.1411.
            const float y = 0.0682f + 0.03646f * (float)(k % 9);
            const bool left = k < 9;
            Place(r[KOPT_PART_LABEL], left ? 0.0318f : 0.2898f, y, left ? 0.1387f : 0.1444f, 0.0299f);
            const float bx = left ? 0.1764f : 0.4401f;
            Place(r[KOPT_PART_BOX], bx, y, 0.1094f, 0.0299f);
            // A key binding has no steps, so its minus and plus get no size.
            Place(r[KOPT_PART_MINUS], bx, y, 0.0f, 0.0f);
            Place(r[KOPT_PART_PLUS], bx, y, 0.0f, 0.0f);
        } else if (k < KOPT_PAGE_ROWS) {
            const float y = 0.0708f + 0.04036f * (float)k;
            Place(r[KOPT_PART_LABEL], labelStart, y, labelEnd - labelStart, 0.0299f);
            Place(r[KOPT_PART_MINUS], labelEnd + 0.0078f, y - 0.0008f, 0.02625f, 0.031667f);
            // The box takes what is left between minus and plus. With the default columns it runs
            // from 0.2799 to 0.4654.
            Place(r[KOPT_PART_BOX], labelEnd + 0.0371f, y, rowEnd - 0.0059f - (labelEnd + 0.0371f), 0.0299f);
            Place(r[KOPT_PART_PLUS], rowEnd, y - 0.0008f, 0.02625f, 0.031667f);
        } else {
            // Rows beyond the eight of a page are parked without size at the position of the
            // eighth row.
            Place(r[KOPT_PART_LABEL], labelStart, 0.35332f, 0.0f, 0.0f);
            Place(r[KOPT_PART_BOX], labelStart, 0.35332f, 0.0f, 0.0f);
            Place(r[KOPT_PART_MINUS], labelStart, 0.35252f, 0.0f, 0.0f);
            Place(r[KOPT_PART_PLUS], labelStart, 0.35252f, 0.0f, 0.0f);
        }
    }
}

void PlaceButtons(void) {
    const KorOptionsState& s = g_KorOpt;
    const float y = 0.4523f, h = 0.0286f, right = 0.5494f;
    const char* action = s.keys ? "Default keys" : "Reset page";
    const float aw = PillWidth(action);
    Place(s.action, 0.0318f, y, aw, h);
    const bool actionShown = s.nRows > 0 && (!s.scope || s.nSec > 1);
    const char* a2 = s.scope ? s.scope->pszAction2 : nullptr;
    // Moves to the left edge when the first action button is not shown, so no hole is left.
    Place(s.action2, actionShown ? 0.0318f + aw + 0.006f : 0.0318f, y, PillWidth(a2 ? a2 : ""), h);
    const char* apply = "Apply display changes";
    const float applyW = KorArt_CanLetter(apply) ? PillWidth(apply) : 0.2117f;
    Place(s.apply, right - applyW, y, applyW, h);
    const float moreW = KorArt_CanLetter("More") ? PillWidth("More") : 0.0672f;
    Place(s.page, right - moreW, y, moreW, h);
    const char* a3 = s.scope ? s.scope->pszAction3 : nullptr;
    const float a3w = a3 && KorArt_CanLetter(a3) ? PillWidth(a3) : 0.0732f;
    // Ends left of "More" when the section has several pages, otherwise at the right edge.
    const float a3end = s.nChunks > 1 ? right - moreW - 0.006f : right;
    Place(s.action3, a3end - a3w, y, a3w, h);
}

}  // namespace

float KorOpt_TextWidth(const char* text) {
    if (!text) return 0.0f;
    // 0.000625 is 1/1600, the same scale the drawing uses, so measured and drawn widths agree at
    // every resolution.
    if (KorArt_CanLetter(text)) return KorArt_LetterWidth(text) * 0.000625f;
    return 0.0085f * (float)strlen(text);
}

CButton* KorOpt_Add(CMenu* menu, const char* name, int clickable, float x, float y, float w, float h,
                    int enableData, const char* tooltip) {
    if (!menu || !name) return nullptr;
    // An existing button is returned as it is; the position, flags and tooltip passed in are not
    // applied to it.
    for (CButton* b = menu->pButtons; b; b = (CButton*)b->pNext)
        if (strcmp(b->szName, name) == 0) return b;
    CButton* b = CMenu_AddButton(menu, name, x, y, w, h);
    if (!b) return nullptr;
    CButton_SetTooltip(b, tooltip ? tooltip : "");
    b->bClickable = clickable;
    b->bOnByDefault = 1;
    b->nState = KOR_BUTTON_IDLE;
    b->nOpenOrder = 0;
    b->bEnableData = enableData;
    b->nValue = -1;
    return b;
}

void KorOpt_Layout(void) {
    KorOptionsState& s = g_KorOpt;
    // Ends cell mode, so the box items stand for rows again.
    s.nCells = 0;
    memset(&s.panelInfo, 0, sizeof s.panelInfo);
    s.panel = 0;
    // The null row asks whether this section has a panel at all. The info was cleared first, so
    // nothing from another page survives.
    if (!s.keys && s.nRows > 0 && s.scope && s.scope->pfnPanel &&
        s.scope->pfnPanel(KorOpt_SectionName(), nullptr, &s.panelInfo)) {
        s.panel = 1;
    }
    float labelStart = 0.0318f, labelEnd = 0.2428f, rowEnd = 0.4713f;
    if (s.panel) {
        labelEnd = LabelEnd();
        float factor = s.panelInfo.fScale > 0.0f ? s.panelInfo.fScale : 1.0f;
        if (factor > 1.17f) factor = 1.17f;
        // Width and height are fractions of different lengths, so the aspect ratio makes the panel
        // square at factor 1: on 1600 by 1200, 0.1758 wide and 0.2344 high are both about 281
        // pixels.
        const float aspect = g_nScreenHeight > 0 ? (float)g_nScreenWidth / (float)g_nScreenHeight : 1.0f;
        Place(s.panelItem, 0.3804f, 0.0695f, 0.1758f, 0.1758f * aspect * factor);
        labelStart = 0.017f;
        rowEnd = 0.34635f;
    } else {
        Place(s.panelItem, 0.3804f, 0.0695f, 0.0f, 0.0f);
    }
    PlaceTabs();
    PlaceRows(labelStart, labelEnd, rowEnd);
    if (s.keys) {
        // Nine key rows reach further down than eight ordinary ones, so the note starts lower and
        // is less tall.
        Place(s.note, 0.0318f, 0.412f, 0.5176f, 0.0363f);
    } else {
        Place(s.note, 0.0318f, 0.3964f, 0.5176f, 0.0519f);
    }
    PlaceButtons();
}
