// Clicks on the options screen: tabs and pages, stepping values, starting key capture
// and number entry, resetting to defaults, the page actions, and closing.
#include <cmath>
#include <cstring>

#include "colony/services/app_services.h"
#include "ui/options/kor_options_local.h"

namespace {

// A click first goes to a module's screen if one claims the item; otherwise it is sorted by kind
// and changes g_KorOpt, which holds the section, page part, key capture and typed entry. A click
// elsewhere commits a typed entry before its own action runs. Changed values are saved at once,
// but only when the setting functions report a change. Texts are compared without regard to the
// case of A to Z.
bool SameText(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = (char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (char)(y - 'A' + 'a');
        if (x != y) return false;
        if (!x) return true;
    }
}

// An index past the rows in use gives null, which the callers treat as an empty row.
const KorSettingDef* RowAt(int index) {
    return index >= 0 && index < g_KorOpt.nRows ? g_KorOpt.rows[index] : nullptr;
}

void BoxClick(int index) {
    KorOptionsState& s = g_KorOpt;
    // On a page made of cells the boxes are not settings, so the index goes to the page's own
    // callback.
    if (s.nCells > 0) {
        if (index < s.nCells && s.scope && s.scope->pfnCellClick) s.scope->pfnCellClick(index);
        return;
    }
    const KorSettingDef* row = RowAt(index);
    if (!row) {
        s.capture = nullptr;
        return;
    }
    const bool overridden = KorSet_IsOverridden(row) != 0;
    // Any box click replaces the capture: a key setting that is not overridden starts one, every
    // other row ends it.
    s.capture = KorOpt_IsKey(row) && !overridden ? row : nullptr;
    // Clicking the box already being edited keeps what was typed; a newly chosen row starts with
    // an empty buffer.
    if ((row->nFlags & KOR_SETF_TYPED) && !overridden && !KorOpt_IsPlainString(row) && s.edit != row) {
        s.edit = row;
        s.editBuf[0] = '\0';
    }
}

void StepClick(int index, int dir) {
    KorOptionsState& s = g_KorOpt;
    s.capture = nullptr;
    const KorSettingDef* row = RowAt(index);
    if (s.keys || !row || KorSet_IsOverridden(row) || KorOpt_IsPlainString(row)) return;
    if (KorOpt_IsKey(row)) {
        // For a key, plus waits for a new key and minus restores the default binding.
        if (dir > 0) {
            s.capture = row;
        } else if (KorOpt_ToDefault(row)) {
            KorSettings_Save();
        }
        return;
    }
    if (KorSet_Step(row, dir)) KorSettings_Save();
}

void ResetSection(void) {
    int changed = 0;
    // The |= calls the reset for each setting even after one has changed; a short-circuiting ||
    // would stop at the first. One save then covers them all.
    for (int i = 0; i < g_KorOpt.nAll; ++i) changed |= KorOpt_ToDefault(g_KorOpt.all[i]);
    if (changed) KorSettings_Save();
}

}  // namespace

int KorOptions_IsDefault(const KorSettingDef* def) {
    if (!def) return 0;
    if (def->nType == KOR_SET_FLOAT) {
        return std::fabs(KorSet_Float(def->pszName) - (float)def->dDefault) < 1e-4f ? 1 : 0;
    }
    if (def->nType == KOR_SET_STRING) {
        return SameText(KorSet_Str(def->pszName), def->pszDefaultText ? def->pszDefaultText : "") ? 1 : 0;
    }
    return KorSet_Int(def->pszName) == (int)def->dDefault ? 1 : 0;
}

int KorOpt_ToDefault(const KorSettingDef* def) {
    // Answers 0 when there is nothing to do, so that callers skip the save.
    if (!def || KorSet_IsOverridden(def) || KorOptions_IsDefault(def)) return 0;
    if (def->nType == KOR_SET_FLOAT) return KorSet_SetFloat(def->pszName, (float)def->dDefault);
    if (def->nType == KOR_SET_STRING) {
        return KorSet_SetStr(def->pszName, def->pszDefaultText ? def->pszDefaultText : "");
    }
    return KorSet_SetInt(def->pszName, (int)def->dDefault);
}

void KorOpt_EditEnd(int commit) {
    KorOptionsState& s = g_KorOpt;
    const KorSettingDef* row = s.edit;
    // Cleared before the checks, so the entry ends even when nothing is committed. An empty buffer
    // leaves the old value in place.
    s.edit = nullptr;
    if (!commit || !row || !s.editBuf[0]) return;
    // A binding takes only a key name the bindings know, so a typed text never leaves
    // a key without a binding.
    const bool known = !KorOpt_IsKey(row) || KorApp_KeyFromName(s.editBuf) >= 0;
    if (known && KorSet_SetStr(row->pszName, s.editBuf)) KorSettings_Save();
    s.editBuf[0] = '\0';
}

int KorOptions_Click(CMenu* menu, CButton* button) {
    if (!button) return -1;
    if (KorOptionsScreen* sc = KorPages_ScreenOf(button->szName)) {
        return sc->pfnClick ? sc->pfnClick(menu, button) : 1;
    }
    KorOpt_PageSync();
    KorOptionsState& s = g_KorOpt;
    int index = -1;
    const int kind = KorOpt_KindOf(button->szName, &index);
    // Runs before the switch, while the edited row is still known. Only a click on that row's own
    // box leaves the entry open; on a cell page an index names no row, so the entry always ends.
    if (s.edit) {
        if (kind != KOPT_BOX || s.nCells > 0) {
            KorOpt_EditEnd(1);
        } else if (RowAt(index) != s.edit) {
            KorOpt_EditEnd(1);
        }
    }
    switch (kind) {
        case KOPT_TAB:
        case KOPT_OPEN:
            KorOpt_Open(nullptr);
            // With -1 the menus also handle the click and open the options through their enable
            // targets.
            return -1;
        case KOPT_OWNOPEN:
            // Compares the first 18 characters, so longer names with this beginning are blocked as
            // well while mod menus are hidden.
            if (g_bKorHideModMenus && strncmp(button->szName, "kor_buildings_open", 18) == 0) return 1;
            KorOpt_Open(KorOpt_PageOfButton(button->szName));
            return -1;
        case KOPT_TITLE:
        case KOPT_NOTE:
        case KOPT_LABEL:
            return 1;
        case KOPT_SECTION:
            s.capture = nullptr;
            if (index < s.nSec) {
                s.cur = index;
                // Starts at the first part again, since the old part number may not exist in the
                // new section.
                s.chunk = 0;
                KorOpt_BuildPage();
            }
            return 1;
        case KOPT_PAGE:
            s.capture = nullptr;
            if (s.nChunks > 0) {
                // Goes round: with 3 parts the page moves 0, 1, 2 and back to 0. The check above
                // avoids dividing by zero.
                s.chunk = (s.chunk + 1) % s.nChunks;
                KorOpt_BuildPage();
            }
            return 1;
        case KOPT_APPLY:
            // Nothing is applied here; the request waits for KorOptions_TakeApply and is made only
            // while a display change is pending.
            if (KorSettings_Pending() & KOR_PENDING_DISPLAY) s.applyRequest = 1;
            return 1;
        case KOPT_BOX:
            BoxClick(index);
            return 1;
        case KOPT_MINUS:
        case KOPT_PLUS:
            StepClick(index, kind == KOPT_PLUS ? 1 : -1);
            return 1;
        case KOPT_ACTION:
            s.capture = nullptr;
            ResetSection();
            return 1;
        case KOPT_ACTION2:
            s.capture = nullptr;
            if (s.scope && s.scope->pfnAction2) s.scope->pfnAction2();
            // Saves whether or not the page has a callback, unlike the third action, after which
            // nothing is saved here.
            KorSettings_Save();
            return 1;
        case KOPT_ACTION3:
            s.capture = nullptr;
            if (s.scope && s.scope->pfnAction3) s.scope->pfnAction3();
            return 1;
        case KOPT_PANEL:
            // The page's callback learns the section by name, and only on pages without cells.
            if (s.nCells == 0 && s.scope && s.scope->pfnPanelClick) s.scope->pfnPanelClick(KorOpt_SectionName());
            return 1;
        default:
            return -1;
    }
}

const char* KorOptions_CloseTo(void) { return g_KorOpt.scope ? g_KorOpt.scope->pszMenu : nullptr; }

void KorOptions_Close(void) {
    KorOptionsState& s = g_KorOpt;
    if (!s.opt) return;
    CMenu_Hide(s.opt, FALSE);
    // Focus is dropped only when this menu holds it, so another menu's focus is kept.
    if (g_pFocusMenu == s.opt) g_pFocusMenu = nullptr;
    g_nActiveMenuId = -1;
    KorOpt_Open(nullptr);
}
