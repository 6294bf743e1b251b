// The words of the "mods" block: escaped so that any folder name or version is one
// word, and the list read back.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "colony/saves/kor_modsave.h"
#include "colony/saves_objects/object_records.h"
#include "platform/runtime/kor_mods.h"

namespace {

int Hex(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the next word unless it begins with "[" (left unread); false then or at the end.
bool Word(FILE* f, char* buf, size_t size) {
    int c;
    do {
        c = fgetc(f);
    } while (c != EOF && isspace(c));
    if (c == EOF) return false;
    // Put back so that Sf_Word reads the word from its first character, or so that the "[" of a
    // closing key is still there for the caller.
    ungetc(c, f);
    return c != '[' && Sf_Word(f, buf, size);
}

}  // namespace

void KorModSave_Escape(const char* word, char* out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!word || !word[0]) {
        snprintf(out, size, "-");
        return;
    }
    size_t n = 0;
    // A bare "-" stands for an empty word, so a word that really is "-" has to be written as
    // "%2D".
    const bool dash = strcmp(word, "-") == 0;
    for (size_t i = 0; word[i]; ++i) {
        // Taken as unsigned, because bytes above 127 could otherwise be negative and count as
        // control characters.
        const unsigned char b = (unsigned char)word[i];
        char piece[4] = {(char)b, '\0'};
        // "My Mod" becomes "My%20Mod", which stays one word when read back.
        if (b <= 32 || b == '%' || (i == 0 && b == '[') || dash) snprintf(piece, sizeof piece, "%%%02X", b);
        const size_t len = strlen(piece);
        // Stops before a piece that does not fit whole, so an escape is never cut in the middle.
        if (n + len >= size) break;
        memcpy(out + n, piece, len);
        n += len;
    }
    out[n] = '\0';
}

void KorModSave_Unescape(const char* word, char* out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!word || strcmp(word, "-") == 0) return;
    size_t n = 0;
    for (size_t i = 0; word[i] && n + 1 < size; ++i) {
        int c = (unsigned char)word[i];
        // At the end of the word the first Hex sees the terminator and gives -1, so the second is
        // not evaluated and nothing past the end is read.
        if (c == '%' && Hex(word[i + 1]) >= 0 && Hex(word[i + 2]) >= 0) {
            // "%2D" gives 2 * 16 + 13 = 45, the "-".
            c = Hex(word[i + 1]) * 16 + Hex(word[i + 2]);
            i += 2;
        }
        out[n++] = (char)c;
    }
    out[n] = '\0';
}

int KorModSave_ReadList(FILE* f, KorSavedMod* list) {
    int32_t count = 0;
    if (!f || !list || !Sf_Int(f, &count) || count <= 0) return 0;
    int kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        char folder[160], version[160];
        // A folder without its version is dropped. A count larger than the list ends here as well,
        // at the next "[" or the end of the file.
        if (!Word(f, folder, sizeof folder) || !Word(f, version, sizeof version)) break;
        // Pairs beyond the limit are still read, so that the stream ends up behind the list.
        if (kept >= KOR_MODSAVE_MAX) continue;
        KorModSave_Unescape(folder, list[kept].szFolder, sizeof list[kept].szFolder);
        KorModSave_Unescape(version, list[kept].szVersion, sizeof list[kept].szVersion);
        ++kept;
    }
    return kept;
}

void KorModSave_WriteList(FILE* f) {
    if (!f) return;
    const int count = KorMods_Count();
    fprintf(f, "%d\n", count);
    for (int i = 0; i < count; ++i) {
        const KorModFolder* m = KorMods_Folder(i);
        char folder[200], version[100];
        // A missing record still writes a pair, "- -", so the lines match the count written above.
        KorModSave_Escape(m ? m->folder : "", folder, sizeof folder);
        KorModSave_Escape(m ? m->version : "", version, sizeof version);
        fprintf(f, "%s %s\n", folder, version);
    }
}
