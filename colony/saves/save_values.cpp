// Reading the values of a saved game: bounded, in 64 bits, and never out of step.
#include <cctype>
#include <cstring>

#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"

namespace {

bool IsBlank(int c) { return c == EOF || Sf_IsSpace(c); }

// Skips blanks; the next character stays unread. SV_STOP at the end or before a key.
int Start(FILE* f) {
    int c = Sf_SkipSpace(f);
    if (c == EOF) return SV_STOP;
    ungetc(c, f);
    return c == '[' ? SV_STOP : SV_READ;
}

// Passes over the rest of a word from c on; the blank that ends it stays unread.
void SkipFrom(FILE* f, int c) {
    while (!IsBlank(c)) c = Sf_Getc(f);
    if (c != EOF) ungetc(c, f);
}

// After a number: anything but a blank directly behind it spoils the word, which is
// then passed over whole.
bool Clean(FILE* f) {
    int c = Sf_Getc(f);
    if (c != EOF) ungetc(c, f);
    if (IsBlank(c)) return true;
    Sv_SkipWord(f);
    return false;
}

// A value of a reader: blanks, then (unless a key or the end comes) the number read
// by from, which must be followed by a blank; one character is given back at most.
template <class T>
int Value(FILE* f, T* out, bool (*from)(FILE*, int&, T*)) {
    if (!out) {
        if (Start(f) == SV_STOP) return SV_STOP;
        Sv_SkipWord(f);
        return SV_BAD;
    }
    int c = Sf_SkipSpace(f);
    if (c == EOF) return SV_STOP;
    if (c == '[') {
        ungetc(c, f);
        return SV_STOP;
    }
    T v;
    if (!from(f, c, &v) || !IsBlank(c)) {
        SkipFrom(f, c);
        return SV_BAD;
    }
    if (c != EOF) ungetc(c, f);
    *out = v;
    return SV_READ;
}

}  // namespace

void Sv_SkipWord(FILE* f) { SkipFrom(f, Sf_Getc(f)); }

int Sv_Int(FILE* f, int32_t* out) { return Value(f, out, Sf_IntFrom); }

int Sv_Float(FILE* f, float* out) { return Value(f, out, Sf_FloatFrom); }

int Sv_U32(FILE* f, int32_t* out) {
    if (Start(f) == SV_STOP) return SV_STOP;
    size_t n = 0;
    int c = Sf_Getc(f);
    bool minus = c == '-';
    if (c == '-' || c == '+') c = Sf_Getc(f);
    uint64_t v = 0;
    while (c >= '0' && c <= '9') {
        if (v <= 0xFFFFFFFFull) v = v * 10 + (uint64_t)(c - '0');
        ++n;
        c = Sf_Getc(f);
    }
    if (c != EOF) ungetc(c, f);
    if (n == 0) {
        Sv_SkipWord(f);
        return SV_BAD;
    }
    if (!Clean(f)) return SV_BAD;
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    uint32_t u = (uint32_t)v;
    if (minus) u = 0u - u;
    *out = (int32_t)u;
    return SV_READ;
}

int Sv_IntAsFloat(FILE* f, int* out) {
    float v;
    int r = Sv_Float(f, &v);
    if (r == SV_READ) *out = Sf_FloatToInt(v);
    return r;
}

int Sv_Values(FILE* f, const char* kinds, void* const* values, int n) {
    int got = 0;
    for (int i = 0; i < n; ++i) {
        int r = kinds[i] == 'd' ? Sv_Int(f, static_cast<int32_t*>(values[i])) : Sv_Float(f, static_cast<float*>(values[i]));
        if (r == SV_STOP) return got;
        if (r == SV_READ) ++got;
    }
    return got;
}

void Sv_Line(FILE* f, char* buf, size_t size) {
    if (!buf || size == 0) return;
    buf[0] = '\0';
    size_t n = 0;
    int c;
    while ((c = Sf_Getc(f)) != EOF && c != '\n') {
        if (n + 1 < size) buf[n++] = (char)c;
    }
    buf[n] = '\0';
    size_t start = strspn(buf, " \t\r");
    while (n > start && isspace((unsigned char)buf[n - 1])) buf[--n] = '\0';
    memmove(buf, buf + start, n - start + 1);
}
