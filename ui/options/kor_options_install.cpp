// Installing the options screen into the loaded menus: the entry buttons on the
// game's menus, the menu "kor_options" and its items, the registered pages' open
// buttons, the notes and the registered screens.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/options/kor_options_local.h"

namespace {

// Adds the options tab to each game menu that has both a help button with some width and a video
// options button. The program's own menus are passed over, as AddItems gives the options menu its
// tab.
void AddTabs(CMenu* head) {
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        CButton* help = nullptr;
        for (CButton* b = m->pButtons; b && !help; b = (CButton*)b->pNext)
            if (strcmp(b->szName, "colony_help") == 0) help = b;
        if (KorOptions_IsOurs(m->szName) || !help || !(help->fWidth > 0.0f)) continue;
        bool video = false;
        for (CButton* b = m->pButtons; b; b = (CButton*)b->pNext) video = video || strcmp(b->szName, "options_video") == 0;
        if (video) {
            // One tab step below help, the same 0.0427 that separates the two in AddItems
            // (0.167187 and 0.209887).
            KorOpt_Add(m, "kor_tab", 1, help->fX, help->fY + 0.0427f, 0.05f, 0.046667f, 0, "Display and Game Options ");
        }
    }
}

// An existing menu is reused, and KorOpt_Add likewise returns existing buttons, so installing
// twice into one list does not duplicate them.
CMenu* MakeOptionsMenu(CMenu** menus) {
    if (CMenu* m = KorOptions_FindMenu(menus, "kor_options")) return m;
    // Zeroed memory gives fields that CMenu_CMenu leaves alone a known start.
    CMenu* m = (CMenu*)calloc(1, sizeof(CMenu));
    if (!m) return nullptr;
    CMenu_CMenu(m);
    CMenuItem_SetName(m, "kor_options");
    snprintf(m->szTexture, sizeof m->szTexture, "%s", "wide-options-control.bmp");
    m->fX = 0.14f;
    m->fY = 0.2f;
    m->fWidth = 0.58f;
    m->fHeight = 0.49f;
    m->bClickable = 0;
    m->bOnByDefault = 0;
    m->nState = 0;
    m->nOpenOrder = 0;
    // Walks the address of each pNext, so the new menu is stored in the last link and the list
    // head stays as it was.
    CMenu** tail = menus;
    while (*tail) tail = (CMenu**)&(*tail)->pNext;
    *tail = m;
    return m;
}

void AddItems(CMenu* m) {
    KorOptionsState& s = g_KorOpt;
    // Positions are relative to the menu. The tabs at 0.579999 line its right edge, because the
    // menu is 0.58 wide.
    KorOpt_Add(m, "portrait-options", 0, -0.02f, -0.12f, 0.125f, 0.166667f, 0, nullptr);
    KorOpt_Add(m, "wide-bottom", 0, 0.0f, 0.487603f, 0.58f, 0.06f, 0, nullptr);
    KorOpt_Add(m, "options_audio", 1, 0.579999f, 0.080729f, 0.05f, 0.046667f, 0, "Audio Options ");
    KorOpt_Add(m, "options_video", 1, 0.579999f, 0.039062f, 0.05f, 0.046667f, 0, "Video Options ");
    KorOpt_Add(m, "loadsave", 1, 0.579999f, 0.122917f, 0.05f, 0.046667f, 0, "Load and Save ");
    KorOpt_Add(m, "wide-options", 0, 0.105f, -0.08f, 0.475f, 0.08f, 0, nullptr);
    KorOpt_Add(m, "button_x", 1, 0.521641f, -0.060624f, 0.0425f, 0.043333f, 0, nullptr);
    KorOpt_Add(m, "colony_help", 1, 0.579999f, 0.167187f, 0.05f, 0.046667f, 0, "Help ");
    KorOpt_Add(m, "kor_tab", 1, 0.579999f, 0.209887f, 0.05f, 0.046667f, 0, "Display and Game Options ");
    // Zero sizes here and below are placeholders: KorOpt_Layout sets the real rectangles of
    // sections, rows, panel and buttons. The title keeps no size, as its letters need only a
    // starting point.
    s.title = KorOpt_Add(m, "kor_title", 0, 0.11f, 0.0161f, 0.0f, 0.0f, 1, nullptr);
    char name[32];
    for (int i = 0; i < KOPT_SECTIONS; ++i) {
        snprintf(name, sizeof name, "kor_sec%d", i);
        s.sec[i] = KorOpt_Add(m, name, 1, 0.11f, 0.0161f, 0.0f, 0.0f, 1, nullptr);
    }
    // Must stay in the order of the KOPT_PART_ values, which index s.row.
    static const char* const kParts[] = {"label", "minus", "box", "plus"};
    for (int k = 0; k < KOPT_ROWS; ++k) {
        for (int p = 0; p < 4; ++p) {
            snprintf(name, sizeof name, "kor_row%d_%s", k, kParts[p]);
            // Boxes start unclickable; PlaceRows turns clicking on for key rows and TitleFrame for
            // cells.
            const bool click = p == KOPT_PART_MINUS || p == KOPT_PART_PLUS;
            s.row[k][p] = KorOpt_Add(m, name, click, 0.0318f, 0.0708f, 0.0f, 0.0f, click ? 0 : 1, nullptr);
        }
    }
    s.action = KorOpt_Add(m, "kor_action", 1, 0.0318f, 0.4523f, 0.0f, 0.0286f, 1, nullptr);
    s.action2 = KorOpt_Add(m, "kor_action2", 1, 0.0318f, 0.4523f, 0.0f, 0.0286f, 1, nullptr);
    s.action3 = KorOpt_Add(m, "kor_action3", 1, 0.0318f, 0.4523f, 0.0f, 0.0286f, 1, nullptr);
    s.panelItem = KorOpt_Add(m, "kor_panel", 1, 0.3804f, 0.0695f, 0.0f, 0.0f, 1, nullptr);
    s.page = KorOpt_Add(m, "kor_page", 1, 0.5494f, 0.4523f, 0.0f, 0.0286f, 1, nullptr);
    s.apply = KorOpt_Add(m, "kor_apply", 1, 0.5494f, 0.4523f, 0.0f, 0.0286f, 1, nullptr);
    s.note = KorOpt_Add(m, "kor_note", 0, 0.0318f, 0.3964f, 0.5176f, 0.05f, 1, nullptr);
}

void AddPagesAndNotes(CMenu** menus, CMenu* opt) {
    for (int i = 0; i < KorPages_Count(); ++i) {
        KorOwnPage* p = KorPages_At(i);
        CMenu* m = KorOptions_FindMenu(menus, p->pszMenu);
        // A page without an open button, or whose menu is not loaded, is skipped together with its
        // pfnInstall.
        if (!m || !p->pszOpenButton) continue;
        const float* r = p->afButtonRect;
        KorOpt_Add(m, p->pszOpenButton, 1, r[0], r[1], r[2], r[3], 1, nullptr);
        KorOptions_EnableOn(opt, p->pszOpenButton);
        if (p->pfnInstall) p->pfnInstall(m);
    }
    char name[32];
    for (int i = 0; i < KorPages_NoteCount(); ++i) {
        const KorOptionsNote* n = KorPages_NoteAt(i);
        CMenu* m = KorOptions_FindMenu(menus, n->pszMenu);
        // The index keeps the names distinct; with equal names KorOpt_Add would hand back the
        // first note for a second one on the same menu. It also counts notes whose menu is absent,
        // so it stays the index for KorPages_NoteAt.
        snprintf(name, sizeof name, "kor_mnote%d", i);
        if (m) KorOpt_Add(m, name, 0, n->fX, n->fY, n->fWidth, n->fHeight, 1, nullptr);
    }
}

}  // namespace

// Does nothing on an empty menu list. The order matters at the end: items first, then the state,
// then the page built on both.
void KorOptions_Install(CMenu** menus) {
    if (!menus || !*menus) return;
    AddTabs(*menus);
    if (CMenu* main = KorOptions_FindMenu(menus, "_mainmenu")) {
        KorOpt_Add(main, "kor_open", 1, 0.66f, 0.833f, 0.1426f, 0.0469f, 0, nullptr);
    }
    CMenu* opt = MakeOptionsMenu(menus);
    if (!opt) return;
    AddItems(opt);
    AddPagesAndNotes(menus, opt);
    KorOptionsState& s = g_KorOpt;
    // Has to be set before KorOpt_BuildPage, which lays the items out only once the menu is
    // installed.
    s.opt = opt;
    s.menus = menus;
    KorOptions_EnableOn(opt, "kor_tab");
    KorOptions_EnableOn(opt, "kor_open");
    KorOptions_EnableOn(opt, "options_videomode");
    // Starts at the first section of the main options, dropping any page, capture or number entry
    // left from before.
    s.scope = nullptr;
    s.cur = s.chunk = 0;
    s.hover = s.hoverNow = -1;
    KorOpt_Abandon();
    KorPages_SetClose(KorOptions_Close);
    KorOpt_BuildPage();
    // Screens install last, so the options menu is already in the list they receive.
    for (int i = 0; i < KorPages_ScreenCount(); ++i) {
        KorOptionsScreen* sc = KorPages_ScreenAt(i);
        if (sc->pfnInstall) sc->pfnInstall(menus);
    }
}

// Forgets the pointers to menus and buttons without freeing anything. The hover fields need -1
// because zero would mean the first row.
void KorOptions_Reset(void) {
    g_KorOpt = KorOptionsState{};
    g_KorOpt.hover = g_KorOpt.hoverNow = -1;
}
