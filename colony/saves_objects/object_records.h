// The object records of saved games and mission start files: one [TERRAIN_OBJECT]
// block per object of the store, and the value readers those blocks use.
#pragma once

#include <cstdint>
#include <cstdio>

struct TerrainObjects;

// Saved light indices are kept as saved; only those from g_nLightIdBase up to this
// move the light counter on.
#define KOR_MAX_OBJECT_LIGHT 4095

// --- object_records_write.cpp ---
// Writes a record for every object of the four lists in order, leaving out objects
// without a valid type and objects of types that live inside buildings; a line feed
// before each list and after the last. Nothing for a null store or file.
void TerrainObjects_Write(const TerrainObjects* store, FILE* f);

// --- object_records_read.cpp ---
// Called just after the key "[TERRAIN_OBJECT]": reads the record up to
// "[TERRAIN_OBJECT_END]" and appends the object to the list of its type (the grid is
// made when the store has none), or drops a record whose type index is out of range
// or disabled. The model name of the record wins over its index when an enabled type
// has it. The enemy count includes the objects read.
void TerrainObjects_ReadOne(TerrainObjects* store, FILE* f);

// --- sf_scan.cpp: values in the manner of scanf ---
// The next character of a file only this thread reads: without the stream's lock
// where the C library offers that, since a saved game is read a character at a time.
inline int Sf_Getc(FILE* f) {
#ifdef _WIN32
    return getc(f);
#else
    return getc_unlocked(f);
#endif
}
// isspace in the C locale, which the game's files are read in.
inline bool Sf_IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Reads past blanks and line ends; the first other character read (or EOF).
int Sf_SkipSpace(FILE* f);
// The integer or float of Sf_Int and Sf_Float from the character c already read on;
// c ends as the first character not taken (still to be given back). False when no
// number starts there (*out unchanged).
bool Sf_IntFrom(FILE* f, int& c, int32_t* out);
bool Sf_FloatFrom(FILE* f, int& c, float* out);
// Skips blanks and line ends, then reads a word of at most size - 1 bytes (the rest
// of a longer word stays). 1 when one was read; 0 at the end (buf empty).
int Sf_Word(FILE* f, char* buf, size_t size);
// A decimal integer after blanks, clamped to 32 bits. 0 when none starts there
// (*out unchanged; the offending character stays unread).
int Sf_Int(FILE* f, int32_t* out);
// A decimal float after blanks (digits, point, exponent; no NaN or infinity), held to
// the float range. 0 when none starts there (*out unchanged).
int Sf_Float(FILE* f, float* out);
// A float that holds an int, rounded to the nearest (halves away from zero), values
// at or beyond the int range held at its ends, NaN giving 0.
int Sf_FloatToInt(double v);
// Reads up to count floats from the rest of the current line (at most 511 bytes): a
// token that is not wholly a number, or not finite, gives 0.0; values the line does
// not supply stay as they were. When the line holds no token at all, up to count words
// (at most 63 bytes each) of the following text are read the same way.
void sf_floats(FILE* f, float* values, int count);
