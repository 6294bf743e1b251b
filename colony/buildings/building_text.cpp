// Texts about building types: descriptions broken into lines, amounts of money.
#include "colony/buildings/building.h"

#include <cmath>
#include <cstdio>

void KorBuildings_WrapDesc(char* text) {
    if (!text)
        return;
    const int kColumns = 55;
    char* line = text;         // start of the current line
    char* lastBlank = nullptr; // last blank of the current line before column 55
    for (char* p = text; *p; ++p) {
        if (*p == '\n') {
            line = p + 1;
            lastBlank = nullptr;
        } else if (*p == ' ') {
            if (p - line >= kColumns) {
                *p = '\n';
                line = p + 1;
                lastBlank = nullptr;
            } else {
                lastBlank = p;
            }
        } else if (p - line >= kColumns && lastBlank) {
            *lastBlank = '\n';
            line = lastBlank + 1;
            lastBlank = nullptr;
        }
    }
}

char* money(float amount, char* buf, size_t size) {
    if (!buf || size == 0)
        return buf;
    double rounded = std::trunc(static_cast<double>(amount) + 0.5);
    // A NaN is no amount; amounts beyond 64 bits are held at its limits.
    if (std::isnan(rounded))
        rounded = 0.0;
    if (rounded > 9.2e18)
        rounded = 9.2e18;
    if (rounded < -9.2e18)
        rounded = -9.2e18;
    long long value = static_cast<long long>(rounded);
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char digits[32];
    int n = snprintf(digits, sizeof digits, "%llu", magnitude);
    char text[40];
    int len = 0;
    if (value < 0)
        text[len++] = '-';
    text[len++] = '$';
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            text[len++] = ',';
        text[len++] = digits[i];
    }
    text[len] = '\0';
    snprintf(buf, size, "%s", text);
    return buf;
}
