// Whole-file texts: description files read into one cleaned string.
#include "colony/text/text_data.h"

#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_path.h"

long KorText_ReadFile(const char* name, char* buf, size_t size) {
    if (!buf || size == 0)
        return -1;
    buf[0] = '\0';
    FILE* f = name ? kor_fopen(name, "r") : nullptr;
    if (!f)
        return -1;
    size_t len = 0;
    int c;
    // Text mode on every build: a CR before an LF is dropped, as Windows does.
    while (len < size - 1 && (c = fgetc(f)) != EOF) {
        if (c == '\r') {
            int next = fgetc(f);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                ungetc(next, f);
            }
        }
        buf[len++] = static_cast<char>(c);
    }
    buf[len] = '\0';
    fclose(f);
    return static_cast<long>(len);
}

char* ReadDescText(const char* path, char** target) {
    char text[1020];
    if (KorText_ReadFile(path, text, sizeof text) <= 0)
        return nullptr;
    AsciiText(text, sizeof text);
    KorText_FixSpelling(text, sizeof text);
    if (!text[0])
        return nullptr;
    char* copy = static_cast<char*>(malloc(strlen(text) + 1));
    if (!copy)
        return nullptr;
    strcpy(copy, text);
    if (target)
        *target = copy;
    return copy;
}
