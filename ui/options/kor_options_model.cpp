// The model of the options screen: item kinds by name, which settings are shown,
// sections and rows of the current page, and which items are shown now.
#include <cstdio>
#include <cstring>

#include "colony/services/app_state.h"
#include "ui/options/kor_options_local.h"

// Turns the table of settings into the page on screen, with g_KorOpt as the state the steps share.
// KorOpt_BuildPage lists the sections, gathers and sorts the rows of the current one, then cuts
// out the slice that fits. KorOpt_Open switches between the main page and a module's own page, and
// KorOpt_PageSync rebuilds when the open page no longer suits the game state or the number of
// settings has changed. KorOpt_KindOf reads a button's name into a kind and index, which
// KorOpt_Visible checks against that state.
KorOptionsState g_KorOpt = {};

namespace {

const char* const kSecOrder[] = {"Display", "View", "Game", "Camera", "Keys"};

const char* const kRowOrder[] = {
    "display.text_scale", "display.text_follows_resolution", "display.aspect", "display.fov",
    "graphics.backdrop", "graphics.backdrop_over_map", "graphics.outer_terrain", "graphics.outer_decor",
    "game.rules", "game.autosave_minutes", "game.autosave_slots", "game.hide_mod_menus",
    "audio.mute_in_background", "sandbox.map_size", "sandbox.funds", "sandbox.seed", "sandbox.deposits",
    "sandbox.deposit_layout", "sandbox.terrain", "sandbox.relief", "sandbox.terrain_edge",
    "sandbox.sea_height", "sandbox.land", "sandbox.wildlife", "sandbox.fish", "sandbox.whales",
    "sandbox.sharks", "sandbox.sealife", "sandbox.divers", "sandbox.density", "sandbox.plants",
    "sandbox.seabed", "sandbox.wrecks", "sandbox.fog", "sandbox.surface", "environment.fog_start",
    "environment.visibility", "sandbox.caustics", "environment.caustic_size", "environment.caustic_speed",
    "environment.time_of_day", "environment.day_speed", "environment.sun_colour", "environment.ambient_colour",
    "environment.ambient_level"};

const char* const kWords[] = {"tab", "open", "title", "page", "apply", "note", "action", "action2", "action3",
                              "panel"};
const int kWordKinds[] = {KOPT_TAB,    KOPT_OPEN,   KOPT_TITLE,   KOPT_PAGE,    KOPT_APPLY,
                          KOPT_NOTE,   KOPT_ACTION, KOPT_ACTION2, KOPT_ACTION3, KOPT_PANEL};

// Position in kRowOrder, or 1000 for a name not listed there, which puts unlisted settings after
// the listed ones.
int Rank(const KorSettingDef* def) {
    if (!def->pszName) return 1000;
    for (int i = 0; i < (int)(sizeof kRowOrder / sizeof kRowOrder[0]); ++i)
        if (strcmp(def->pszName, kRowOrder[i]) == 0) return i;
    return 1000;
}

// 1 when page is title or begins with title and "/".
int InPage(const char* page, const char* title) {
    if (!page || !title) return 0;
    const size_t n = strlen(title);
    // The character after the title decides: with title "Sandbox", "Sandbox/Sea" matches and
    // "Sandboxes" does not.
    return strncmp(page, title, n) == 0 && (page[n] == '\0' || page[n] == '/');
}

// The section a shown setting belongs to in the current scope.
const char* SectionOf(const KorSettingDef* def) {
    // Inside an own page the part after the first slash names the section, so "Sandbox/Sea" gives
    // "Sea". Without a slash the whole page name counts, which matches the single section
    // KorOpt_BuildPage makes from the title.
    if (!g_KorOpt.scope) return def->pszPage;
    const char* slash = strchr(def->pszPage, '/');
    return slash ? slash + 1 : def->pszPage;
}

void AddSection(const char* name) {
    for (int i = 0; i < g_KorOpt.nSec; ++i)
        if (strcmp(g_KorOpt.secName[i], name) == 0) return;
    // Just the pointer is kept, so the name must outlive its use in secName. Names beyond
    // KOPT_SECTIONS are dropped silently.
    if (g_KorOpt.nSec < KOPT_SECTIONS) g_KorOpt.secName[g_KorOpt.nSec++] = name;
}

void MainSections(void) {
    const char* met[KOPT_SECTIONS];
    int nMet = 0;
    for (int i = 0; i < KorSet_Count(); ++i) {
        const KorSettingDef* d = KorSet_At(i);
        if (!KorOpt_Shown(d)) continue;
        bool seen = false;
        for (int j = 0; j < nMet; ++j) seen = seen || strcmp(met[j], d->pszPage) == 0;
        if (!seen && nMet < KOPT_SECTIONS) met[nMet++] = d->pszPage;
    }
    for (const char* want : kSecOrder)
        for (int j = 0; j < nMet; ++j)
            if (strcmp(met[j], want) == 0) AddSection(met[j]);
    // Adds the pages missing from kSecOrder in table order; AddSection turns away those already
    // added as duplicates.
    for (int j = 0; j < nMet; ++j) AddSection(met[j]);
}

void CollectRows(void) {
    g_KorOpt.nAll = 0;
    if (g_KorOpt.nSec == 0) return;
    const char* want = g_KorOpt.secName[g_KorOpt.cur];
    int ranks[KOPT_ALL_ROWS];
    for (int i = 0; i < KorSet_Count() && g_KorOpt.nAll < KOPT_ALL_ROWS; ++i) {
        const KorSettingDef* d = KorSet_At(i);
        if (!KorOpt_Shown(d) || strcmp(SectionOf(d), want) != 0) continue;
        const int r = Rank(d);
        int at = g_KorOpt.nAll;
        // Insertion sort that stops at equal ranks, so unlisted settings keep their table order.
        // With ranks 3 and 1000 stored, a new 5 moves the 1000 one place up and lands between
        // them.
        while (at > 0 && ranks[at - 1] > r) {
            g_KorOpt.all[at] = g_KorOpt.all[at - 1];
            ranks[at] = ranks[at - 1];
            --at;
        }
        g_KorOpt.all[at] = d;
        ranks[at] = r;
        ++g_KorOpt.nAll;
    }
}

}  // namespace

int KorOpt_KindOf(const char* name, int* index) {
    int dummy;
    int* out = index ? index : &dummy;
    *out = -1;
    if (!KorOptions_IsOurs(name)) return KOPT_NONE;
    const char* rest = name + 4;
    for (int i = 0; i < (int)(sizeof kWords / sizeof kWords[0]); ++i)
        if (strcmp(rest, kWords[i]) == 0) return kWordKinds[i];
    if (KorOpt_PageOfButton(name)) return KOPT_OWNOPEN;
    int n = -1, used = 0;
    // %n stores how many characters were read, and the test for the terminator there rejects a
    // name with text after the number, such as "mnote2x".
    if (sscanf(rest, "mnote%d%n", &n, &used) == 1 && rest[used] == '\0' && n >= 0 && n < KorPages_NoteCount()) {
        *out = n;
        return KOPT_MNOTE;
    }
    // Exactly one digit from 0 to 5 is accepted; "sec6" and "sec10" fall through.
    if (strncmp(rest, "sec", 3) == 0 && rest[3] >= '0' && rest[3] <= '5' && rest[4] == '\0') {
        *out = rest[3] - '0';
        return KOPT_SECTION;
    }
    char part[16] = "";
    if (sscanf(rest, "row%d_%15s", &n, part) == 2 && n >= 0 && n < KOPT_ROWS) {
        static const char* const kParts[] = {"label", "box", "minus", "plus"};
        static const int kKinds[] = {KOPT_LABEL, KOPT_BOX, KOPT_MINUS, KOPT_PLUS};
        for (int i = 0; i < 4; ++i) {
            if (strcmp(part, kParts[i]) == 0) {
                *out = n;
                return kKinds[i];
            }
        }
    }
    return KOPT_NONE;
}

KorOwnPage* KorOpt_PageOfButton(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < KorPages_Count(); ++i) {
        KorOwnPage* p = KorPages_At(i);
        if (p->pszOpenButton && strcmp(p->pszOpenButton, name) == 0) return p;
    }
    return nullptr;
}

int KorOpt_Shown(const KorSettingDef* def) {
    // A setting that passes has a name, page and label, which the sorting and drawing code then
    // uses without further null checks.
    if (!def || !def->pszName || !def->pszPage || !def->pszLabel) return 0;
    if (g_KorOpt.scope) return InPage(def->pszPage, g_KorOpt.scope->pszTitle);
    for (int i = 0; i < KorPages_Count(); ++i)
        if (InPage(def->pszPage, KorPages_At(i)->pszTitle)) return 0;
    return 1;
}

int KorOpt_IsKey(const KorSettingDef* def) {
    return def && def->nType == KOR_SET_STRING && (def->nFlags & KOR_SETF_KEY) ? 1 : 0;
}

int KorOpt_IsPlainString(const KorSettingDef* def) {
    return def && def->nType == KOR_SET_STRING && !def->pfnStep && !(def->nFlags & KOR_SETF_KEY) ? 1 : 0;
}

const char* KorOpt_SectionName(void) {
    return g_KorOpt.cur >= 0 && g_KorOpt.cur < g_KorOpt.nSec ? g_KorOpt.secName[g_KorOpt.cur] : "";
}

void KorOpt_BuildPage(void) {
    KorOptionsState& s = g_KorOpt;
    s.count = KorSet_Count();
    s.nSec = 0;
    if (s.scope) {
        for (const char* const* p = s.scope->ppszSections; p && *p && s.nSec < KOPT_SECTIONS; ++p) AddSection(*p);
        if (!s.scope->ppszSections && s.scope->pszTitle) AddSection(s.scope->pszTitle);
    } else {
        MainSections();
    }
    // Must precede CollectRows, which indexes secName with cur unchecked. It matters when a
    // rebuild finds fewer sections than before.
    if (s.cur >= s.nSec) s.cur = s.chunk = 0;
    CollectRows();
    s.secDevice = 0;
    bool allKeys = s.nAll > 0;
    for (int i = 0; i < s.nAll; ++i) {
        if ((s.all[i]->nFlags & KOR_SETF_APPLY_MASK) == KOR_SETF_DISPLAY) s.secDevice = 1;
        if (!KorOpt_IsKey(s.all[i])) allKeys = false;
    }
    s.keys = allKeys ? 1 : 0;
    const int per = s.keys ? KOPT_ROWS : KOPT_PAGE_ROWS;
    // Rounds up: 17 rows at 8 per chunk give (17 + 7) / 8 = 3. No rows give 0 chunks, and the next
    // line then resets chunk to 0.
    s.nChunks = (s.nAll + per - 1) / per;
    if (s.chunk >= s.nChunks) s.chunk = 0;
    s.nRows = 0;
    for (int i = s.chunk * per; i < s.nAll && s.nRows < per; ++i) s.rows[s.nRows++] = s.all[i];
    if (s.opt) KorOpt_Layout();
}

void KorOpt_Abandon(void) {
    g_KorOpt.capture = nullptr;
    g_KorOpt.edit = nullptr;
    g_KorOpt.editBuf[0] = '\0';
    g_KorOpt.typing = 0;
}

void KorOpt_Open(KorOwnPage* page) {
    g_KorOpt.scope = page;
    g_KorOpt.cur = g_KorOpt.chunk = 0;
    // Capture and edit point at settings of the page being left, so they are dropped before the
    // new one is built.
    KorOpt_Abandon();
    KorOpt_BuildPage();
}

void KorOpt_PageSync(void) {
    const KorOwnPage* p = g_KorOpt.scope;
    // An in-game page closes once the main menu is up, and a main-menu page once it is not.
    // Reopening already rebuilds, so the count is compared only when no page closes.
    if (p && (p->bInGame ? g_bAtMainMenu != 0 : g_bAtMainMenu == 0)) {
        KorOpt_Open(nullptr);
    } else if (KorSet_Count() != g_KorOpt.count) {
        KorOpt_BuildPage();
    }
}

int KorOpt_Visible(int kind, int index, const char* name) {
    const KorOptionsState& s = g_KorOpt;
    if (kind == KOPT_MNOTE) return 1;
    // Cells take over the boxes: with 5 cells, boxes 0 to 4 show, while labels, steppers and
    // section buttons hide.
    if (s.nCells > 0 && kind != KOPT_TAB && kind != KOPT_OPEN && kind != KOPT_TITLE && kind != KOPT_OWNOPEN) {
        return kind == KOPT_BOX && index < s.nCells;
    }
    const bool ownMulti = s.scope && s.nSec > 1;
    const KorSettingDef* row = index >= 0 && index < s.nRows ? s.rows[index] : nullptr;
    switch (kind) {
        case KOPT_TAB: return !g_bAtMainMenu;
        case KOPT_OPEN: return g_bAtMainMenu != 0;
        case KOPT_TITLE: return 1;
        case KOPT_SECTION: return index < s.nSec && (!s.scope || ownMulti);
        case KOPT_PAGE: return s.nChunks > 1;
        case KOPT_APPLY:
            // Needs a single chunk, while the page button needs several, so the two never show
            // together.
            return !s.scope && s.secDevice && s.nChunks == 1 && (KorSettings_Pending() & KOR_PENDING_DISPLAY);
        case KOPT_LABEL:
        case KOPT_BOX: return row != nullptr;
        case KOPT_MINUS:
        case KOPT_PLUS:
            return !s.keys && row && !KorSet_IsOverridden(row) && !KorOpt_IsPlainString(row);
        case KOPT_OWNOPEN: {
            const KorOwnPage* p = KorOpt_PageOfButton(name);
            if (!p) return 0;
            // 18 is the length of the literal, so this is a prefix test that also catches longer
            // names.
            if (g_bKorHideModMenus && strncmp(name, "kor_buildings_open", 18) == 0) return 0;
            return p->bInGame ? !g_bAtMainMenu : g_bAtMainMenu != 0;
        }
        case KOPT_ACTION: return s.nRows > 0 && (!s.scope || ownMulti);
        case KOPT_ACTION2: return s.scope && s.scope->pfnAction2;
        case KOPT_ACTION3: return s.scope && s.scope->pfnAction3;
        case KOPT_PANEL: return s.panel;
        default: return 1;
    }
}
