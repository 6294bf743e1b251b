// The word reader every data table of the game goes through, and the two passes that
// clean a text before the player sees it (plain ASCII, then the spelling fixes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A whole text file held in memory and read word by word. A word is a run of bytes
// other than blanks, tabs, line ends and zero bytes. nPos never passes nSize; pData is
// null and nSize 0 for an empty or unread file.
struct KorTok {
    char* pData;
    size_t nSize;
    size_t nPos;
};

// Files larger than this are refused as unreadable rather than read in part.
#define KOR_TOK_MAX_FILE (16u * 1024u * 1024u)

// --- kor_tok.cpp: the reader ---
// Opens name through kor_fopen (text mode; mods may supply it) and reads it whole.
// 1 on success; 0 (and an empty reader) when it is missing, unreadable or too large.
int KorTok_Open(KorTok* t, const char* name);
// The same for a file already open; the caller closes it.
int KorTok_ReadFile(KorTok* t, FILE* f);
// A reader over a copy of n bytes of text (tests and in-memory tables). 0 when out
// of memory.
int KorTok_FromText(KorTok* t, const char* text, size_t n);
void KorTok_Close(KorTok* t);
void KorTok_Rewind(KorTok* t);
// Reads the next word, at most size - 1 bytes of it: the rest of a longer word is the
// next word. 1 when one was read; 0 at the end (buf empty). A size below 2 reads
// nothing.
int KorTok_Word(KorTok* t, char* buf, size_t size);
// A signed decimal integer at the start of the next word, as "%d" reads it: the
// digits are taken, the rest of the word stays for the next read. Out-of-range values
// are clamped to 32 bits. 0 when the word does not start with a number; then nothing
// is taken and *out keeps its value.
int KorTok_Int(KorTok* t, int32_t* out);
// A decimal float at the start of the next word, as "%f" reads it, clamped to the
// float range. Infinities, NaNs and hex forms are not read (0, nothing taken).
int KorTok_Float(KorTok* t, float* out);
// Counts the words equal to keyword (read size - 1 bytes at a time) up to "[END]" or
// the end, then rewinds.
int KorTok_Count(KorTok* t, const char* keyword, size_t size);
// Gathers the words up to endKeyword (or the end) into field: each word and one blank
// after it, as far as size - 1 bytes allow; a word that does not fit is cut and the
// words after it are read and dropped. newline, when not null, is a keyword that adds
// a line break instead. Words are read size - 1 bytes at a time with wordSize. The
// field is cleared first; the last blank stays.
void KorTok_Gather(KorTok* t, char* field, size_t size, const char* endKeyword, size_t wordSize,
                   const char* newline);
// Reads one word of at most size - 1 bytes into buffer; when none can be read, copies
// fallback (cut to size - 1, "" for null) instead. Nothing for a null buffer or size 0.
void ld_tok(KorTok* t, char* buffer, size_t size, const char* fallback);

// --- kor_text_case.cpp ---
// 1 when a and b are equal with the letters A to Z taken as a to z; 0 otherwise or
// for a null text.
int KorText_SameNoCase(const char* a, const char* b);
// 1 when a name taken from a table, a script or a save names one file inside the
// folder it is looked up in: no "\\", "/", ":" or ".."; 0 otherwise or for null.
int KorText_IsPlainFileName(const char* name);

// --- desc_text.cpp: whole-file texts ---
// Reads at most size - 1 bytes of the file name (relative to the emulated current
// directory; mods may supply it) into buf, with CR LF line ends read as LF. The
// length read, or -1 (buf empty) when the file does not open.
long KorText_ReadFile(const char* name, char* buf, size_t size);
// Reads a description file, cleans it (AsciiText, KorText_FixSpelling, 1020 bytes) and,
// when the text is not empty, stores a new copy in *target and returns it. 0 with
// *target unchanged when the file is missing or empty. The caller owns the copy (free).
char* ReadDescText(const char* path, char** target);

// --- ascii_text.cpp ---
// Turns UTF-8, Windows-1252 and Latin-1 characters into plain ASCII in place. size is
// the buffer's size; a rebuilt text holds at most size - 1 bytes. A text of pure
// ASCII is left as it is. Nothing for a null text or size 0.
void AsciiText(char* text, size_t size);

// --- kor_text_spelling.cpp ---
// Corrects the known wrong phrases of the shipped texts where the corrected text still
// fits size - 1 bytes. Nothing for a null text or size 0.
void KorText_FixSpelling(char* text, size_t size);
// The table: 65 pairs. From and To are null, Hits 0 for an index out of range.
int KorText_SpellingCount(void);
const char* KorText_SpellingFrom(int i);
const char* KorText_SpellingTo(int i);
int KorText_SpellingHits(int i);
