// The save block word reader and the number and colour readers that take its words.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "seafloor/sandbox/kor_words.h"

namespace {

// Runs one word through each of the readers. KorWords_U32 gets it in base 10-or-prefixed form (0)
// and as base 16, and only a word accepted as a colour is turned back into text.
void Check(const char* word) {
    if (strlen(word) >= KOR_WORD_SIZE) {
        abort();
    }
    int64_t v = 0;
    const char* end = nullptr;
    int over = 0;
    int n = 0;
    uint32_t colour = 0;
    KorWords_Int(word, &v, &end);
    KorWords_Number(word, -1000, 1000, &n);
    KorWords_U32(word, 0, &end, &over);
    KorWords_U32(word, 16, &end, &over);
    if (KorWords_Colour(word, &colour)) {
        char text[16];
        KorWords_ColourText(colour, text, sizeof text);
    }
}

void Take(const char* key, const char* value) {
    Check(key);
    Check(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The cast only satisfies fmemopen's signature: mode "rb" never writes to the fuzzer's bytes.
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) {
        return 0;
    }
    KorWords_ReadPairs(f, Take);
    // The pair reader has moved the stream, so it goes back to the start for the single-word
    // reader.
    rewind(f);
    char word[KOR_WORD_SIZE];
    while (KorWords_Read(f, word)) {
        Check(word);
    }
    fclose(f);
    return 0;
}
