// Bounded text building for the start-up and device texts: every write stays inside
// its buffer and leaves it terminated, whatever the length of what is put in.
#pragma once

#include <cstddef>

#if defined(__MINGW32__)
#define KOR_STRBUF_PRINTF __attribute__((format(gnu_printf, 3, 4)))
#else
#define KOR_STRBUF_PRINTF __attribute__((format(printf, 3, 4)))
#endif

// --- kor_strbuf.cpp ---
// Appends the formatted text after what buf holds, cut to fit; returns the length
// buf then holds. Nothing for a null buffer or a size of 0 (returns 0); a buffer with
// no terminator inside size is first emptied.
int KorStr_Append(char* buf, size_t size, const char* fmt, ...) KOR_STRBUF_PRINTF;
// Copies src, which may fill its srcSize bytes without a terminator, cut to fit buf;
// returns the length copied. A null src copies nothing; a size of 0 writes nothing.
int KorStr_CopyField(char* buf, size_t size, const char* src, size_t srcSize);
