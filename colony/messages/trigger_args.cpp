// The arguments of triggers, conditions, actions and objectives are texts; these read
// them as numbers without the undefined overflow of the C library's atol and atoi and
// without the NaNs and infinities its atof accepts.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"

namespace {

// Length of the decimal number at text (sign, digits, point, exponent); 0 when none.
size_t NumberLength(const char* text) {
    size_t i = 0, digits = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    while (isdigit((unsigned char)text[i]))
        ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (isdigit((unsigned char)text[i]))
            ++i, ++digits;
    }
    if (!digits)
        return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-')
            ++j;
        if (isdigit((unsigned char)text[j])) {
            while (isdigit((unsigned char)text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

const char* SkipBlanks(const char* text) {
    while (*text && isspace((unsigned char)*text))
        ++text;
    return text;
}

}  // namespace

int32_t TriggerArg_Int(const char* text) {
    if (!text)
        return 0;
    text = SkipBlanks(text);
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    int64_t v = 0;
    for (; isdigit((unsigned char)*text); ++text) {
        v = v * 10 + (*text - '0');
        if (v > INT32_MAX + 1LL)
            v = INT32_MAX + 1LL;
    }
    if (negative)
        v = -v;
    return v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

double TriggerArg_Float(const char* text) {
    if (!text)
        return 0.0;
    text = SkipBlanks(text);
    const size_t n = NumberLength(text);
    if (!n)
        return 0.0;
    char buf[64];
    if (n >= sizeof buf)
        return 0.0;
    memcpy(buf, text, n);
    buf[n] = '\0';
    const double v = strtod(buf, nullptr);
    return std::isfinite(v) ? v : 0.0;
}

int TriggerArg_IsNumber(const char* text) {
    return text && *text && NumberLength(text) == strlen(text) ? 1 : 0;
}
