// The mods a saved game was made with: its "mods" save extension and the warning the
// load menu shows when they differ from the mods enabled now.
#pragma once

#include <cstddef>
#include <cstdio>

#define KOR_MODSAVE_MAX 64      // entries kept of a save's list
#define KOR_MODSAVE_TEXT 200    // a comparison text or warning holds at most 199 characters

// One mod a save lists: folder name and version, unescaped.
struct KorSavedMod {
    char szFolder[64];
    char szVersion[32];
};

// --- kor_modsave_register.cpp ---
// Registers the "mods" save extension and the warning note of the load menu.
void KorModSave_Register(void);

// --- kor_modsave_words.cpp ---
// Escapes a word for the block: bytes 1..32, "%", a leading "[" and a whole "-" as
// "%XX"; an empty word as "-". The result is cut to size - 1.
void KorModSave_Escape(const char* word, char* out, size_t size);
// The reverse: "-" alone is empty, "%" and two hexadecimal digits that byte, any
// other "%" itself; cut to size - 1.
void KorModSave_Unescape(const char* word, char* out, size_t size);
// Reads a list as the block holds it (a count, then folder and version pairs) into
// at most KOR_MODSAVE_MAX entries; the number kept. Stops before a word beginning
// with "[", which stays unread.
int KorModSave_ReadList(FILE* f, KorSavedMod* list);
// Writes the count and one line per enabled mod in priority order.
void KorModSave_WriteList(FILE* f);

// --- kor_modsave_compare.cpp ---
// Compares a save's list with the enabled mods into text (size at most
// KOR_MODSAVE_TEXT): empty when nothing differs. 1 when there is a text.
int KorModSave_Compare(const KorSavedMod* list, int count, char* text, size_t size);

// --- kor_modsave_confirm.cpp ---
// 1 when the save of that name in "save_game" lists mods that are off now or of
// another version, text then describing them; 0 and an empty text otherwise (also
// for a null or empty name and a file that cannot be opened).
int KorModSave_Differs(const char* name, char* text, size_t size);
// 1 when the load may go on; 0 on the first try of a save whose mods differ (the
// warning is then kept for the note and a second try of the same save gives 1).
int KorModSave_ConfirmLoad(const char* name);
// The warning while the save named by g_szSaveName and ".sav" is the one warned
// about, else an empty text.
const char* KorModSave_Warning(void);
// The note of the load menu: KorModSave_Warning's text into buf, cut to size - 1.
void KorModSave_Note(char* buf, int size);
