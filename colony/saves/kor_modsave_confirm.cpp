// The load menu's check of a save's mods: the first try of a save made with other
// mods is refused with a warning, the second goes ahead.
#include <cstdio>
#include <cstring>

#include "colony/saves/kor_modsave.h"
#include "colony/saves/save_file.h"
#include "colony/saves_objects/object_records.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu.h"

namespace {

char s_warned[132] = "";
char s_msg[KOR_MODSAVE_TEXT] = "";

// Whether the warned file is the save named in the load menu.
bool WarnedIsShown(void) {
    char shown[sizeof g_szSaveName + 4];
    snprintf(shown, sizeof shown, "%s.sav", g_szSaveName);
    return s_warned[0] && strcmp(s_warned, shown) == 0;
}

}  // namespace

int KorModSave_Differs(const char* name, char* text, size_t size) {
    if (text && size) text[0] = '\0';
    if (!text || size == 0 || !KorSave_NameOk(name)) return 0;
    char path[KOR_PATH_SIZE];
    KorPath_Find(path, sizeof path, "save_game", name);
    FILE* f = path[0] ? kor_fopen(path, "r") : nullptr;
    if (!f) return 0;
    KorSavedMod list[KOR_MODSAVE_MAX];
    int count = 0;
    char token[512];
    // The head blocks come before the map data: only they are looked through.
    int state = 0;  // 1 after "[EXT]", 2 after "[EXT] mods"
    for (int i = 0; i < 400 && Sf_Word(f, token, sizeof token); ++i) {
        if (strcmp(token, "[MAP_SIZE]") == 0 || strcmp(token, "[END_SAVE_MISSION]") == 0) break;
        if (state == 2) {
            count = KorModSave_ReadList(f, list);
            break;
        }
        state = strcmp(token, "[EXT]") == 0 ? 1 : (state == 1 && strcmp(token, "mods") == 0 ? 2 : 0);
    }
    fclose(f);
    return KorModSave_Compare(list, count, text, size);
}

int KorModSave_ConfirmLoad(const char* name) {
    char text[KOR_MODSAVE_TEXT];
    if (KorModSave_Differs(name, text, sizeof text) && strcmp(name, s_warned) != 0) {
        snprintf(s_warned, sizeof s_warned, "%s", name);
        // A long comparison is cut so that the way to go on is always told.
        snprintf(s_msg, sizeof s_msg, "%.163s Click Load again to load it anyway.", text);
        return 0;
    }
    s_warned[0] = '\0';
    s_msg[0] = '\0';
    return 1;
}

const char* KorModSave_Warning(void) { return WarnedIsShown() ? s_msg : ""; }

void KorModSave_Note(char* buf, int size) {
    if (buf && size > 0) snprintf(buf, (size_t)size, "%s", KorModSave_Warning());
}
