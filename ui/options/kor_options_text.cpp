// The texts of the options screen drawn with the font: captions that the art cannot
// letter, labels, values, the note with the hovered row's help, cells, the panel's
// lines, the own pages' summaries and the notes on other menus.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "colony/services/app_services.h"
#include "platform/runtime/kor_clock.h"
#include "ui/art/kor_art.h"
#include "ui/options/kor_options_local.h"
#include "ui/textfit/kor_textfit.h"

namespace {

// Draws the font text of menu buttons that belong to the options screen. KorOptions_DrawText turns
// the button's place into pixels, hands it over if another screen claims it, and otherwise finds
// its kind, brings the page up to date and checks visibility before a helper draws. Captions the
// art can letter are skipped, so they do not appear twice. Text with limited room goes through
// KorOpt_TextFit or KorOpt_HelpText, which shrink the font for one string and restore it
// afterwards, while WrappedCell keeps the font's size and cuts the text instead.
const uint32_t kDefaultColour = 0xff14ff19u;
const uint32_t kChangedColour = 0xffffde3cu;
const uint32_t kEnvColour = 0xffa0a8b0u;
const uint32_t kPromptColour = 0xffe0e8f0u;
const uint32_t kHintColour = 0xff9cc4f0u;
const uint32_t kTitleColour = 0xffffe664u;

float SW(void) { return (float)g_nScreenWidth; }
float SH(void) { return (float)g_nScreenHeight; }
float FontH(void) { return 0.0299f * 0.87f * SH(); }

bool Lettered(const char* text) { return g_KorOpt.art && KorArt_CanLetter(text); }

void Draw(CD3DFont* font, float x, float y, uint32_t colour, const char* text, float scale) {
    KorApp_DrawText(font, x, y, colour, text, scale > 1.001f ? 4u : 0u);
}

// The value a row's box shows.
void ValueText(const KorSettingDef* row, char* out, size_t size, uint32_t* colour) {
    const KorOptionsState& s = g_KorOpt;
    const bool env = KorSet_IsOverridden(row) != 0;
    *colour = env ? kEnvColour : KorOptions_IsDefault(row) ? kDefaultColour : kChangedColour;
    // Capture and edit return early, so neither the stored value nor the environment suffix
    // appears while the row waits for input.
    if (row == s.capture) {
        snprintf(out, size, "press a key...");
        *colour = kChangedColour;
        return;
    }
    if (row == s.edit) {
        snprintf(out, size, "%.10s_", s.editBuf);
        *colour = kChangedColour;
        return;
    }
    char text[KOR_SETTING_TEXT];
    KorSet_Text(row, text, (int)sizeof text);
    // low holds three characters at most, so the length check below is what keeps "offset" from
    // becoming "OFF"; it reaches the last branch and becomes "Offset".
    char low[4] = "";
    for (int i = 0; i < 3 && text[i]; ++i) low[i] = (char)tolower((unsigned char)text[i]);
    if (strcmp(low, "on") == 0 && strlen(text) == 2) {
        snprintf(text, sizeof text, "ON");
    } else if (strcmp(low, "off") == 0 && strlen(text) == 3) {
        snprintf(text, sizeof text, "OFF");
    } else if (text[0] >= 'a' && text[0] <= 'z') {
        text[0] = (char)(text[0] - 'a' + 'A');
    }
    snprintf(out, size, "%s%s", text, env ? "  (set by environment)" : "");
}

void NoteText(CD3DFont* font, float x0, float y0, float x1) {
    const KorOptionsState& s = g_KorOpt;
    char text[400];
    uint32_t colour = kPromptColour;
    // The first case that applies wins: waiting input, then the hovered row, then a pending
    // restart, then the hint.
    if (s.capture) {
        snprintf(text, sizeof text, "Press the new key for %s. Esc cancels.", s.capture->pszLabel);
    } else if (s.edit) {
        snprintf(text, sizeof text, "Type a number for %s and press Enter. Esc cancels.", s.edit->pszLabel);
    } else if (s.hoverNow >= 0 && s.hoverNow < s.nRows) {
        const KorSettingDef* row = s.rows[s.hoverNow];
        // A row without help leaves the note empty; the restart notice and the hint do not step
        // in.
        if (!row->pszHelp) return;
        const char* help = row->pszHelp;
        if ((row->nFlags & KOR_SETF_APPLY_MASK) == KOR_SETF_RESTART) {
            const size_t n = strlen(help);
            const bool stop = n > 0 && help[n - 1] == '.';
            snprintf(text, sizeof text, "%s%s Takes effect the next time the game starts.", help, stop ? "" : ".");
        } else {
            snprintf(text, sizeof text, "%s", help);
        }
    } else if (KorSettings_Pending() & KOR_PENDING_RESTART) {
        snprintf(text, sizeof text, "Some changes take effect the next time the game starts.");
        colour = kChangedColour;
    } else {
        snprintf(text, sizeof text, "Point at a setting to see what it does.");
        colour = kHintColour;
    }
    KorOpt_HelpText(font, colour, text, x0, y0, x1 - x0, 0.026f * SH());
}

// Wrapped text of several lines in the cell, "..." where it runs out.
void WrappedCell(CD3DFont* font, const char* text, float x0, float y0, float x1, float y1) {
    const float lineH = KorFont_Height(font);
    // Whole lines only: a cell 70 pixels high with a font of 20 gets 3. A cell lower than one line
    // still gets one.
    int lines = lineH > 0.0f ? (int)((y1 - y0) / lineH) : 1;
    if (lines < 1) lines = 1;
    const char* p = text;
    for (int i = 0; i < lines && *p; ++i) {
        char line[400] = "";
        size_t len = 0;
        while (*p == ' ') ++p;
        while (*p && *p != '\n') {
            const char* e = p;
            while (*e && *e != ' ' && *e != '\n') ++e;
            size_t wl = (size_t)(e - p);
            if (wl > 196) wl = 196;
            char trial[400];
            snprintf(trial, sizeof trial, "%s%s%.*s", line, len ? " " : "", (int)wl, p);
            // The first word of a line is taken even when too wide; otherwise the line would stay
            // empty and the next would stop at the same word.
            if (len && KorFont_Width(font, trial) > x1 - x0) break;
            snprintf(line, sizeof line, "%s", trial);
            len = strlen(line);
            p = e;
            while (*p == ' ') ++p;
        }
        if (*p == '\n') ++p;
        // Text remains but this is the last line: whole words come off the end until "..." fits.
        // If the only word left is still too wide, the line is emptied and the dots stand alone,
        // which also ends the loop.
        if (i == lines - 1 && *p) {
            char trial[404];
            for (;;) {
                snprintf(trial, sizeof trial, "%s...", line);
                if (!line[0] || KorFont_Width(font, trial) <= x1 - x0) break;
                char* sp = strrchr(line, ' ');
                if (sp) {
                    *sp = '\0';
                } else {
                    line[0] = '\0';
                }
            }
            KorApp_DrawText(font, x0, y0 + (float)i * lineH, kHintColour, trial, 0);
            return;
        }
        KorApp_DrawText(font, x0, y0 + (float)i * lineH, kHintColour, line, 0);
    }
}

void CellText(CD3DFont* font, int k, float x0, float y0, float x1, float y1, float yc) {
    const KorCell& c = g_KorOpt.cells[k];
    switch (c.nKind) {
        case KOR_CELL_PICTURE:
            if (c.szText[0] && !Lettered(c.szText)) {
                KorOpt_TextFit(font, kPromptColour, c.szText, (x0 + x1) / 2.0f, y1 - 0.013f * SH(), x1 - x0,
                               0.022f * SH(), 1);
            }
            break;
        case KOR_CELL_PILL:
            if (!Lettered(c.szText)) {
                KorOpt_TextFit(font, 0xffffffffu, c.szText, (x0 + x1) / 2.0f, yc, (x1 - x0) - 0.008f * SW(), y1 - y0, 1);
            }
            break;
        case KOR_CELL_BAR:
            KorOpt_TextFit(font, c.bOn ? kChangedColour : kPromptColour, c.szText, x0 + 0.006f * SW(), yc,
                           (x1 - x0) - 0.012f * SW(), y1 - y0, 0);
            break;
        case KOR_CELL_FIELD: {
            char text[404];
            // The cursor blinks by the clock: it shows while g_tNow / 400 is odd, so at 1300 (3)
            // and not at 1000 (2).
            const bool cursor = c.bOn && (g_tNow / 400u) % 2u == 1u;
            snprintf(text, sizeof text, "%s%s", c.szText, cursor ? "_" : "");
            KorOpt_TextFit(font, kChangedColour, text, x0 + 0.0078f * SW(), yc, (x1 - x0) - 0.0137f * SW(), FontH(), 0);
            break;
        }
        case KOR_CELL_LETTERS:
            if (!Lettered(c.szText)) KorOpt_TextFit(font, kTitleColour, c.szText, x0, yc, x1 - x0, FontH(), 0);
            break;
        case KOR_CELL_HELP: KorOpt_HelpText(font, kHintColour, c.szText, x0, y0, x1 - x0, 0.026f * SH()); break;
        case KOR_CELL_WRAPPED: WrappedCell(font, c.szText, x0, y0, x1, y1); break;
        default: break;
    }
}

void OwnOpenText(CD3DFont* font, const CButton* button, float menuX, float menuY, float x0, float y0, float x1,
                 float y1) {
    const KorOwnPage* p = KorOpt_PageOfButton(button->szName);
    if (!p) return;
    if (p->pfnSummary) {
        char summary[KOR_OPTIONS_NOTE_TEXT] = "";
        p->pfnSummary(summary, (int)sizeof summary);
        if (summary[0]) {
            // afPanel is relative to the menu, not to the button, and gives left edge, vertical
            // centre and width as fractions of the screen.
            KorOpt_TextFit(font, kChangedColour, summary, (menuX + p->afPanel[0]) * SW(), (menuY + p->afPanel[1]) * SH(),
                           p->afPanel[2] * SW(), FontH(), 0);
        }
    }
    if (p->pszCaption && !Lettered(p->pszCaption)) {
        KorOpt_TextFit(font, 0xffffffffu, p->pszCaption, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f,
                       (x1 - x0) - 0.008f * SW(), y1 - y0, 1);
    }
}

}  // namespace

// Null means no caption for this kind, index or name, and callers must test for it. The text is
// not copied: the pointer is the one held by the section list, the page or a literal.
const char* KorOpt_Caption(int kind, int index, const char* name) {
    const KorOptionsState& s = g_KorOpt;
    switch (kind) {
        case KOPT_SECTION: return index >= 0 && index < s.nSec ? s.secName[index] : nullptr;
        case KOPT_PAGE: return "More";
        case KOPT_APPLY: return "Apply display changes";
        case KOPT_ACTION: return s.keys ? "Default keys" : "Reset page";
        case KOPT_ACTION2: return s.scope ? s.scope->pszAction2 : nullptr;
        case KOPT_ACTION3: return s.scope ? s.scope->pszAction3 : nullptr;
        case KOPT_OWNOPEN: {
            const KorOwnPage* p = KorOpt_PageOfButton(name);
            return p ? p->pszCaption : nullptr;
        }
        default: return nullptr;
    }
}

void KorOpt_TextFit(CD3DFont* font, uint32_t colour, const char* text, float x, float y, float maxWidth,
                    float maxHeight, int align) {
    if (!font || !text) return;
    const float w = KorFont_Width(font, text), h = KorFont_Height(font);
    float s = 1.0f;
    // s is a divisor, and the width test starts from the height's result, so both limits hold.
    // Text 300 by 40 in a room of 100 by 20 first gets s = 2; then 300 / 2 = 150 is still too wide
    // and s becomes 3. A limit of 0 or less is ignored.
    if (maxHeight > 0.0f && h > maxHeight) s = h / maxHeight;
    if (maxWidth > 0.0f && w / s > maxWidth) s = w / maxWidth;
    const float before = KorFont_Shrink(font, s);
    // align 1 centres on x, 2 ends at x and 0 starts there, while y is the vertical centre in each
    // case. In the example above align 1 shifts left by 300 / 3 / 2 = 50.
    const float dx = align == 1 ? w / s / 2.0f : align == 2 ? w / s : 0.0f;
    Draw(font, x - dx, y - h / s / 2.0f, colour, text, s);
    KorFont_Restore(font, before);
}

// Wraps text into two lines at most from y downward, unlike KorOpt_TextFit, where y is the middle.
void KorOpt_HelpText(CD3DFont* font, uint32_t colour, const char* text, float x, float y, float maxWidth,
                     float maxHeight) {
    if (!font || !text || !text[0]) return;
    const float h = KorFont_Height(font);
    float scale = maxHeight > 0.0f && h > maxHeight ? h / maxHeight : 1.0f;
    char lines[2][200];
    // Each retry raises the divisor by 12 percent and wraps afresh. After four retries it is about
    // 1.57 times the first (1.12 to the fourth), and words that still do not fit are left out.
    for (int attempt = 0; attempt < 5; ++attempt) {
        lines[0][0] = lines[1][0] = '\0';
        const char* p = text;
        int line = 0;
        bool more = false;
        while (*p) {
            while (*p == ' ') ++p;
            if (!*p) break;
            const char* e = p;
            while (*e && *e != ' ') ++e;
            // Also guards the array: line can reach 2 below, and lines has no such entry.
            if (line >= 2) {
                more = true;
                break;
            }
            char trial[400];
            snprintf(trial, sizeof trial, "%s%s%.*s", lines[line], lines[line][0] ? " " : "", (int)(e - p), p);
            // p stays put, so the same word is tried again at the start of the next line. An empty
            // line accepts the word whatever its width.
            if (lines[line][0] && KorFont_Width(font, trial) / scale > maxWidth) {
                ++line;
                continue;
            }
            snprintf(lines[line], sizeof lines[line], "%.199s", trial);
            p = e;
        }
        if (!more || attempt == 4) break;
        scale *= 1.12f;
    }
    const float before = KorFont_Shrink(font, scale);
    for (int i = 0; i < 2; ++i)
        if (lines[i][0]) Draw(font, x, y + (float)i * h / scale, colour, lines[i], scale);
    KorFont_Restore(font, before);
}

// Returns 1 when the button is dealt with here, even if nothing was drawn, and 0 for a null or
// foreign button.
int KorOptions_DrawText(CButton* button, float menuX, float menuY, CD3DFont* font) {
    if (!button) return 0;
    // Positions are fractions of the screen: menu 0.25 plus button 0.25 on a width of 1920 gives
    // x0 = 960.
    const float x0 = (menuX + button->fX) * SW(), y0 = (menuY + button->fY) * SH();
    const float x1 = x0 + button->fWidth * SW(), y1 = y0 + button->fHeight * SH(), yc = (y0 + y1) / 2.0f;
    if (KorOptionsScreen* sc = KorPages_ScreenOf(button->szName)) {
        if (sc->pfnText && font && button->nState != KOR_BUTTON_DISABLED) sc->pfnText(button, font, x0, y0, x1, y1);
        return 1;
    }
    if (!KorOptions_IsOurs(button->szName)) return 0;
    int index = -1;
    const int kind = KorOpt_KindOf(button->szName, &index);
    // Relies on the order of the kind values: those up to KOPT_OPEN get no text here.
    if (kind <= KOPT_OPEN || !font) return 1;
    // Must come before the visibility test, because it may rebuild the rows and sections that
    // index refers to.
    KorOpt_PageSync();
    KorOptionsState& s = g_KorOpt;
    if (kind == KOPT_TITLE) s.drawn = 1;
    // Passing this test also proves the index: a label, or a box without cells, has a row behind
    // it, so s.rows[index] below needs no check.
    if (button->nState == KOR_BUTTON_DISABLED || !KorOpt_Visible(kind, index, button->szName)) return 1;
    switch (kind) {
        case KOPT_TITLE:
            if (s.nCells == 0 && s.scope && s.nSec <= 1 && s.scope->pszTitle && !Lettered(s.scope->pszTitle)) {
                KorOpt_TextFit(font, kTitleColour, s.scope->pszTitle, x0, y0 + 0.0286f * SH() / 2.0f, 0.451f * SW(),
                               FontH(), 0);
            }
            break;
        case KOPT_OWNOPEN: OwnOpenText(font, button, menuX, menuY, x0, y0, x1, y1); break;
        case KOPT_SECTION:
        case KOPT_PAGE:
        case KOPT_APPLY:
        case KOPT_ACTION:
        case KOPT_ACTION2:
        case KOPT_ACTION3: {
            const char* caption = KorOpt_Caption(kind, index, button->szName);
            if (caption && !Lettered(caption)) {
                KorOpt_TextFit(font, 0xffffffffu, caption, (x0 + x1) / 2.0f, yc, (x1 - x0) - 0.008f * SW(), y1 - y0, 1);
            }
            break;
        }
        case KOPT_NOTE: NoteText(font, x0, y0, x1); break;
        case KOPT_LABEL: {
            char label[96];
            snprintf(label, sizeof label, "%s:", s.rows[index]->pszLabel);
            if (!Lettered(label)) KorOpt_TextFit(font, kPromptColour, s.rows[index]->pszLabel, x1, yc, x1 - x0, FontH(), 2);
            break;
        }
        case KOPT_BOX:
            if (s.nCells > 0) {
                CellText(font, index, x0, y0, x1, y1, yc);
            } else {
                // The 32 extra characters leave room for the 22 of the environment suffix that
                // ValueText may add.
                char text[KOR_SETTING_TEXT + 32];
                uint32_t colour;
                ValueText(s.rows[index], text, sizeof text, &colour);
                KorOpt_TextFit(font, colour, text, x0 + 0.0078f * SW(), yc, (x1 - x0) - 0.0137f * SW(), FontH(), 0);
            }
            break;
        case KOPT_PANEL:
            if (s.panelInfo.szTitle[0] && !Lettered(s.panelInfo.szTitle)) {
                KorOpt_TextFit(font, kTitleColour, s.panelInfo.szTitle, (x0 + x1) / 2.0f, y1 + 0.016f * SH(), x1 - x0,
                               FontH(), 1);
            }
            if (s.panelInfo.szText[0]) {
                KorOpt_TextFit(font, kHintColour, s.panelInfo.szText, (x0 + x1) / 2.0f, y1 + 0.037f * SH(),
                               (x1 - x0) + 0.01f * SW(), 0.021f * SH(), 1);
            }
            break;
        case KOPT_MNOTE: {
            const KorOptionsNote* n = KorPages_NoteAt(index);
            char text[KOR_OPTIONS_NOTE_TEXT] = "";
            // text stays empty when the note or its callback is missing, and then nothing is
            // drawn.
            if (n && n->pfnText) n->pfnText(text, (int)sizeof text);
            if (text[0]) KorOpt_HelpText(font, kChangedColour, text, x0, y0, x1 - x0, 0.026f * SH());
            break;
        }
        default: break;
    }
    return 1;
}
