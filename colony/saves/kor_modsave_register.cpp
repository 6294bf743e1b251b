// The "mods" save extension: which mods a game was saved with, and its registration.
#include <cstdio>

#include "colony/saves/kor_modsave.h"
#include "colony/saves/save_ext.h"
#include "colony/services/kor_pages.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_mods.h"
#include "ui/menu/menu.h"

namespace {

int mods_wanted(int kind) {
    (void)kind;
    return KorMods_Count() > 0;
}

void mods_write(FILE* f, int kind) {
    (void)kind;
    KorModSave_WriteList(f);
}

// A saved game tells in "launch.log" what differs; it never stops the load. A
// mission start file's mods are not compared.
void mods_read(FILE* f, int version, int kind) {
    (void)version;
    if (kind != KOR_SAVE_KIND_GAME) return;
    KorSavedMod list[KOR_MODSAVE_MAX];
    const int count = KorModSave_ReadList(f, list);
    char text[KOR_MODSAVE_TEXT];
    if (!KorModSave_Compare(list, count, text, sizeof text)) return;
    char line[sizeof g_szSaveName + KOR_MODSAVE_TEXT + 8];
    snprintf(line, sizeof line, "LOAD %s: %s\n", g_szSaveName, text);
    WriteLog_Append(line, 1);
}

void mods_reset(int kind) { (void)kind; }

const SaveExtension s_modsExt = {"mods", 1, KOR_SAVE_HEAD, mods_wanted, mods_write, mods_read, mods_reset};

}  // namespace

void KorModSave_Register(void) {
    SaveFile_RegisterExt(&s_modsExt);
    KorOptions_AddNote("load_save", 0.065f, 0.408f, 0.43f, 0.045f, KorModSave_Note);
}
