// Names of the data tables: compared with the case of A to Z ignored, and checked
// before they name a file.
#include "colony/text/text_data.h"

#include <cstring>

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

int KorText_IsPlainFileName(const char* name) {
    return name && !strpbrk(name, "\\/:") && !strstr(name, "..") ? 1 : 0;
}
