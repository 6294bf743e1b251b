// The lists of registered pages, screens and notes of the options screen.
#include "colony/services/kor_pages.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps fixed-size lists of pages, screens and notes in the order they were registered, plus one
// close callback. Modules add entries first; the options screen then walks them by count and index
// or finds a screen by name prefix. Pages and screens are held as the caller's pointers, while
// notes are stored by value.
KorOwnPage* s_apPages[KOR_OPTIONS_MAX_PAGES];
int s_nPages = 0;
KorOptionsScreen* s_apScreens[KOR_OPTIONS_MAX_SCREENS];
int s_nScreens = 0;
KorOptionsNote s_aNotes[KOR_OPTIONS_MAX_NOTES];
int s_nNotes = 0;
void (*s_pfnClose)(void) = nullptr;

template <typename T, int N>
void Append(T* (&list)[N], int& count, T* item) {
    // A full list drops the item silently; the caller gets no sign of it.
    if (!item || count >= N) return;
    for (int i = 0; i < count; ++i)
        if (list[i] == item) return;
    list[count++] = item;
}

}  // namespace

void KorOptions_AddOwnPage(KorOwnPage* page) { Append(s_apPages, s_nPages, page); }

void KorOptions_AddScreen(KorOptionsScreen* screen) { Append(s_apScreens, s_nScreens, screen); }

void KorOptions_AddNote(const char* menu, float x, float y, float width, float height,
                        void (*text)(char* buf, int size)) {
    if (!menu || !text || s_nNotes >= KOR_OPTIONS_MAX_NOTES) return;
    // The callback is compared by address but the menu name by its text, so equal names held in
    // different strings still count as duplicates.
    for (int i = 0; i < s_nNotes; ++i)
        if (s_aNotes[i].pfnText == text && strcmp(s_aNotes[i].pszMenu, menu) == 0) return;
    s_aNotes[s_nNotes++] = KorOptionsNote{menu, x, y, width, height, text};
}

int KorPages_Count(void) { return s_nPages; }
KorOwnPage* KorPages_At(int index) { return index >= 0 && index < s_nPages ? s_apPages[index] : nullptr; }
int KorPages_ScreenCount(void) { return s_nScreens; }
KorOptionsScreen* KorPages_ScreenAt(int index) {
    return index >= 0 && index < s_nScreens ? s_apScreens[index] : nullptr;
}
int KorPages_NoteCount(void) { return s_nNotes; }
const KorOptionsNote* KorPages_NoteAt(int index) {
    return index >= 0 && index < s_nNotes ? &s_aNotes[index] : nullptr;
}

KorOptionsScreen* KorPages_ScreenOf(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < s_nScreens; ++i) {
        const char* p = s_apScreens[i]->pszPrefix;
        // An empty prefix is skipped because comparing zero characters would match every name.
        // With overlapping prefixes the earlier registration wins.
        if (p && *p && strncmp(name, p, strlen(p)) == 0) return s_apScreens[i];
    }
    return nullptr;
}

void KorPages_Reset(void) {
    // Old entries stay in the arrays, but the zero counts put them out of reach of every lookup.
    s_nPages = s_nScreens = s_nNotes = 0;
    s_pfnClose = nullptr;
}

void KorPages_SetClose(void (*close)(void)) { s_pfnClose = close; }

void KorPages_Close(void) {
    if (s_pfnClose) s_pfnClose();
}

void KorCell_Set(KorCell* c, int kind, float x, float y, float w, float h, const char* text, bool on) {
    // Clears the cell before the text is read, so the text must not point into this same cell.
    memset(c, 0, sizeof *c);
    c->nKind = kind;
    c->fX = x;
    c->fY = y;
    c->fWidth = w;
    c->fHeight = h;
    // A null text becomes empty, and a longer one is cut to 399 characters plus the terminator.
    snprintf(c->szText, sizeof c->szText, "%s", text ? text : "");
    c->bOn = on ? 1 : 0;
}
