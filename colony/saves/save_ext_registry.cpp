// The registry of save extensions and the writing of their blocks.
#include <cstring>

#include "colony/saves/save_ext.h"

namespace {

#define KOR_SAVE_EXT_MAX 32

// Only pointers are kept, so a record and its name must live as long as the registration.
const SaveExtension* s_apExt[KOR_SAVE_EXT_MAX];
int s_nExt = 0;

bool NameOk(const char* name) {
    if (!name || !name[0] || name[0] == '[') return false;
    size_t n = strnlen(name, 64);
    // The name is written as one word between "[EXT]" and the version, so a blank would shift the
    // words read after it.
    return n < 64 && strcspn(name, " \t\r\n") == n;
}

}  // namespace

int SaveFile_RegisterExt(const SaveExtension* ext) {
    if (!ext || !NameOk(ext->pszName)) return 0;
    for (int i = 0; i < s_nExt; ++i) {
        // Tested before the name and the limit, so registering the same record again succeeds even
        // when the table is full.
        if (s_apExt[i] == ext) return 1;
        if (strcmp(s_apExt[i]->pszName, ext->pszName) == 0) return 0;
    }
    if (s_nExt >= KOR_SAVE_EXT_MAX) return 0;
    s_apExt[s_nExt++] = ext;
    return 1;
}

void SaveExt_WriteAll(FILE* f, int placement, int kind) {
    if (!f) return;
    for (int i = 0; i < s_nExt; ++i) {
        const SaveExtension* e = s_apExt[i];
        if (e->nPlacement != placement || !e->pfnWrite) continue;
        if (e->pfnWanted && !e->pfnWanted(kind)) continue;
        fprintf(f, "\n[EXT] %s %d\n", e->pszName, e->nVersion);
        e->pfnWrite(f, kind);
        // The leading line break keeps the closing key a word of its own when the body does not
        // end its last line.
        fprintf(f, "\n[EXT_END]\n");
    }
}

const SaveExtension* SaveExt_Find(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < s_nExt; ++i)
        if (strcmp(s_apExt[i]->pszName, name) == 0) return s_apExt[i];
    return nullptr;
}

void SaveExt_ResetAll(int kind) {
    for (int i = 0; i < s_nExt; ++i)
        if (s_apExt[i]->pfnReset) s_apExt[i]->pfnReset(kind);
}

// The old pointers stay in the array, but every loop stops at the count, so they are not used.
void SaveExt_ResetRegistry(void) { s_nExt = 0; }
