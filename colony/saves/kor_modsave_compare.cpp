// What differs between the mods of a save and the mods enabled now.
#include <cstdio>
#include <cstring>

#include "colony/saves/kor_modsave.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_mods.h"

namespace {

// Appends an entry, joined by ", ", as far as the text holds it.
void Join(char* text, const char* entry) {
    // The text must be a buffer of KOR_MODSAVE_TEXT bytes, as no size is passed. Its length is at
    // most 199, so at least one byte is left for the terminator.
    size_t n = strlen(text);
    snprintf(text + n, KOR_MODSAVE_TEXT - n, "%s%s", n ? ", " : "", entry);
}

const char* Shown(const char* version) { return version[0] ? version : "-"; }

}  // namespace

int KorModSave_Compare(const KorSavedMod* list, int count, char* text, size_t size) {
    if (!text || size == 0) return 0;
    text[0] = '\0';
    char off[KOR_MODSAVE_TEXT] = "", changed[KOR_MODSAVE_TEXT] = "";
    for (int i = 0; list && i < count; ++i) {
        const KorModFolder* now = nullptr;
        for (int k = 0; k < KorMods_Count() && !now; ++k) {
            const KorModFolder* m = KorMods_Folder(k);
            if (m && KorText_SameNoCase(m->folder, list[i].szFolder)) now = m;
        }
        // Only the save's own list is walked, so a mod enabled now that the save does not list is
        // not reported.
        if (!now) {
            // The save holds no display name, so a mod that is off is shown by its folder.
            Join(off, list[i].szFolder);
        } else if (strcmp(now->version, list[i].szVersion) != 0) {
            char entry[KOR_MODSAVE_TEXT];
            // An empty saved version against 1.2 now reads "Name - (now 1.2)".
            snprintf(entry, sizeof entry, "%s %s (now %s)", now->name, Shown(list[i].szVersion), Shown(now->version));
            Join(changed, entry);
        }
    }
    // A larger size is cut here, so the result fits in 199 characters whatever the caller's
    // buffer.
    if (size > KOR_MODSAVE_TEXT) size = KOR_MODSAVE_TEXT;
    if (off[0] && changed[0])
        snprintf(text, size, "Saved with mods that are off now: %s; and with %s.", off, changed);
    else if (off[0])
        snprintf(text, size, "Saved with mods that are off now: %s.", off);
    else if (changed[0])
        snprintf(text, size, "Saved with other mod versions: %s.", changed);
    return text[0] != '\0';
}
