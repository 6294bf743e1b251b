// Drawing the options screen's items: pills, the row bar, value boxes, cells and the
// picture panel, in the menu art when it is ready, else in flat rectangles.
#include <cstdio>
#include <cstring>

#include "ui/art/kor_art.h"
#include "ui/options/kor_options_local.h"

namespace {

// Game buttons that sit on the options menu beside the program's own items. GameTabs and
// KorOptions_DrawButton match them by exact name and disable them at the main menu.
const char* const kGameTabs[] = {"options_audio", "options_video", "loadsave", "colony_help"};

float SW(void) { return (float)g_nScreenWidth; }
float SH(void) { return (float)g_nScreenHeight; }

// Fills the whole grown rectangle rather than its outline, so it has to be drawn before the fill
// that covers its middle and leaves a rim of grow pixels.
void Frame(IDirect3DDevice8* d, float x0, float y0, float x1, float y1, float grow, uint32_t colour) {
    KorArt_Flat(d, x0 - grow, y0 - grow, x1 + grow, y1 + grow, colour);
}

void FlatBox(IDirect3DDevice8* d, float x0, float y0, float x1, float y1) {
    if (g_KorOpt.art) {
        KorArt_Box(d, x0, y0, x1, y1);
        return;
    }
    Frame(d, x0, y0, x1, y1, 1.0f, 0xc0a0c8f0u);
    KorArt_Flat(d, x0, y0, x1, y1, 0xb0061830u);
}

// Letters placed as pills and labels place them, s the fitting scale.
float LetterY(float y0, float y1, float s) { return (y0 + y1 - 0.0191017f * SH() * s) / 2.0f + SH() / 768.0f; }

// Away from the main menu only a disabled button is set back to idle; a hover or pressed state is
// left alone, since this runs with each title drawing.
void GameTabs(bool atMain) {
    for (CButton* b = g_KorOpt.opt ? g_KorOpt.opt->pButtons : nullptr; b; b = (CButton*)b->pNext) {
        for (const char* t : kGameTabs) {
            if (strcmp(b->szName, t) != 0) continue;
            if (atMain) {
                b->nState = KOR_BUTTON_DISABLED;
            } else if (b->nState == KOR_BUTTON_DISABLED) {
                b->nState = KOR_BUTTON_IDLE;
            }
        }
    }
}

// Compares pointers, not names, because the game's other menus can hold buttons of the same name.
// A null menu owns nothing.
bool OwnsButton(const CMenu* m, const CButton* button) {
    for (const CButton* b = m ? m->pButtons : nullptr; b; b = (const CButton*)b->pNext)
        if (b == button) return true;
    return false;
}

// Once a frame, with the title: the hover row moves on, and an own page's cells
// replace its rows or give them back.
void TitleFrame(void) {
    KorOptionsState& s = g_KorOpt;
    s.drawn = 1;  // the keyboard poll keeps capture and number entry while the screen shows
    // Rows report into hoverNow as they are drawn, so highlights use the complete result of the
    // frame before. -1 means that no row reported.
    s.hover = s.hoverNow;
    s.hoverNow = -1;
    GameTabs(g_bAtMainMenu != 0);
    int n = 0;
    if (s.scope && s.scope->pfnCells) {
        s.typing = 0;
        n = s.scope->pfnCells(s.cells, KOR_OPTIONS_MAX_CELLS);
        // The callback's return value is not trusted to stay within the array it was given.
        if (n > KOR_OPTIONS_MAX_CELLS) n = KOR_OPTIONS_MAX_CELLS;
    } else {
        s.typing = 0;
    }
    if (n > 0) {
        for (int k = 0; k < KOPT_ROWS; ++k) {
            for (int p = 0; p < 4; ++p) {
                CButton* b = s.row[k][p];
                if (!b) continue;
                // Cell k borrows the box item of row k. The other three parts, and boxes past the
                // last cell, shrink to nothing so they neither show nor take clicks.
                if (p == KOPT_PART_BOX && k < n) {
                    const KorCell& c = s.cells[k];
                    b->fX = c.fX;
                    b->fY = c.fY;
                    b->fWidth = c.fWidth;
                    b->fHeight = c.fHeight;
                    // The range test relies on the clickable kinds standing together in the enum,
                    // from picture to field.
                    b->bClickable = c.nKind >= KOR_CELL_PICTURE && c.nKind <= KOR_CELL_FIELD;
                    // An active field sends the keyboard to the page's pfnKey through
                    // KorOptions_TypeKeys. The flag is cleared above each frame, so it lapses as
                    // soon as the field is off.
                    if (c.nKind == KOR_CELL_FIELD && c.bOn) s.typing = 1;
                } else {
                    b->fWidth = b->fHeight = 0.0f;
                    if (p == KOPT_PART_BOX) b->bClickable = 0;
                }
            }
        }
        s.capture = nullptr;
        s.nCells = n;
    } else if (s.nCells > 0) {
        KorOpt_Layout();
    }
}

void DrawCell(IDirect3DDevice8* d, int k, float x0, float y0, float x1, float y1, int state) {
    KorOptionsState& s = g_KorOpt;
    const KorCell& c = s.cells[k];
    switch (c.nKind) {
        case KOR_CELL_PICTURE: {
            // A captioned picture gives up a strip at its bottom for the text: 0.026 of a 768
            // pixel screen is about 20 pixels. Without a caption the picture fills the whole cell.
            const float t = c.szText[0] ? 0.026f * SH() : 0.0f;
            const uint32_t frame = c.bOn ? 0xffffaa28u : state > 0 ? 0xffffde3cu : 0xc0a0c8f0u;
            KorArt_Flat(d, x0 - 2, y0 - 2, x1 + 2, y1 - t + 2, frame);
            KorArt_Flat(d, x0, y0, x1, y1 - t, 0xff061830u);
            // The page paints over the dark ground just drawn, inside the frame and above the
            // caption strip.
            if (s.scope->pfnCellDraw) s.scope->pfnCellDraw(k, d, x0, y0, x1, y1 - t);
            if (s.art && KorArt_CanLetter(c.szText)) {
                const float sx = SW() / 1600.0f * 0.62f, sy = SH() * 0.49f / 590.0f * 0.62f;
                const float w = KorArt_LetterWidth(c.szText);
                // Only the width is squeezed when the caption is too long; the letter height stays
                // the same for all pictures.
                const float fx = w * sx > x1 - x0 ? (x1 - x0) / w : sx;
                KorArt_Letter(d, (x0 + x1 - w * fx) / 2.0f, y1 - t + 0.006f * SH(), fx, sy, c.szText,
                              c.bOn ? 0xffffc080u : 0xffffffffu);
            }
            break;
        }
        case KOR_CELL_PILL: KorOpt_Pill(d, c.szText, c.bOn, x0, y0, x1, y1, state); break;
        case KOR_CELL_BAR:
            // An idle bar that is off draws nothing, so whatever lies beneath it stays visible.
            if (c.bOn || state > 0) KorArt_Flat(d, x0, y0, x1, y1, c.bOn ? 0xff2a8cf8u : 0xff147df6u);
            break;
        case KOR_CELL_FIELD: FlatBox(d, x0, y0, x1, y1); break;
        case KOR_CELL_LETTERS:
            if (s.art && KorArt_CanLetter(c.szText)) {
                KorArt_Letter(d, x0, (y0 + y1 - 0.0191017f * SH()) / 2.0f, SW() / 1600.0f, SH() * 0.49f / 590.0f,
                              c.szText, 0xffffffffu);
            }
            break;
        default: break;
    }
}

void DrawLabel(IDirect3DDevice8* d, int k, float menuX, float x0, float y0, float x1, float y1) {
    KorOptionsState& s = g_KorOpt;
    if (k == s.hover && !s.keys) {
        // With the panel shown the highlight stops at 0.3756, just short of the panel's left edge
        // at 0.3804 that KorOpt_Layout sets.
        const float a = s.panel ? 0.012f : 0.022f, b = s.panel ? 0.3756f : 0.557f;
        KorArt_Flat(d, SW() * (menuX + a), y0 - 0.004f * SH(), SW() * (menuX + b), y1 + 0.003f * SH(), 0xff147df6u);
    }
    char label[96];
    snprintf(label, sizeof label, "%s:", s.rows[k]->pszLabel);
    if (!s.art || !KorArt_CanLetter(label)) return;
    const float sy = SH() * 0.49f / 590.0f;
    float sx = SW() / 1600.0f;
    const float w = KorArt_LetterWidth(label);
    // A label wider than its column is narrowed to fit exactly: 300 pixels of text in a 240 pixel
    // column are drawn at 0.8 of their width. Drawing from x1 - w * sx then keeps the colon at the
    // column's right edge.
    if (w * sx > x1 - x0 && w > 0.0f) sx = (x1 - x0) / w;
    KorArt_Letter(d, x1 - w * sx, LetterY(y0, y1, 1.0f), sx, sy, label, 0xffffffffu);
}

// Needs an own page in s.scope, which KorOpt_Layout requires before it gives the panel any size.
void DrawPanel(IDirect3DDevice8* d, float x0, float y0, float x1, float y1, int state) {
    KorOptionsState& s = g_KorOpt;
    // The hover index dates from the last frame and the page may have been rebuilt since, so it is
    // checked against nRows. The callbacks get a null row when none is hovered.
    const KorSettingDef* row = s.hover >= 0 && s.hover < s.nRows ? s.rows[s.hover] : nullptr;
    const char* sec = KorOpt_SectionName();
    // Asked again at each drawing, so the title below follows the hovered row.
    if (s.scope->pfnPanel) s.scope->pfnPanel(sec, row, &s.panelInfo);
    // The rim lights up under the mouse only when the page handles panel clicks.
    const bool lit = s.scope->pfnPanelClick && state > 0;
    Frame(d, x0, y0, x1, y1, 2.0f, lit ? 0xffffde3cu : 0xc0a0c8f0u);
    KorArt_Flat(d, x0, y0, x1, y1, 0xff061830u);
    if (s.scope->pfnPanelDraw) s.scope->pfnPanelDraw(sec, row, d, x0, y0, x1, y1);
    const char* title = s.panelInfo.szTitle;
    if (s.art && KorArt_CanLetter(title)) {
        float sx = SW() / 1600.0f * 0.78f;
        const float sy = SH() * 0.49f / 590.0f * 0.78f, w = KorArt_LetterWidth(title);
        if (w * sx > x1 - x0 && w > 0.0f) sx = (x1 - x0) / w;
        KorArt_Letter(d, (x0 + x1 - w * sx) / 2.0f, y1 + 0.007f * SH(), sx, sy, title, 0xffffffffu);
    }
}

}  // namespace

void KorOpt_Pill(IDirect3DDevice8* d, const char* caption, int on, float x0, float y0, float x1, float y1, int state) {
    if (g_KorOpt.art) {
        KorArt_Pill(d, x0, y0, x1, y1, on, state > 0 ? 0xffffffffu : 0xffe2e2e2u);
        if (!KorArt_CanLetter(caption)) return;
        const float w = KorArt_LetterWidth(caption) * SW() / 1600.0f;
        // Letters scale with the pill's height, with 0.0286 of the screen height as size 1. A pill
        // twice that tall starts with s = 2.
        float s = (y1 - y0) / (0.0286f * SH());
        // Keeps 0.35 of the height free at each end for the rounding: a 200 by 30 pill leaves 179
        // pixels for text. If s must shrink it scales both directions, so the letters keep their
        // proportions, unlike row labels.
        const float room = (x1 - x0) - 0.7f * (y1 - y0);
        if (w * s > room && w > 0.0f) s = room / w;
        KorArt_Letter(d, (x0 + x1 - w * s) / 2.0f, LetterY(y0, y1, s), s * SW() / 1600.0f, s * SH() * 0.49f / 590.0f,
                      caption, 0xffffffffu);
        return;
    }
    Frame(d, x0, y0, x1, y1, 1.0f, 0xc0a0c8f0u);
    uint32_t fill;
    if (on) {
        fill = state > 0 ? 0xf0e89030u : 0xe0d07818u;
    } else {
        fill = state > 1 ? 0xf03c8cd0u : state == 1 ? 0xe0286cb0u : 0xc8164c88u;
    }
    KorArt_Flat(d, x0, y0, x1, y1, fill);
}

// Updates an item's state and draws it. Returns 1 when the item is finished with here; tab, minus
// and plus, which have bitmaps in KorOptions_ArtName, return 0 after their state is set. Without a
// device the state is still updated for the program's own items, but nothing is drawn.
int KorOptions_DrawButton(CButton* button, IDirect3DDevice8** ppDevice, float menuX, float menuY) {
    if (!button) return 0;
    IDirect3DDevice8* d = ppDevice ? *ppDevice : nullptr;
    // Item positions are fractions of the screen relative to their menu: menuX 0.14 and fX 0.11 on
    // a 1600 wide screen give pixel 400.
    const float x0 = (menuX + button->fX) * SW(), y0 = (menuY + button->fY) * SH();
    const float x1 = x0 + button->fWidth * SW(), y1 = y0 + button->fHeight * SH();
    if (KorOptionsScreen* sc = KorPages_ScreenOf(button->szName)) {
        return sc->pfnDraw && d ? sc->pfnDraw(button, d, x0, y0, x1, y1) : 0;
    }
    KorOptionsState& s = g_KorOpt;
    int index = -1;
    const int kind = KorOpt_KindOf(button->szName, &index);
    if (kind == KOPT_NONE) {
        // Repeats the rule of GameTabs for each button, so a tab whose state changed after the
        // title was drawn is disabled again before it shows.
        if (g_bAtMainMenu && s.opt && OwnsButton(s.opt, button)) {
            for (const char* t : kGameTabs) {
                if (strcmp(button->szName, t) == 0) {
                    button->nState = KOR_BUTTON_DISABLED;
                    return 1;
                }
            }
        }
        return KorOptions_IsOurs(button->szName);
    }
    // Comes before the visibility test and the row lookups, because it may close the page or
    // rebuild its rows.
    KorOpt_PageSync();
    s.art = d ? KorArt_Ready(d) : 0;
    // Runs before the visibility test so that the frame's work is done even when the title itself
    // is hidden.
    if (kind == KOPT_TITLE) TitleFrame();
    if (!KorOpt_Visible(kind, index, button->szName)) {
        button->nState = KOR_BUTTON_DISABLED;
        return 1;
    }
    // The way back from the branch above: an item that was hidden and is shown again must become
    // idle, or it would stay disabled.
    if (button->nState == KOR_BUTTON_DISABLED) button->nState = KOR_BUTTON_IDLE;
    const int state = button->nState;
    // Each of a row's four parts counts as hovering the row, which relies on KOPT_LABEL to
    // KOPT_PLUS being consecutive. While cells are shown the box items stand for cells, so no row
    // is reported.
    if (kind >= KOPT_LABEL && kind <= KOPT_PLUS && state >= KOR_BUTTON_HOVER && s.nCells == 0) s.hoverNow = index;
    if (!d) return 1;
    switch (kind) {
        case KOPT_TAB:
        case KOPT_MINUS:
        case KOPT_PLUS: return 0;
        case KOPT_OPEN:
            if (!s.art) return 0;
            KorOpt_Pill(d, "Options", 0, x0, y0, x1, y1, state);
            break;
        case KOPT_TITLE:
            // With several sections the section pills occupy this place, so the title is lettered
            // only for a page with one section or none.
            if (s.nCells == 0 && s.scope && s.nSec <= 1 && s.art && KorArt_CanLetter(s.scope->pszTitle)) {
                KorArt_Letter(d, x0, y0 + (0.0286f - 0.0191017f) * SH() / 2.0f, SW() / 1600.0f,
                              SH() * 0.49f / 590.0f, s.scope->pszTitle, 0xffffffffu);
            }
            break;
        case KOPT_SECTION: KorOpt_Pill(d, s.secName[index], index == s.cur, x0, y0, x1, y1, state); break;
        case KOPT_LABEL: DrawLabel(d, index, menuX, x0, y0, x1, y1); break;
        case KOPT_BOX:
            if (s.nCells > 0) {
                DrawCell(d, index, x0, y0, x1, y1, state);
                break;
            }
            // Marks the row waiting for a key or a number. It goes under the box, so only its rim
            // remains visible.
            if (s.rows[index] == s.capture || s.rows[index] == s.edit) Frame(d, x0, y0, x1, y1, 2.0f, 0xffffaa28u);
            FlatBox(d, x0, y0, x1, y1);
            break;
        case KOPT_OWNOPEN: {
            const KorOwnPage* p = KorOpt_PageOfButton(button->szName);
            KorOpt_Pill(d, p->pszCaption, p->pfnIsCustom && p->pfnIsCustom(), x0, y0, x1, y1, state);
            break;
        }
        case KOPT_PAGE:
        case KOPT_APPLY:
        case KOPT_ACTION:
        case KOPT_ACTION2:
        case KOPT_ACTION3:
            KorOpt_Pill(d, KorOpt_Caption(kind, index, button->szName), kind == KOPT_APPLY, x0, y0, x1, y1, state);
            break;
        case KOPT_PANEL: DrawPanel(d, x0, y0, x1, y1, state); break;
        // Notes end up here: nothing is drawn for them in this function, yet they count as
        // handled.
        default: break;
    }
    return 1;
}
