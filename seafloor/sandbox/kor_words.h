// The words of option texts and save blocks shared by the modules whose settings read
// "preset" or a value (sandbox, environment, wildlife): case folding, numbers, colours,
// bounded copies and the reader of a block's word pairs.
#pragma once

#include <cstdint>
#include <cstdio>

#define KOR_WORD_SIZE 64      // a save word holds at most 63 characters
#define KOR_WORD_PAIRS_MAX 64 // pairs read from one save block

// --- kor_words.cpp ---
// 1 when both texts are equal with only A..Z folded to a..z; 0 otherwise and for a
// null text.
int KorWords_Same(const char* a, const char* b);
// Copies src (null: an empty text) into dst of size bytes, cut to size - 1 characters
// and always terminated; nothing for a null dst or a size below 1.
void KorWords_Copy(char* dst, int size, const char* src);
// Reads a signed decimal integer at text: blanks and tabs, an optional sign, digits.
// 1 when a digit was read; the value saturates at the 64-bit limits and *pEnd (when
// not null) is the first character after the digits. 0 when no digit: *pEnd = text.
int KorWords_Int(const char* text, int64_t* pValue, const char** pEnd);
// 1 when the whole text is one decimal integer (leading blanks allowed) in lo..hi,
// stored through pOut; 0 and nothing stored otherwise.
int KorWords_Number(const char* text, int64_t lo, int64_t hi, int* pOut);
// An unsigned number read as a 32-bit strtoul reads it, alike on every build: blanks,
// an optional sign, then digits of the base (16 may begin with "0x"; 0 chooses 16 for
// "0x", 8 for a leading 0, else 10). A minus sign negates modulo 2^32; a value past
// 2^32 - 1 gives 2^32 - 1 and sets *pOver. *pEnd (when not null) is the first
// character not read, text itself when there was no digit. 0 for a null text.
uint32_t KorWords_U32(const char* text, int base, const char** pEnd, int* pOver);
// A colour text: its first 31 characters, commas read as blanks, must hold exactly
// three decimal numbers 0..255 and nothing else. 1 and 0xFF000000 | r << 16 | g << 8
// | b through pOut; 0 and nothing stored otherwise.
int KorWords_Colour(const char* text, uint32_t* pOut);
// "%u %u %u" of the colour's red, green and blue bytes, cut to the buffer.
void KorWords_ColourText(uint32_t colour, char* buf, int size);
// Reads the next word of a save block: skips blanks, tabs, carriage returns and line
// feeds, then takes the characters up to the next of those. 0 at the end of the file,
// and when the word would begin with "[" (the block's end key, left unread); 1 for a
// word of at most 63 characters, stored in word; 2 for a longer word, read whole and
// stored cut to 63 characters.
int KorWords_Read(FILE* f, char word[KOR_WORD_SIZE]);
// Reads at most 64 pairs of words (key, value) and hands every pair whose two words
// fit to take; a pair with a longer word is skipped whole, so the next pair stays in
// step. Every pair counts against the 64; a key without a value ends the reading.
void KorWords_ReadPairs(FILE* f, void (*take)(const char* key, const char* value));
