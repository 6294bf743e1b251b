// Whether a file is a complete saved game or mission start file, told before the
// running game is torn down to load it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "colony/saves/save_file.h"
#include "colony/saves/save_local.h"
#include "colony/saves_objects/object_records.h"
#include "platform/runtime/kor_path.h"

namespace {

// The keys that carry map data and need the map size first.
bool IsMapData(const char* token) {
    return SaveTiles_Key(token) >= 0 || strcmp(token, "[TOCKE_ZEMLJISTA]") == 0 ||
           strcmp(token, "[INDEXI_ZEMLJISTA]") == 0 || strcmp(token, "[BUILDING_OBJEKTI_NA_MAPI]") == 0;
}

}  // namespace

const char* SaveFile_Folder(int kind) { return kind == KOR_SAVE_KIND_MISSION ? "missions" : "save_game"; }

FILE* SaveFile_OpenRead(const char* name, int kind) {
    if (!KorSave_NameOk(name)) return nullptr;
    char path[KOR_PATH_SIZE];
    KorPath_Find(path, sizeof path, SaveFile_Folder(kind), name);
    return path[0] ? kor_fopen(path, "r") : nullptr;
}

namespace {

// The words of a file read in large blocks: the check passes over every value of a
// full map, so it does not go through the stream a character at a time.
struct WordReader {
    FILE* f;
    char block[65536];
    size_t at = 0, len = 0;
    bool bAfterCR = false;  // the last character passed was a carriage return
    bool bLoneCR = false;   // a carriage return not followed by a line feed was passed
    size_t run = 0;         // characters of the word being passed, before at

    bool Fill() {
        if (at < len) return true;
        len = fread(block, 1, sizeof block, f);
        at = 0;
        return len > 0;
    }
    // The next word, cut to size - 1 (the rest of a longer word is the next word);
    // false at the end of the file.
    bool Word(char* buf, size_t size) {
        for (;;) {
            if (!Fill()) return false;
            const unsigned char c = (unsigned char)block[at];
            if (bAfterCR && c != '\n') bLoneCR = true;
            bAfterCR = c == '\r';
            if (!Sf_IsSpace(c)) break;
            ++at;
        }
        size_t n = 0;
        while (n + 1 < size && Fill()) {
            size_t i = at;
            while (i < len && n + 1 < size && !Sf_IsSpace((unsigned char)block[i])) buf[n++] = block[i++];
            at = i;
            if (i < len) break;
        }
        buf[n] = '\0';
        run = n;
        return true;
    }
    // Passes block[at, end) over as Word would (no "[" lies in it): the carriage
    // returns in it and the word that runs on to its end.
    void Pass(size_t end) {
        if (end == at) return;
        if (bAfterCR && block[at] != '\n') bLoneCR = true;
        const char* stop = block + end;
        for (const char* p = block + at; (p = (const char*)memchr(p, '\r', (size_t)(stop - p))) != nullptr; ++p)
            if (p + 1 < stop && p[1] != '\n') bLoneCR = true;
        bAfterCR = block[end - 1] == '\r';
        size_t word = end;
        while (word > at && !Sf_IsSpace((unsigned char)block[word - 1])) --word;
        run = word > at ? end - word : run + (end - at);
        at = end;
    }
    // The next word Word would give that starts with "[", passing over the others
    // without copying them; false at the end of the file.
    bool Key(char* buf, size_t size) {
        for (;;) {
            if (!Fill()) return false;
            const void* open = memchr(block + at, '[', len - at);
            Pass(open ? (size_t)((const char*)open - block) : len);
            if (!open) continue;
            // A "[" inside a word starts one only where Word cuts a long word.
            if (run % (size - 1) == 0) return Word(buf, size);
            ++at;
            ++run;
        }
    }
};

// The map size of a [MAP_SIZE] word: whole digits in range, else 0.
int MapSize(const char* word) {
    char* end = nullptr;
    long long n = strtoll(word, &end, 10);
    if (end == word || *end != '\0' || n < KOR_SAVE_MAP_MIN || n > KOR_SAVE_MAP_MAX) return 0;
    return (int)n;
}

// The blocks the reader passes over up to their closing key (a building block only
// when no type has its [ID]).
struct Block {
    const char* pszOpen;
    const char* pszClose;
};
const Block kBlocks[] = {
    {"[EXT]", "[EXT_END]"},
    {"[TERRAIN_OBJECT]", "[TERRAIN_OBJECT_END]"},
    {"[BUILDING_OBJECT_ID]", "[END_BUILDING]"},
};
const Block* const kBuildingBlock = &kBlocks[2];

const Block* Opened(const char* token) {
    for (const Block& b : kBlocks)
        if (strcmp(token, b.pszOpen) == 0) return &b;
    return nullptr;
}

// Whether the [ID] word of a building block names no type (as the reader takes it:
// a word that is no whole number is -1).
bool UnknownBuilding(const char* word) {
    char* end = nullptr;
    long long id = strtoll(word, &end, 10);
    if (end == word || *end != '\0') id = -1;
    return id < INT32_MIN || id > INT32_MAX || FindBuildingById((int)id) < 0;
}

}  // namespace

int SaveFile_ScanFile(FILE* f, bool strict) {
    WordReader* r = new (std::nothrow) WordReader{f, {}};
    if (!r) return 0;
    char token[512];
    bool sized = false, again = false;
    const Block* open = nullptr;
    int result = -1;
    while (again || r->Key(token, sizeof token)) {
        again = false;
        const bool end = strcmp(token, "[END_SAVE_MISSION]") == 0;
        if (open) {
            // A block whose close never comes would swallow the keys behind it, up to
            // the close of a later block or the end of the file.
            if (end || strcmp(token, open->pszOpen) == 0) {
                result = -3;
                break;
            }
            if (strcmp(token, open->pszClose) == 0) open = nullptr;
            continue;
        }
        if (end) {
            // Lines ended by carriage returns alone would run the line-wise values of
            // the reader into one another.
            result = r->bLoneCR ? -3 : (sized ? 1 : -2);
            break;
        }
        open = Opened(token);
        if (open == kBuildingBlock) {
            if (!r->Word(token, sizeof token)) break;
            // A key in place of the [ID] is no [ID]; the key is read as the next word.
            again = token[0] == '[';
            if (!again && !UnknownBuilding(token)) open = nullptr;
        }
        if (open) continue;
        if (strcmp(token, "[MAP_SIZE]") == 0) {
            // A second size would lay a map of another size under what was read.
            if (sized || !r->Word(token, sizeof token) || !MapSize(token)) {
                result = -2;
                break;
            }
            sized = true;
        } else if (strict && !sized && IsMapData(token)) {
            result = -2;
            break;
        }
    }
    delete r;
    return result;
}

int SaveFile_Scan(FILE* f) { return f ? SaveFile_ScanFile(f, true) : 0; }

int SaveFile_Check(const char* name, int kind) {
    FILE* f = SaveFile_OpenRead(name, kind);
    if (!f) return 0;
    int result = SaveFile_Scan(f);
    fclose(f);
    return result;
}
