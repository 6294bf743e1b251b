// Numbers as the tube layers' save blocks read them.
#include <cctype>

#include "colony/layers/layers_local.h"

// Reads a whole number with an optional sign after any white space. Without a digit it returns 0
// and leaves *out alone; long digit runs settle at limit instead of overflowing, and the following
// character is put back.
int KorLayer_ReadNumber(FILE* f, long long* out) {
    if (!f)
        return 0;
    int c = fgetc(f);
    while (c != EOF && isspace(c))
        c = fgetc(f);
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = fgetc(f);
    if (c == EOF || !isdigit(c)) {
        if (c != EOF)
            ungetc(c, f);
        return 0;
    }
    const long long limit = 1000000000000000LL;
    long long v = 0;
    for (; c != EOF && isdigit(c); c = fgetc(f))
        v = v >= limit ? limit : v * 10 + (c - '0');
    if (c != EOF)
        ungetc(c, f);
    *out = negative ? -v : v;
    return 1;
}
