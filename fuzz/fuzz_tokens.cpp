// The word reader every data table goes through, driven by the text it reads: a word's
// first letter picks the next operation, as the tables' keywords do.
#include <cstdlib>
#include <cstring>

#include "colony/text/text_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorTok t{};
    if (!KorTok_FromText(&t, reinterpret_cast<const char*>(data), size)) {
        return 0;
    }
    KorTok_Count(&t, "[ITEM]", 64);
    char word[64];
    char field[256];
    int32_t n = 0;
    float x = 0;
    while (KorTok_Word(&t, word, sizeof word)) {
        if (t.nPos > t.nSize || strlen(word) >= sizeof word) {
            abort();
        }
        switch (word[0] & 7) {
        case 0: KorTok_Int(&t, &n); break;
        case 1: KorTok_Float(&t, &x); break;
        case 2: KorTok_Gather(&t, field, sizeof field, "[END]", 32, "\\n"); break;
        case 3: ld_tok(&t, field, 1 + (word[1] & 63), "none"); break;
        case 4: {
            memcpy(field, word, sizeof word);
            AsciiText(field, sizeof field);
            KorText_IsPlainFileName(field);
            break;
        }
        default: break;
        }
    }
    KorTok_Close(&t);
    return 0;
}
