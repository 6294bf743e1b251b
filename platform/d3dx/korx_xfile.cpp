// Binary X-file reader: header, chunked decompression, and the token stream parsed
// into data objects through a bounded cursor.
#include "platform/d3dx/korx_xfile.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/d3dx/korx_bytes.h"
#include "platform/d3dx/korx_file.h"
#include "platform/d3dx/korx_inflate.h"

namespace {

enum : uint16_t {
    kTokName = 1,
    kTokString = 2,
    kTokInteger = 3,
    kTokGuid = 5,
    kTokIntList = 6,
    kTokFloatList = 7,
    kTokOpenBrace = 10,
    kTokCloseBrace = 11,
    kTokTemplate = 31,
};

// Objects nest at most this deep (top level 0).
const int kMaxDepth = 64;

enum class Fault { None, Bad, NoMemory };

// A token read in place: its number and, for the tokens that have one, its payload.
struct Token {
    uint16_t id;
    const uint8_t* data;  // names and strings: the characters; lists: the values
    uint32_t count;       // names and strings: the length; lists: the values; integer: 1
};

// A bounded cursor over the token stream: every read checks what remains first.
struct Cursor {
    const uint8_t* p;
    const uint8_t* end;

    size_t Left() const { return (size_t)(end - p); }

    // Reads the next token; false when the stream ends inside it.
    bool Next(Token* t) {
        if (Left() < 2)
            return false;
        t->id = korx_le16(p);
        p += 2;
        t->data = nullptr;
        t->count = 0;
        switch (t->id) {
        case kTokName:
        case kTokString: {
            if (Left() < 4)
                return false;
            uint32_t len = korx_le32(p);
            uint64_t need = 4ull + len + (t->id == kTokString ? 2 : 0);
            if (need > Left())
                return false;
            t->data = p + 4;
            t->count = len;
            p += need;
            return true;
        }
        case kTokInteger:
            if (Left() < 4)
                return false;
            t->data = p;
            t->count = 1;
            p += 4;
            return true;
        case kTokGuid:
            if (Left() < 16)
                return false;
            p += 16;
            return true;
        case kTokIntList:
        case kTokFloatList: {
            if (Left() < 4)
                return false;
            uint32_t n = korx_le32(p);
            if (4ull + 4ull * n > Left())
                return false;
            t->data = p + 4;
            t->count = n;
            p += 4 + 4ull * n;
            return true;
        }
        default:
            return true;  // punctuation and type keywords have no payload
        }
    }

    // The id of the next token without taking it; 0 at the end of the stream.
    uint16_t PeekId() const { return Left() >= 2 ? korx_le16(p) : 0; }
};

void CopyName(char* dst, size_t cap, const Token& t) {
    size_t n = t.count < cap - 1 ? t.count : cap - 1;
    memcpy(dst, t.data, n);
    dst[n] = '\0';
}

// Grows an array by doubling from first; false when memory runs out.
template <typename T>
bool Grow(T** arr, int* cap, int count, int first) {
    if (count < *cap)
        return true;
    int64_t wanted = *cap ? (int64_t)*cap * 2 : first;
    if (wanted > INT32_MAX || (uint64_t)wanted > SIZE_MAX / sizeof(T))
        return false;
    T* grown = (T*)realloc(*arr, (size_t)wanted * sizeof(T));
    if (!grown)
        return false;
    *arr = grown;
    *cap = (int)wanted;
    return true;
}

void FreeObject(XFileObject* obj) {
    if (!obj)
        return;
    for (int i = 0; i < obj->nChildren; ++i)
        FreeObject(obj->ppChildren[i]);
    for (int i = 0; i < obj->nStrings; ++i)
        free(obj->ppStrings[i]);
    free(obj->ppChildren);
    free(obj->ppStrings);
    free(obj->pWords);
    free(obj);
}

// Makes room for n more data words.
Fault ReserveWords(XFileObject* obj, uint32_t n) {
    if ((int64_t)obj->nWords + n > INT32_MAX)
        return Fault::NoMemory;
    while (obj->nWordCap < obj->nWords + (int)n)
        if (!Grow(&obj->pWords, &obj->nWordCap, obj->nWordCap, 64))
            return Fault::NoMemory;
    return Fault::None;
}

// Appends n little-endian 32-bit values read in place.
Fault AddWords(XFileObject* obj, const uint8_t* data, uint32_t n) {
    Fault f = ReserveWords(obj, n);
    if (f != Fault::None)
        return f;
    for (uint32_t i = 0; i < n; ++i)
        obj->pWords[obj->nWords++] = korx_le32(data + 4ull * i);
    return Fault::None;
}

// Copies a string and appends its index as a data word.
Fault AddString(XFileObject* obj, const Token& t) {
    if (!Grow(&obj->ppStrings, &obj->nStringCap, obj->nStrings, 2) || ReserveWords(obj, 1) != Fault::None)
        return Fault::NoMemory;
    char* s = (char*)malloc((size_t)t.count + 1);
    if (!s)
        return Fault::NoMemory;
    memcpy(s, t.data, t.count);
    s[t.count] = '\0';
    obj->pWords[obj->nWords++] = (uint32_t)obj->nStrings;
    obj->ppStrings[obj->nStrings++] = s;
    return Fault::None;
}

// Skips a reference (a name or GUID in braces) after its open brace.
bool SkipReference(Cursor& c) {
    Token t;
    do {
        if (!c.Next(&t))
            return false;
    } while (t.id != kTokCloseBrace);
    return true;
}

Fault ParseObject(Cursor& c, int depth, XFileObject** out);

Fault ParseBody(Cursor& c, int depth, XFileObject* obj) {
    for (;;) {
        if (c.PeekId() == kTokName) {
            XFileObject* child = nullptr;
            Fault f = ParseObject(c, depth + 1, &child);
            if (f != Fault::None)
                return f;
            if (!Grow(&obj->ppChildren, &obj->nChildCap, obj->nChildren, 4)) {
                FreeObject(child);
                return Fault::NoMemory;
            }
            obj->ppChildren[obj->nChildren++] = child;
            continue;
        }
        Token t;
        if (!c.Next(&t))
            return Fault::Bad;
        Fault f = Fault::None;
        switch (t.id) {
        case kTokCloseBrace:
            return Fault::None;
        case kTokString:
            f = AddString(obj, t);
            break;
        case kTokInteger:
        case kTokIntList:
        case kTokFloatList:
            f = AddWords(obj, t.data, t.count);
            break;
        case kTokOpenBrace:
            if (!SkipReference(c))
                f = Fault::Bad;
            break;
        default:
            break;
        }
        if (f != Fault::None)
            return f;
    }
}

// A data object: type name, optional instance name, optional GUID, then its body.
Fault ParseObject(Cursor& c, int depth, XFileObject** out) {
    *out = nullptr;
    if (depth > kMaxDepth)
        return Fault::Bad;
    Token t;
    if (!c.Next(&t) || t.id != kTokName)
        return Fault::Bad;
    XFileObject* obj = (XFileObject*)calloc(1, sizeof(XFileObject));
    if (!obj)
        return Fault::NoMemory;
    CopyName(obj->szType, sizeof(obj->szType), t);
    Fault f = Fault::Bad;
    bool more = c.Next(&t);
    if (more && t.id == kTokName) {
        CopyName(obj->szName, sizeof(obj->szName), t);
        more = c.Next(&t);
    }
    if (more && t.id == kTokGuid)
        more = c.Next(&t);
    if (more && t.id == kTokOpenBrace)
        f = ParseBody(c, depth, obj);
    if (f != Fault::None) {
        FreeObject(obj);
        return f;
    }
    *out = obj;
    return Fault::None;
}

// Skips a template: everything up to the close brace balancing its first open brace.
bool SkipTemplate(Cursor& c) {
    int open = 0;
    Token t;
    for (;;) {
        if (!c.Next(&t))
            return false;
        if (t.id == kTokOpenBrace) {
            open++;
        } else if (t.id == kTokCloseBrace) {
            if (--open <= 0)
                return true;
        }
    }
}

Fault ParseStream(const uint8_t* data, size_t size, XFileList* list) {
    Cursor c{data, data + size};
    while (c.Left() > 0) {
        if (c.PeekId() == kTokTemplate) {
            Token t;
            c.Next(&t);
            if (!SkipTemplate(c))
                return Fault::Bad;
            continue;
        }
        XFileObject* obj = nullptr;
        Fault f = ParseObject(c, 0, &obj);
        if (f != Fault::None)
            return f;
        if (!Grow(&list->ppObjects, &list->nCap, list->nObjects, 4)) {
            FreeObject(obj);
            return Fault::NoMemory;
        }
        list->ppObjects[list->nObjects++] = obj;
    }
    return Fault::None;
}

// Decompresses the chunks after a "bzip" header into a malloc'd token stream.
Fault Decompress(const uint8_t* data, size_t size, uint8_t** out, size_t* outSize) {
    *out = nullptr;
    *outSize = 0;
    if (size < 20)
        return Fault::Bad;
    uint32_t stated = korx_le32(data + 16);
    if (stated < 16)
        return Fault::Bad;
    size_t want = stated - 16;

    // The chunk headers must be able to add up to the stated size, and no chunk can
    // claim more than its data can decode to; checked before allocating.
    uint64_t claimed = 0;
    for (size_t at = 20; at + 6 <= size && claimed < want;) {
        uint32_t raw = korx_le16(data + at);
        uint32_t packed = korx_le16(data + at + 2);
        if (data[at + 4] != 'C' || data[at + 5] != 'K' || packed < 2 || at + 4 + packed > size)
            return Fault::Bad;
        if (raw > korx_inflate_bound(packed - 2))
            return Fault::Bad;
        claimed += raw;
        at += 4 + packed;
    }
    if (claimed < want)
        return Fault::Bad;

    uint8_t* buf = (uint8_t*)malloc(want ? want : 1);
    if (!buf)
        return Fault::NoMemory;
    size_t pos = 0;
    for (size_t at = 20; at + 6 <= size && pos < want;) {
        uint32_t raw = korx_le16(data + at);
        uint32_t packed = korx_le16(data + at + 2);
        size_t before = pos;
        if (korx_inflate(data + at + 6, packed - 2, buf, want, &pos) != 0 || pos - before != raw)
            break;
        at += 4 + packed;
    }
    if (pos != want) {
        free(buf);
        return Fault::Bad;
    }
    *out = buf;
    *outSize = want;
    return Fault::None;
}

HRESULT ToResult(Fault f) {
    return f == Fault::None ? S_OK : f == Fault::NoMemory ? E_OUTOFMEMORY : KORX_XFILE_E_BADFILE;
}

}  // namespace

HRESULT korx_xfile_parse(const uint8_t* data, size_t size, XFileList* list) {
    if (!list)
        return KORX_XFILE_E_BADFILE;
    korx_xfile_free(list);
    if (!data || size < 16 || memcmp(data, "xof ", 4) != 0 || memcmp(data + 12, "0032", 4) != 0)
        return KORX_XFILE_E_BADFILE;
    Fault f;
    if (memcmp(data + 8, "bin ", 4) == 0) {
        f = ParseStream(data + 16, size - 16, list);
    } else if (memcmp(data + 8, "bzip", 4) == 0) {
        uint8_t* stream = nullptr;
        size_t streamSize = 0;
        f = Decompress(data, size, &stream, &streamSize);
        if (f == Fault::None)
            f = ParseStream(stream, streamSize, list);
        free(stream);
    } else {
        f = Fault::Bad;
    }
    if (f != Fault::None)
        korx_xfile_free(list);
    return ToResult(f);
}

HRESULT korx_xfile_read(const char* fileName, XFileList* list) {
    if (!list)
        return KORX_XFILE_E_BADFILE;
    korx_xfile_free(list);
    uint8_t* data = nullptr;
    size_t size = 0;
    switch (korx_read_file(fileName, &data, &size)) {
    case KORX_READ_OK:
        break;
    case KORX_READ_OPEN:
        return KORX_XFILE_E_OPEN;
    case KORX_READ_NOMEM:
        return E_OUTOFMEMORY;
    default:
        return KORX_XFILE_E_BADFILE;
    }
    HRESULT hr = korx_xfile_parse(data, size, list);
    free(data);
    return hr;
}

void korx_xfile_free(XFileList* list) {
    if (!list)
        return;
    for (int i = 0; i < list->nObjects; ++i)
        FreeObject(list->ppObjects[i]);
    free(list->ppObjects);
    list->ppObjects = nullptr;
    list->nObjects = 0;
    list->nCap = 0;
}
