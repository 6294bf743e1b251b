// Bounded appends and copies of texts.
#include "platform/d3d/kor_strbuf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Both functions look for a terminator with memchr inside the given size, so an unterminated text
// is not read past its end, and return the length really stored.
int KorStr_Append(char* buf, size_t size, const char* fmt, ...) {
    if (!buf || size == 0) return 0;
    const char* end = static_cast<const char*>(memchr(buf, '\0', size));
    if (!end) buf[0] = '\0';
    size_t len = end ? (size_t)(end - buf) : 0;
    if (!fmt || len + 1 >= size) return (int)len;
    va_list args;
    va_start(args, fmt);
    int n = vsnprintf(buf + len, size - len, fmt, args);
    va_end(args);
    if (n < 0) {
        buf[len] = '\0';
        return (int)len;
    }
    // vsnprintf returns the length the whole text needed, not what fitted: with size 10, len 6 and
    // n 8, added becomes 3 and the result 9.
    size_t added = (size_t)n < size - len ? (size_t)n : size - len - 1;
    return (int)(len + added);
}

int KorStr_CopyField(char* buf, size_t size, const char* src, size_t srcSize) {
    if (!buf || size == 0) return 0;
    size_t n = 0;
    if (src) {
        const char* end = static_cast<const char*>(memchr(src, '\0', srcSize));
        n = end ? (size_t)(end - src) : srcSize;
    }
    if (n > size - 1) n = size - 1;
    if (n) memcpy(buf, src, n);
    buf[n] = '\0';
    return (int)n;
}
