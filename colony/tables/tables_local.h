// What the loaders of the type tables share: the two-pass reading of a table file
// and the description texts of its records.
#pragma once

#include <cstdlib>
#include <cstring>

#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"

#define KOR_COUNT_WORD 100  // the counting pass reads words of at most 99 bytes
#define KOR_TABLE_WORD 512  // the reading pass, words of at most 511

// --- type_tables.cpp ---
// Makes the game folder current, opens name and counts its record keyword in words of
// at most countSize - 1 bytes. The count (the file stays open in t, rewound), or -1
// when the file is missing.
int Table_Begin(KorTok* t, const char* name, const char* keyword, size_t countSize);
// Reads a record's description from folder\file below the game folder into *target.
void Table_ReadDesc(const char* folder, const char* file, char** target);

// Zeroed records, null for a count of 0 or when out of memory (the caller then keeps
// an empty table).
template <class T>
T* Table_Alloc(int count) {
    return count > 0 ? static_cast<T*>(calloc(static_cast<size_t>(count), sizeof(T))) : nullptr;
}

// Loads a table file in two passes: counts its record keyword (in words of at most
// countSize - 1 bytes), makes that many zeroed
// records (init(record) sets their defaults), then reads words of at most
// wordSize - 1 bytes: each record keyword starts the next record and onRecord(record,
// t) reads what follows it; every other word once a record has started goes to
// onWord(record, word, t). Reading ends at "[END]", at the end of the file, or at a
// record keyword beyond the count, so no record past the table is ever written.
// *table gets the records (null when none); the count, or -1 for a missing file.
template <class T, class Init, class OnRecord, class OnWord>
int Table_Load(T** table, const char* name, const char* keyword, Init init, OnRecord onRecord, OnWord onWord,
               size_t wordSize = KOR_TABLE_WORD, size_t countSize = KOR_COUNT_WORD) {
    *table = nullptr;
    KorTok t;
    int count = Table_Begin(&t, name, keyword, countSize);
    if (count < 0)
        return -1;
    T* records = Table_Alloc<T>(count);
    if (!records)
        count = 0;
    for (int i = 0; i < count; ++i)
        init(&records[i]);
    char* word = static_cast<char*>(malloc(wordSize));
    int idx = -1;
    while (word && KorTok_Word(&t, word, wordSize) && strcmp(word, "[END]") != 0) {
        if (strcmp(word, keyword) == 0) {
            if (++idx >= count)
                break;
            onRecord(&records[idx], &t);
        } else if (idx >= 0) {
            onWord(&records[idx], word, &t);
        }
    }
    free(word);
    KorTok_Close(&t);
    *table = records;
    return count;
}

// For tables without defaults, values after the record keyword or further keys.
template <class T>
void Table_NoInit(T*) {}
template <class T>
void Table_NoValues(T*, KorTok*) {}
template <class T>
void Table_NoKeys(T*, const char*, KorTok*) {}

// --- one file each: each fills its table and returns its record count ---
int TypeTables_LoadEffects(void);
int TypeTables_LoadPersonnel(void);
int TypeTables_LoadResearch(void);
int TypeTables_LoadGoods(void);
int TypeTables_LoadTreasures(void);
int TypeTables_LoadWeapons(void);
int TypeTables_LoadCharacters(void);
