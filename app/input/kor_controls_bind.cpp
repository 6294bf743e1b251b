// The 17 rebindable keys: their settings' texts taken into g_anKorKey, binding with
// swapping, and the capture of a new key on the options page.
#include <cstdio>
#include <cstring>

#include "app/input/kor_controls_local.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_dinput.h"
#include "ui/options/kor_options.h"

// Treats the setting texts as the master copy of the bindings and g_anKorKey as the decoded
// result. KorControls_Poll refreshes the codes from changed texts, then gives the keys to typing
// or to a capture. A capture goes through KorControls_Assign, which writes texts and refreshes
// again. The previous key state is kept on every poll to tell new presses from held keys.
int g_anKorKey[KOR_KEY_BINDINGS] = {DIK_LEFT, DIK_RIGHT,  DIK_UP, DIK_DOWN, DIK_END,   DIK_HOME,
                                    DIK_INSERT, DIK_DELETE, DIK_M, DIK_N, DIK_F5, DIK_F6,
                                    DIK_F7, DIK_RETURN, DIK_D, DIK_PRIOR, DIK_NEXT};

namespace {

int s_anFallback[KOR_KEY_BINDINGS];  // g_anKorKey as compiled in
bool s_bFallbacksKept = false;
char s_aszSeen[KOR_KEY_BINDINGS][KOR_SETTING_TEXT];  // last text taken of each setting
uint8_t s_abPrevKeys[256];           // keyboard state of the previous poll

// Escape cancels a capture and the Windows keys belong to the system.
bool Bindable(int code) { return code >= 2 && code <= 255 && code != DIK_LWIN && code != DIK_RWIN; }

// Gives -1 for a setting that is not one of the key bindings.
int BindingOf(const KorSettingDef* def) {
    if (!def || !def->pszName) return -1;
    for (int i = 0; i < KOR_KEY_BINDINGS; ++i)
        if (strcmp(def->pszName, g_apszKorKeySettings[i]) == 0) return i;
    return -1;
}

int SetKeyText(int index, int code) {
    char name[32];
    KorControls_KeyName(code, name, (int)sizeof name);
    return KorSet_SetStr(g_apszKorKeySettings[index], name);
}

void KeepAndClear(uint8_t* keys) {
    // The copy must come before the clearing; otherwise a key still held would look newly pressed
    // at the next poll.
    memcpy(s_abPrevKeys, keys, sizeof s_abPrevKeys);
    memset(keys, 0, 256);
}

}  // namespace

void KorControls_KeepFallbacks(void) {
    // A later call could store the player's own keys as the fallbacks.
    if (s_bFallbacksKept) return;
    memcpy(s_anFallback, g_anKorKey, sizeof s_anFallback);
    s_bFallbacksKept = true;
}

int KorControls_Refresh(void) {
    int changed = 0;
    for (int i = 0; i < KOR_KEY_BINDINGS; ++i) {
        const char* text = KorSet_Str(g_apszKorKeySettings[i]);
        // Compares only as many characters as the kept copy can hold, so a longer text that was
        // cut does not count as changed on every poll.
        if (strncmp(text, s_aszSeen[i], sizeof s_aszSeen[i] - 1) == 0) continue;
        snprintf(s_aszSeen[i], sizeof s_aszSeen[i], "%s", text);
        int code = KorControls_KeyFromName(text);
        // A code of 0, from "none", is kept and leaves the binding without a key.
        g_anKorKey[i] = (code < 0 || code == DIK_ESCAPE) ? s_anFallback[i] : code;
        changed = 1;
    }
    return changed;
}

int KorControls_Assign(int index, int code) {
    if (!Bindable(code) || index < 0 || index >= KOR_KEY_BINDINGS) return 0;
    // Brings the codes up to date first, so the swap works with the current keys.
    KorControls_Refresh();
    const int old = g_anKorKey[index];
    if (old == code) return 0;
    int changed = 0;
    // If binding 0 has Left and takes M from binding 8, binding 8 gets Left and binding 0 gets M.
    // With no old key, the other binding becomes "none".
    for (int i = 0; i < KOR_KEY_BINDINGS; ++i)
        if (i != index && g_anKorKey[i] == code) changed |= SetKeyText(i, old);
    changed |= SetKeyText(index, code);
    KorControls_Refresh();
    return changed;
}

void KorControls_CaptureKey(int index, uint8_t* keys) {
    if (!keys) return;
    for (int code = 1; code <= 255; ++code) {
        if (!(keys[code] & 0x80) || (s_abPrevKeys[code] & 0x80) || code == DIK_LWIN || code == DIK_RWIN) continue;
        if (code != DIK_ESCAPE && KorControls_Assign(index, code)) KorSettings_Save();
        KorOptions_EndCapture();
        break;
    }
    KeepAndClear(keys);
}

void KorControls_Poll(unsigned char* keys) {
    if (!keys) return;
    KorControls_Refresh();
    const KorSettingDef* row = KorOptions_Capturing();
    if (KorOptions_TypeKeys(keys)) {
        KeepAndClear(keys);
        return;
    }
    if (row) {
        const int index = BindingOf(row);
        if (index >= 0) {
            KorControls_CaptureKey(index, keys);
            return;
        }
        // A captured row that is no key binding can never receive a key, so the capture ends and
        // the keys stay for the game.
        KorOptions_EndCapture();
    }
    memcpy(s_abPrevKeys, keys, sizeof s_abPrevKeys);
}
