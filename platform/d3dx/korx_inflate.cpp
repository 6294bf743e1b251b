// Raw DEFLATE decoder: stored, fixed-code and dynamic-code blocks, table-driven,
// with the bit reader and code tables on the stack.
#include "platform/d3dx/korx_inflate.h"

#include <cstring>

namespace {

// A decoding table entry packs what one code means:
//   bits 0-7   bits the code and its extra bits take together (for a link: the root
//              bits), so the fast loop drops a whole symbol with one shift
//   bits 8-11  extra bits that follow (for a link: the index bits of its sub-table)
//   bits 12-15 kind
//   bits 16-31 literal byte, length or distance base, or sub-table offset
enum : uint32_t { kLiteral = 0, kBase = 1, kEnd = 2, kLink = 3, kBad = 4 };

inline uint32_t Entry(uint32_t kind, uint32_t value, uint32_t extra, uint32_t bits) {
    return (value << 16) | (kind << 12) | (extra << 8) | bits;
}
inline uint32_t EntryBits(uint32_t e) { return e & 0xFF; }
inline uint32_t EntryExtra(uint32_t e) { return (e >> 8) & 0xF; }
inline uint32_t EntryKind(uint32_t e) { return (e >> 12) & 0xF; }
inline uint32_t EntryValue(uint32_t e) { return e >> 16; }
// The bits of the code alone, for an entry that is not a link.
inline uint32_t EntryCodeBits(uint32_t e) { return EntryBits(e) - EntryExtra(e); }

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Order in which a dynamic block sends the code lengths of its code-length code.
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

const int kMaxBits = 15;
const int kLitRootBits = 10;
const int kDistRootBits = 8;
// Root plus every sub-table a length-limited code can need, with room to spare;
// the builder still checks every sub-table against the capacity.
const int kLitTableSize = 2048;
const int kDistTableSize = 1024;
const int kCodeLenTableSize = 128;

uint32_t LitLenEntry(int sym) {
    if (sym < 256)
        return Entry(kLiteral, (uint32_t)sym, 0, 0);
    if (sym == 256)
        return Entry(kEnd, 0, 0, 0);
    if (sym < 286)
        return Entry(kBase, kLengthBase[sym - 257], kLengthExtra[sym - 257], 0);
    return Entry(kBad, 0, 0, 0);  // 286 and 287 exist in the fixed code but mean nothing
}
uint32_t DistEntry(int sym) {
    if (sym < 30)
        return Entry(kBase, kDistBase[sym], kDistExtra[sym], 0);
    return Entry(kBad, 0, 0, 0);  // 30 and 31 likewise
}
uint32_t CodeLenEntry(int sym) { return Entry(kLiteral, (uint32_t)sym, 0, 0); }

// A decoding table over a canonical code built from code lengths.
struct Table {
    uint32_t* entries;
    int rootBits;  // 0 when the code has no symbol at all
};

// Builds a table from lens[0..n). complete: the code must use every bit pattern.
// An over-subscribed set always fails; an incomplete one leaves unmatched patterns
// as bad entries, which fail only when met.
bool BuildTable(const uint8_t* lens, int n, uint32_t (*meaning)(int), int maxRoot, bool complete,
                uint32_t* entries, int capacity, Table* out) {
    int count[kMaxBits + 1] = {0};
    for (int i = 0; i < n; ++i)
        count[lens[i]]++;
    count[0] = 0;

    int left = 1;
    int maxLen = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= count[len];
        if (left < 0)
            return false;
        if (count[len])
            maxLen = len;
    }
    if (complete && left != 0)
        return false;

    int root = maxLen < maxRoot ? maxLen : maxRoot;
    out->entries = entries;
    out->rootBits = root;
    const uint32_t bad = Entry(kBad, 0, 0, 0);
    int rootSize = 1 << root;
    for (int i = 0; i < rootSize; ++i)
        entries[i] = bad;
    if (maxLen == 0)
        return true;

    // Symbols sorted by length, then by value: the canonical order.
    uint16_t sorted[288];
    int start[kMaxBits + 1];
    int fill[kMaxBits + 1];
    start[1] = 0;
    for (int len = 1; len < kMaxBits; ++len)
        start[len + 1] = start[len] + count[len];
    memcpy(fill, start, sizeof(fill));
    for (int i = 0; i < n; ++i)
        if (lens[i])
            sorted[fill[lens[i]]++] = (uint16_t)i;

    int remaining[kMaxBits + 1];
    memcpy(remaining, count, sizeof(remaining));
    int next = rootSize;  // where the next sub-table goes
    int subPrefix = -1;   // root index of the current sub-table
    int subBase = 0, subBits = 0;
    uint32_t code = 0;    // canonical code, most significant bit first
    int codeLen = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        for (int k = 0; k < count[len]; ++k) {
            int sym = sorted[start[len] + k];
            code <<= (len - codeLen);
            codeLen = len;
            // The code's bits as they arrive: least significant first.
            uint32_t rev = 0;
            for (int b = 0; b < len; ++b)
                rev |= ((code >> b) & 1u) << (len - 1 - b);
            uint32_t meant = meaning(sym);
            if (len <= root) {
                uint32_t e = meant | ((uint32_t)len + EntryExtra(meant));
                for (uint32_t i = rev; i < (uint32_t)rootSize; i += 1u << len)
                    entries[i] = e;
            } else {
                int prefix = (int)(rev & (uint32_t)(rootSize - 1));
                if (prefix != subPrefix) {
                    // Size the sub-table by the codes still to place under this prefix.
                    int curr = len - root;
                    int room = 1 << curr;
                    while (curr + root < maxLen) {
                        room -= remaining[curr + root];
                        if (room <= 0)
                            break;
                        curr++;
                        room <<= 1;
                    }
                    if (next + (1 << curr) > capacity)
                        return false;
                    subPrefix = prefix;
                    subBase = next;
                    subBits = curr;
                    for (int i = 0; i < (1 << curr); ++i)
                        entries[subBase + i] = bad;
                    next += 1 << curr;
                    entries[prefix] = Entry(kLink, (uint32_t)subBase, (uint32_t)subBits, (uint32_t)root);
                }
                uint32_t e = meant | ((uint32_t)(len - root) + EntryExtra(meant));
                for (uint32_t i = rev >> root; i < (1u << subBits); i += 1u << (len - root))
                    entries[subBase + i] = e;
            }
            remaining[len]--;
            code++;
        }
    }
    return true;
}

inline uint64_t LoadLE64(const uint8_t* p) {
    uint64_t v;
    memcpy(&v, p, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// Bits of the source, least significant first. Past the end of the source it
// feeds zero bytes and counts them, so a read of those is caught as a truncation.
struct BitReader {
    const uint8_t* in;
    const uint8_t* end;
    uint64_t buf;
    uint32_t count;      // valid bits in buf, real and phantom
    uint32_t phantom;    // bits at the top of buf that lie past the source

    void Refill() {
        if (end - in >= 8) {
            buf |= LoadLE64(in) << count;
            in += (63 - count) >> 3;
            count |= 56;
        } else {
            while (count <= 56) {
                if (in < end)
                    buf |= (uint64_t)*in++ << count;
                else
                    phantom += 8;
                count += 8;
            }
        }
    }
    // True when the bits taken so far all came from the source.
    bool Ok() const { return count >= phantom; }
    uint32_t Peek(uint32_t n) const { return (uint32_t)(buf & ((1ull << n) - 1)); }
    void Drop(uint32_t n) {
        buf >>= n;
        count -= n;
    }
    // Reads n <= 32 bits; the caller checks Ok().
    uint32_t Take(uint32_t n) {
        if (count < n)
            Refill();
        uint32_t v = Peek(n);
        Drop(n);
        return v;
    }
};

// Decodes one symbol's entry: the root lookup, then its sub-table when linked.
// Takes the code's bits; the extra bits stay. Needs at least 15 bits buffered.
inline uint32_t DecodeEntry(BitReader& br, const Table& t) {
    uint32_t e = t.entries[br.Peek((uint32_t)t.rootBits)];
    if (EntryKind(e) == kLink) {
        br.Drop(EntryBits(e));
        e = t.entries[EntryValue(e) + br.Peek(EntryExtra(e))];
    }
    br.Drop(EntryCodeBits(e));
    return e;
}

// Takes the bits of one symbol; false for a bit pattern with no code or a read past
// the source.
inline bool DecodeSymbol(BitReader& br, const Table& t, uint32_t* e) {
    if (br.count < 32)
        br.Refill();
    *e = DecodeEntry(br, t);
    return EntryKind(*e) != kBad && br.Ok();
}

// Copies a match of len bytes from dist back; the caller has checked both.
inline void CopyMatch(uint8_t* out, size_t pos, size_t cap, uint32_t dist, uint32_t len) {
    uint8_t* dst = out + pos;
    const uint8_t* src = dst - dist;
    if (dist >= 8 && cap - pos - len >= 8) {
        // Eight bytes at a time may write past the match, but never past cap;
        // those bytes are overwritten by what follows.
        uint8_t* stop = dst + len;
        do {
            memcpy(dst, src, 8);
            dst += 8;
            src += 8;
        } while (dst < stop);
    } else if (dist == 1) {
        memset(dst, *src, len);
    } else {
        for (uint32_t i = 0; i < len; ++i)
            dst[i] = src[i];
    }
}

// Output room the fast loop keeps free: the longest match and the sixteen bytes its
// block copies may run over.
const size_t kFastRoom = 258 + 16;

// Copies blocks of n bytes from dist back until stop is reached; dist >= n, so no
// block reads what it writes.
template <size_t n>
inline void CopyBlocks(uint8_t* dst, uint32_t dist, const uint8_t* stop) {
    do {
        memcpy(dst, dst - dist, n);
        dst += n;
    } while (dst < stop);
}

// Copies a match of len bytes from dist back with 16- or 8-byte copies, which may
// write up to fifteen bytes past the match; the caller has checked dist, and the room.
// A short match takes one 8-byte copy: a wider load over bytes just written waits
// for them to reach the cache.
inline void CopyMatchFast(uint8_t* dst, uint32_t dist, uint32_t len) {
    uint8_t* stop = dst + len;
    if (dist >= 16 && len > 8) {
        CopyBlocks<16>(dst, dist, stop);
        return;
    }
    if (dist >= 8) {
        CopyBlocks<8>(dst, dist, stop);
        return;
    }
    if (dist == 1) {
        uint64_t v = 0x0101010101010101ull * dst[-1];
        do {
            memcpy(dst, &v, 8);
            dst += 8;
        } while (dst < stop);
        return;
    }
    // A short period: its first eight bytes one by one, then words from a whole number
    // of periods back, at least eight bytes so that a word never reads what it writes.
    for (int i = 0; i < 8; ++i)
        dst[i] = dst[i - (int)dist];
    uint32_t back = dist * ((8 + dist - 1) / dist);
    for (dst += 8; dst < stop; dst += 8)
        memcpy(dst, dst - back, 8);
}

// Decodes symbols while at least eight source bytes and kFastRoom of output remain,
// so that neither the bit reader nor the writes need a check of their own: one refill
// gives 56 bits, enough for the longest match (15 + 5 + 15 + 13 bits). The next
// symbol's entry is looked up before a match is copied, so the two overlap. Returns 1
// at the end of block, -1 on a fault of the data and 0 when it stopped for want of
// room, leaving the rest to the careful loop.
int DecodeFast(BitReader& br, const Table& lit, const Table& dist, uint8_t* out, size_t cap, size_t* pos) {
    size_t p = *pos;
    const uint8_t* in = br.in;
    const uint8_t* safeEnd = br.end - 8;
    uint64_t buf = br.buf;
    uint32_t count = br.count;
    // Locals, since the output writes could otherwise alias the tables' fields.
    const uint32_t* litTable = lit.entries;
    const uint32_t* distTable = dist.entries;
    const uint64_t litMask = (1ull << lit.rootBits) - 1;
    const uint64_t distMask = (1ull << dist.rootBits) - 1;
    int result = 0;
    // The entry of the next symbol, its bits still in the buffer.
    uint32_t e = 0;
    auto refillAndLook = [&] {
        buf |= LoadLE64(in) << count;
        in += (63 - count) >> 3;
        count |= 56;
        e = litTable[buf & litMask];
    };
    if (in <= safeEnd)
        refillAndLook();
    while (in <= safeEnd && cap - p >= kFastRoom) {
        if (EntryKind(e) == kLink) {
            buf >>= EntryBits(e);
            count -= EntryBits(e);
            e = litTable[EntryValue(e) + (buf & ((1u << EntryExtra(e)) - 1))];
        }
        uint64_t saved = buf;
        buf >>= EntryBits(e);
        count -= EntryBits(e);
        uint32_t kind = EntryKind(e);
        if (kind == kLiteral) {
            out[p++] = (uint8_t)EntryValue(e);
            // A second literal in the same bits, when its code sits in the root table.
            uint32_t e2 = litTable[buf & litMask];
            if (EntryKind(e2) == kLiteral) {
                buf >>= EntryBits(e2);
                count -= EntryBits(e2);
                out[p++] = (uint8_t)EntryValue(e2);
            }
            refillAndLook();
            continue;
        }
        if (kind != kBase) {
            result = kind == kEnd ? 1 : -1;
            break;
        }
        uint32_t len = EntryValue(e) + (uint32_t)((saved >> EntryCodeBits(e)) & ((1u << EntryExtra(e)) - 1));

        uint32_t d = distTable[buf & distMask];
        if (EntryKind(d) == kLink) {
            buf >>= EntryBits(d);
            count -= EntryBits(d);
            d = distTable[EntryValue(d) + (buf & ((1u << EntryExtra(d)) - 1))];
        }
        saved = buf;
        buf >>= EntryBits(d);
        count -= EntryBits(d);
        if (EntryKind(d) != kBase) {
            result = -1;
            break;
        }
        uint32_t distance =
            EntryValue(d) + (uint32_t)((saved >> EntryCodeBits(d)) & ((1u << EntryExtra(d)) - 1));
        if (distance > p) {
            result = -1;
            break;
        }
        refillAndLook();
        CopyMatchFast(out + p, distance, len);
        p += len;
    }
    br.in = in;
    br.buf = buf;
    br.count = count;
    *pos = p;
    return result;
}

// Decodes the compressed data of one fixed or dynamic block.
bool DecodeCodes(BitReader& br, const Table& lit, const Table& dist, uint8_t* out, size_t cap,
                 size_t* pos) {
    int fast = DecodeFast(br, lit, dist, out, cap, pos);
    if (fast != 0)
        return fast > 0;
    size_t p = *pos;
    bool ok = false;
    for (;;) {
        uint32_t e;
        if (!DecodeSymbol(br, lit, &e))
            break;
        uint32_t kind = EntryKind(e);
        if (kind == kLiteral) {
            if (p >= cap)
                break;
            out[p++] = (uint8_t)EntryValue(e);
            continue;
        }
        if (kind == kEnd) {
            ok = true;
            break;
        }
        uint32_t len = EntryValue(e) + br.Peek(EntryExtra(e));
        br.Drop(EntryExtra(e));
        uint32_t d;
        if (!DecodeSymbol(br, dist, &d))
            break;
        uint32_t distance = EntryValue(d) + br.Peek(EntryExtra(d));
        br.Drop(EntryExtra(d));
        if (!br.Ok() || distance > p || len > cap - p)
            break;
        CopyMatch(out, p, cap, distance, len);
        p += len;
    }
    *pos = p;
    return ok;
}

bool StoredBlock(BitReader& br, uint8_t* out, size_t cap, size_t* pos) {
    br.Drop(br.count & 7);
    if (br.count < br.phantom)
        return false;
    // Give back the whole bytes still buffered and read the block in place.
    br.in -= (br.count - br.phantom) >> 3;
    br.buf = 0;
    br.count = 0;
    br.phantom = 0;
    if (br.end - br.in < 4)
        return false;
    uint32_t len = (uint32_t)br.in[0] | ((uint32_t)br.in[1] << 8);
    uint32_t check = (uint32_t)br.in[2] | ((uint32_t)br.in[3] << 8);
    br.in += 4;
    if (len != (~check & 0xFFFFu))
        return false;
    if ((size_t)(br.end - br.in) < len)
        return false;
    if (len > cap - *pos)
        return false;
    memcpy(out + *pos, br.in, len);
    *pos += len;
    br.in += len;
    return true;
}

bool FixedTables(uint32_t* litEntries, uint32_t* distEntries, Table* lit, Table* dist) {
    uint8_t lens[288];
    memset(lens, 8, 144);
    memset(lens + 144, 9, 112);
    memset(lens + 256, 7, 24);
    memset(lens + 280, 8, 8);
    if (!BuildTable(lens, 288, LitLenEntry, kLitRootBits, true, litEntries, kLitTableSize, lit))
        return false;
    memset(lens, 5, 32);
    return BuildTable(lens, 32, DistEntry, kDistRootBits, true, distEntries, kDistTableSize, dist);
}

bool DynamicTables(BitReader& br, uint32_t* litEntries, uint32_t* distEntries, Table* lit,
                   Table* dist) {
    uint32_t nLit = br.Take(5) + 257;
    uint32_t nDist = br.Take(5) + 1;
    uint32_t nCodeLen = br.Take(4) + 4;
    if (!br.Ok() || nLit > 286 || nDist > 30)
        return false;

    uint8_t clLens[19] = {0};
    for (uint32_t i = 0; i < nCodeLen; ++i)
        clLens[kCodeLengthOrder[i]] = (uint8_t)br.Take(3);
    if (!br.Ok())
        return false;
    uint32_t clEntries[kCodeLenTableSize];
    Table cl;
    if (!BuildTable(clLens, 19, CodeLenEntry, 7, true, clEntries, kCodeLenTableSize, &cl))
        return false;

    uint8_t lens[286 + 30];
    uint32_t total = nLit + nDist;
    uint32_t i = 0;
    while (i < total) {
        uint32_t e;
        if (!DecodeSymbol(br, cl, &e))
            return false;
        uint32_t sym = EntryValue(e);
        if (sym < 16) {
            lens[i++] = (uint8_t)sym;
            continue;
        }
        uint32_t repeat;
        uint8_t value = 0;
        if (sym == 16) {
            if (i == 0)
                return false;
            value = lens[i - 1];
            repeat = 3 + br.Take(2);
        } else if (sym == 17) {
            repeat = 3 + br.Take(3);
        } else {
            repeat = 11 + br.Take(7);
        }
        if (!br.Ok() || repeat > total - i)
            return false;
        memset(lens + i, value, repeat);
        i += repeat;
    }
    if (lens[256] == 0)
        return false;
    if (!BuildTable(lens, (int)nLit, LitLenEntry, kLitRootBits, false, litEntries, kLitTableSize, lit))
        return false;
    return BuildTable(lens + nLit, (int)nDist, DistEntry, kDistRootBits, false, distEntries,
                      kDistTableSize, dist);
}

}  // namespace

int korx_inflate(const uint8_t* src, size_t srcLen, uint8_t* out, size_t cap, size_t* pos) {
    if (!src || !out || !pos || *pos > cap)
        return -1;
    BitReader br{src, src + srcLen, 0, 0, 0};
    uint32_t litEntries[kLitTableSize];
    uint32_t distEntries[kDistTableSize];
    Table lit, dist;
    for (;;) {
        uint32_t final = br.Take(1);
        uint32_t type = br.Take(2);
        if (!br.Ok())
            return -1;
        bool ok;
        if (type == 0) {
            ok = StoredBlock(br, out, cap, pos);
        } else if (type == 1) {
            ok = FixedTables(litEntries, distEntries, &lit, &dist) &&
                 DecodeCodes(br, lit, dist, out, cap, pos);
        } else if (type == 2) {
            ok = DynamicTables(br, litEntries, distEntries, &lit, &dist) &&
                 DecodeCodes(br, lit, dist, out, cap, pos);
        } else {
            ok = false;
        }
        if (!ok)
            return -1;
        if (final)
            return 0;
    }
}
