// Reading the treasure texts of the tiles: an empty text is written as nothing
// followed by its blank, so two blanks in a row hold an empty value between them.
#include <cstdio>

#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "seafloor/map/map_tile.h"

namespace {

enum Gap { IN_VALUE, AFTER_BLANK, AFTER_OTHER };

bool IsOtherSpace(int c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

struct TreasureReader {
    MapTile** rows;
    int n;
    long total;
    long given = 0;
    char value[32] = "";
    size_t length = 0;

    void Give(const char* text) {
        if (given >= total) return;
        const int r = (int)(given / n), c = (int)(given % n);
        if (rows && rows[r]) snprintf(rows[r][c].szTreasure, sizeof rows[r][c].szTreasure, "%s", text);
        ++given;
    }
    void EndValue() {
        value[length] = '\0';
        Give(value);
        length = 0;
    }
    void GiveEmpties(long& pending) {
        for (; pending > 0; --pending) Give("");
    }
};

}  // namespace

void SaveTreasure_Read(FILE* f, MapTile** rows, int n) {
    if (!f || n <= 0) return;
    TreasureReader t{rows, n, (long)n * n};
    int c = Sf_Getc(f);
    Gap gap = AFTER_BLANK;
    if (c != ' ') {
        if (c == EOF) return;
        ungetc(c, f);
        gap = AFTER_OTHER;
    }
    long pending = 0;
    while (t.given < t.total) {
        c = Sf_Getc(f);
        if (c == EOF) {
            if (gap == IN_VALUE) t.EndValue();
            return;
        }
        if (gap == IN_VALUE) {
            if (c == ' ' || IsOtherSpace(c)) {
                t.EndValue();
                gap = c == ' ' ? AFTER_BLANK : AFTER_OTHER;
            } else if (t.length < sizeof t.value - 1) {
                t.value[t.length++] = (char)c;
            }
            continue;
        }
        if (c == ' ') {
            if (gap == AFTER_BLANK) ++pending;
            continue;
        }
        t.GiveEmpties(pending);
        if (IsOtherSpace(c)) {
            gap = AFTER_OTHER;
            continue;
        }
        // The next key of a file cut short is never taken for a treasure.
        if (t.given >= t.total || c == '[') {
            ungetc(c, f);
            return;
        }
        t.value[0] = (char)c;
        t.length = 1;
        gap = IN_VALUE;
    }
}
