// Comparing names of the data tables with the case of A to Z ignored.
#include "colony/text/text_data.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int KorText_SameNoCase(const char* a, const char* b) {
    if (!a || !b)
        return 0;
    for (; Lower(*a) == Lower(*b); ++a, ++b)
        if (!*a)
            return 1;
    return 0;
}
