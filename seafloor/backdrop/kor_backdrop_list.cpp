// backdrops.txt: one picture a line with its key and look, and the game's pick among
// the lines of its key.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "seafloor/backdrop/kor_backdrop.h"

namespace {

// Turns the text of the picture list into an array of entries and later chooses one of them for a
// key. The text is cut at line feeds, a # ends the useful part of a line, and what is left is read
// into the next free slot, so a rejected line leaves no gap. Nothing is kept between calls: the
// caller owns the array, and a picked pointer points into it.
const int kLineChars = 511;

// Ignores case for A to Z only. The last comparison holds only when both strings end together, so
// "reef" does not match "reefs".
bool same_key(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? (char)(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? (char)(*b - 'A' + 'a') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

// One line (without its end) into e; false when it holds no entry.
bool parse_line(const char* line, BackdropEntry* e) {
    char key[48], picture[160];
    float aspect = 0.0f, haze = 0.0f, tint = 0.0f, fade = 0.0f;
    long long repeats = 0;
    int n = sscanf(line, "%47s %159s %f %lld %f %f %f", key, picture, &aspect, &repeats, &haze, &tint, &fade);
    // Key, picture and aspect are required; the negated range test also turns away an aspect that
    // is not a number.
    if (n < 3 || !(aspect > 0.1f && aspect < 100.0f)) return false;
    // A value that is not a number counts as absent.
    if (n < 5 || std::isnan(haze)) haze = 0.7f;
    if (n < 6 || std::isnan(tint)) tint = -1.0f;
    if (n < 7 || std::isnan(fade)) fade = -1.0f;
    // An aspect of 3 defaults to 2 repeats, one of 1.5 to 4. The cap below comes before the
    // narrowing to int.
    if (n < 4 || repeats < 1) repeats = aspect >= 2.2f ? 2 : 4;
    if (repeats > 8) repeats = 8;
    memset(e, 0, sizeof *e);
    snprintf(e->szKey, sizeof e->szKey, "%s", key);
    snprintf(e->szPicture, sizeof e->szPicture, "%s", picture);
    for (char* p = e->szPicture; *p; ++p) {
        if (*p == '/') *p = '\\';
    }
    e->fAspect = aspect;
    e->nRepeats = (int)repeats;
    e->fHaze = haze < 0.0f ? 0.0f : (haze > 1.0f ? 1.0f : haze);
    e->fTint = tint < 0.0f ? -1.0f : (tint > 1.0f ? 1.0f : tint);
    e->fFade = fade < 0.0f ? -1.0f : (fade > 0.75f ? 0.75f : fade);
    return true;
}

}  // namespace

int KorBackdrop_ParseList(const char* text, BackdropEntry* entries, int capacity) {
    if (!text || !entries || capacity <= 0) return 0;
    int count = 0;
    const char* p = text;
    while (*p && count < capacity) {
        const char* end = strchr(p, '\n');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        char line[kLineChars + 1];
        // An overlong line is cut to fit the buffer, but p still advances by the full length, so
        // its tail is not read as another entry.
        size_t keep = len < (size_t)kLineChars ? len : (size_t)kLineChars;
        memcpy(line, p, keep);
        line[keep] = '\0';
        char* hash = strchr(line, '#');
        if (hash) *hash = '\0';
        if (parse_line(line, &entries[count])) ++count;
        p += len;
        if (*p == '\n') ++p;
    }
    return count;
}

const BackdropEntry* KorBackdrop_Pick(const BackdropEntry* entries, int count, const char* key, uint32_t r) {
    if (!entries || !key || !key[0]) return nullptr;
    uint32_t m = 0;
    for (int i = 0; i < count; ++i) m += same_key(entries[i].szKey, key) ? 1u : 0u;
    if (m == 0) return nullptr;
    // With 3 matches and r = 7, want is 1: the second match in list order.
    uint32_t want = r % m;
    for (int i = 0; i < count; ++i) {
        if (!same_key(entries[i].szKey, key)) continue;
        if (want == 0) return &entries[i];
        --want;
    }
    return nullptr;
}
