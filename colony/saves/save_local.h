// What the files of the saved-game module share: the value readers, the tile keys
// and the state of the read in progress.
#pragma once

#include <cstdint>
#include <cstdio>

struct CMyD3DApplication;
struct MapTile;

// Results of the value readers.
#define SV_READ 1   // a value was read and stored
#define SV_BAD 0    // a word that is no value (nan, 1.#QNAN, 3x) was passed over
#define SV_STOP -1  // the end of the file or a key: nothing read, nothing passed over

// --- save_values.cpp: values in the manner of scanf, but never out of step ---
// Each reader skips blanks and line ends first. A word that is not wholly a finite
// number is passed over (SV_BAD) and *out keeps its value, so that one damaged value
// does not shift the values behind it; a "[" (the next key) or the end gives SV_STOP.
int Sv_Int(FILE* f, int32_t* out);
int Sv_Float(FILE* f, float* out);
// An integer read as unsigned 32 bits (a minus sign wraps), stored in *out.
int Sv_U32(FILE* f, int32_t* out);
// A float rounded into an int (halves away from zero, held to the int range).
int Sv_IntAsFloat(FILE* f, int* out);
// Reads n values ('d' an int32, 'f' a float, one letter a value) into the pointers
// in turn; a spoilt word leaves its value and the next ones still read; a key or the
// end stops. The number of values stored.
int Sv_Values(FILE* f, const char* kinds, void* const* values, int n);
// The rest of the current line, blanks at both ends dropped, cut to size - 1.
void Sv_Line(FILE* f, char* buf, size_t size);
// Passes over one word (up to the next blank or line end).
void Sv_SkipWord(FILE* f);

// --- save_out.cpp: values written through one buffer, formatted as printf does ---
struct SvOut {
    FILE* f;
    size_t n;       // bytes waiting in buf
    bool bFailed;   // a write to f fell short
    char buf[16384];
};
void SvOut_Begin(SvOut* o, FILE* f);
// Writes what waits; false once any write has fallen short.
bool SvOut_Flush(SvOut* o);
void SvOut_Bytes(SvOut* o, const char* bytes, size_t len);
void SvOut_Text(SvOut* o, const char* text);
// "%lld" of v.
void SvOut_Int(SvOut* o, int64_t v);
// "%.*f" of v with that many decimals.
void SvOut_Fixed(SvOut* o, double v, int decimals);
// A format of one conversion ("%d", "%ld", "%hu", "%f" or "%.Nf") and the literal
// text after it, taken apart once for many values.
struct SvFormat {
    bool bFixed;          // "%f" or "%.Nf"; else an integer
    int nDecimals;
    const char* pszTail;  // the text after the conversion
    size_t nTail;
};
SvFormat SvOut_ParseFormat(const char* format);
// One value by such a format; an integer is given exactly as a double.
void SvOut_Value(SvOut* o, const SvFormat& format, double v);

// --- save_tiles.cpp: the 32 tile keys ---
// Writes every tile key with its N by N values, each key on its own line.
void SaveTiles_WriteAll(SvOut* o);
// The index of a tile key (0..31) or -1.
int SaveTiles_Key(const char* token);
// Reads the values of tile key k into the ground tiles, row by row; kind 1 rebases
// placement days by savedDay. Stops early at a key or the end of the file.
void SaveTiles_Read(FILE* f, int k, int kind, float savedDay);

// --- save_treasure.cpp ---
// Reads the N by N treasure texts after the key [MAP_TREASURE] (empty texts are the
// blanks between two values); with null rows the values are read and dropped.
void SaveTreasure_Read(FILE* f, MapTile** rows, int n);

// --- save_check.cpp ---
// Opens the file of that kind as the reader does (the user folder's copy, else the
// game folder's): null when the name is refused or the file cannot be opened.
FILE* SaveFile_OpenRead(const char* name, int kind);
// The check on an open file, from where it stands: the result of SaveFile_Check.
int SaveFile_Scan(FILE* f);
// The same; without strict, map data before the map size is passed over (the reader
// skips it) instead of giving -2.
int SaveFile_ScanFile(FILE* f, bool strict);
// The folder of a kind: "save_game" or "missions".
const char* SaveFile_Folder(int kind);

// The state of the read in progress; it starts afresh with every read.
struct SaveRead {
    CMyD3DApplication* app;
    FILE* f;
    int kind;
    int step;           // the loading display's progress
    bool bMapRead;      // a map was allocated from [MAP_SIZE]; map data applies
    int n;              // the size of that map
    long nVertsAlloc;   // (n + 1) squared
    int nListKind;      // 0 mission, 1 sandbox list named by the file, -1 none
    float fSavedDay;    // [COLONY_TIME] as written
    int nCounter;       // building lists and object records read
    int nBuilding;      // type of the building block being read, -1 none
    bool bOutOfMemory;  // an allocation failed: the read ends with 0
};

// --- save_read_map.cpp ---
// [MAP_SIZE]: a new empty map of the size read; false ends the read (a size outside
// 21..254, or no memory: then no map is left).
bool SaveRead_MapSize(SaveRead& s);
// [TOCKE_ZEMLJISTA] and [INDEXI_ZEMLJISTA]: the terrain heights and index lists.
void SaveRead_Vertices(SaveRead& s);
void SaveRead_IndexLists(SaveRead& s);
// [BUILDING_OBJEKTI_NA_MAPI]: the ground instances of the current type.
void SaveRead_Instances(SaveRead& s);

// --- save_read_keys.cpp ---
// Handles one key; false when the reader does not know it here (it then counts as a
// stray token).
bool SaveRead_Key(SaveRead& s, const char* token);
