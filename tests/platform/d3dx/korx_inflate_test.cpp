// Raw DEFLATE decoding: agreement with zlib on a corpus, hand-made blocks for the
// rules, and one case for each fault the decoder must refuse.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/d3dx/korx_inflate.h"
#include "tools/writers/deflate_writer.h"

namespace {

// Bits least significant first, as DEFLATE packs them.
class BitWriter {
public:
    // Sends the low bit of v first, the order DEFLATE uses for header fields and extra bits.
    // Bits(1, 2) emits 1 then 0, while Code(1, 2) emits 0 then 1, so the two are not
    // interchangeable.
    void Bits(uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            Bit((v >> i) & 1);
    }
    // A Huffman code: its most significant bit goes first.
    void Code(uint32_t code, int len) {
        // Huffman codes run the other way from Bits because a decoder matches them from the top
        // bit down. A reversed code would be read as another symbol.
        for (int i = len - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    // Pads with zero bits up to the next byte. At a byte boundary m_n is already 0 and nothing is
    // added.
    void AlignByte() {
        while (m_n)
            Bit(0);
    }
    // Goes straight to m_out, past the partial byte in m_cur, so call AlignByte first. Otherwise
    // the pending bits would land after this byte.
    void Byte(uint8_t b) { m_out.push_back((char)b); }
    // The zero padding after the last block is harmless, as a decoder stops at the end of the
    // final block.
    std::string Done() {
        AlignByte();
        return m_out;
    }

private:
    void Bit(uint32_t b) {
        // The first bit lands in bit 0 of the byte. A final fixed block header, Bits(1, 1) then
        // Bits(1, 2), gives the bits 1, 1, 0 and so starts the byte as 0x03.
        m_cur |= b << m_n;
        if (++m_n == 8) {
            m_out.push_back((char)m_cur);
            m_cur = 0;
            m_n = 0;
        }
    }
    std::string m_out;
    uint32_t m_cur = 0;
    int m_n = 0;
};

// Canonical codes for a set of code lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lens) {
    // Lengths index this array, so they must be 0 to 15.
    int count[16] = {0};
    for (int l : lens)
        count[l]++;
    // Length 0 means the symbol has no code. Left in the count, those symbols would shift the
    // first one-bit code away from 0.
    count[0] = 0;
    uint32_t next[16] = {0};
    uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        // The first code of a length follows the last code of the length before, with one bit
        // appended. For lengths 1, 2, 2 this gives next[1] = 0 and next[2] = (0 + 1) << 1 = 2, so
        // the codes are 0, 10 and 11.
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<uint32_t> codes(lens.size());
    // Codes of equal length are handed out in symbol order, which lets the decoder rebuild them
    // from the lengths alone. A symbol of length 0 keeps the value 0, which is not a code.
    for (size_t i = 0; i < lens.size(); ++i)
        if (lens[i])
            codes[i] = next[lens[i]]++;
    return codes;
}

// Writes symbols with the fixed code.
void FixedLiteral(BitWriter& w, int sym) {
    // Takes symbols 0 to 287. 'a' (97) becomes 0x30 + 97 = 0x91 in eight bits, end of block (256)
    // becomes seven zero bits, and 286 becomes 0xC6. Symbols 286 and 287 have codes although they
    // mean nothing, which the fault cases use.
    if (sym < 144)
        w.Code(0x30 + sym, 8);
    else if (sym < 256)
        w.Code(0x190 + sym - 144, 9);
    else if (sym < 280)
        w.Code(sym - 256, 7);
    else
        w.Code(0xC0 + sym - 280, 8);
}

// A fixed-code match of length 3..10 (symbols 257..264) and distance 1..4 (symbols 0..3).
void FixedMatch(BitWriter& w, int len, int dist) {
    // Length 3 maps to symbol 257 and length 10 to 264. In this range neither the length nor the
    // distance symbol carries extra bits, so the two codes are the whole match. Longer matches
    // would need extra bits that are not written here.
    FixedLiteral(w, 254 + len);
    w.Code((uint32_t)dist - 1, 5);
}

// A dynamic block header for the given literal/length and distance lengths, sent with
// a complete code-length code (symbols 0..12 four bits, 13..18 five bits) and only
// plain lengths.
std::vector<uint32_t> DynamicHeader(BitWriter& w, bool final, const std::vector<int>& lit,
                                    const std::vector<int>& dist) {
    // DEFLATE sends the code-length lengths in this order, not by symbol number, so clLens is read
    // through it below.
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> clLens(19);
    // Thirteen codes of four bits and six of five fill the code exactly: 13/16 + 6/32 = 1. The
    // decoder therefore has no ground to refuse the code-length code itself.
    for (int s = 0; s < 19; ++s)
        clLens[s] = s <= 12 ? 4 : 5;
    std::vector<uint32_t> clCodes = CanonicalCodes(clLens);
    w.Bits(final ? 1 : 0, 1);
    w.Bits(2, 2);
    // The counts are sent less their minimum: 286 literal/length entries go out as 29 and 30
    // distance entries as 29. lit needs at least 257 entries and dist at least one.
    w.Bits((uint32_t)lit.size() - 257, 5);
    w.Bits((uint32_t)dist.size() - 1, 5);
    w.Bits(19 - 4, 4);
    for (int i = 0; i < 19; ++i)
        w.Bits((uint32_t)clLens[order[i]], 3);
    // Literal/length and distance lengths form one run with no mark between them; the decoder
    // splits it by the two counts. The values must stay within 0 to 15, since 16 to 18 are repeat
    // symbols that need extra bits.
    for (int l : lit)
        w.Code(clCodes[l], clLens[l]);
    for (int l : dist)
        w.Code(clCodes[l], clLens[l]);
    // These codes belong to the header. Symbols of the block's data are written with
    // CanonicalCodes(lit).
    return clCodes;
}

// Decodes from position 0 into a buffer of cap bytes and hands back the decoder's result.
int Inflate(const std::string& src, std::string* out, size_t cap = 1 << 20) {
    out->assign(cap, '\0');
    size_t pos = 0;
    int r = korx_inflate((const uint8_t*)src.data(), src.size(), (uint8_t*)&(*out)[0], cap, &pos);
    // Trims to the position the decoder reached, on failure too, so a fault test can check how
    // much was written before the refusal.
    out->resize(pos);
    return r;
}

std::string Corpus(const std::string& kind) {
    // A fixed seed gives the same data on each run, so a failure can be repeated. A kind that
    // matches no branch below yields an empty string.
    std::mt19937 rng(1234);
    std::string s;
    if (kind == "text") {
        const char* words[] = {"colony ", "habitat ", "tube ", "oxygen ", "the ", "sea ", "floor\n", "power, "};
        while (s.size() < 300000)
            s += words[rng() % 8];
    } else if (kind == "binary") {
        // Structured records: small integers and floats, as model files hold.
        while (s.size() < 300000) {
            // Dividing by 7 leaves mostly fractions that fill the mantissa, so the float bytes
            // vary while the high bytes of the small integers stay zero.
            float f = (float)(rng() % 1000) / 7.0f;
            uint32_t i = rng() % 300;
            s.append((const char*)&f, 4);
            s.append((const char*)&i, 4);
        }
    } else if (kind == "random") {
        // Uniform random bytes hardly compress, which pushes the encoder towards stored blocks
        // unless the strategy forbids them.
        for (int i = 0; i < 200000; ++i)
            s.push_back((char)(rng() & 0xFF));
    } else if (kind == "runs") {
        // Runs reach 3000 bytes while one DEFLATE match covers at most 258, so a long run takes a
        // chain of matches.
        while (s.size() < 400000)
            s.append(1 + rng() % 3000, (char)('a' + rng() % 3));
    } else if (kind == "periods") {
        // Repeats with periods of 2 to 15 bytes: the matches that overlap their source.
        while (s.size() < 300000) {
            std::string unit;
            // A unit of 2 to 15 letters is repeated 1 to 40 times. "ABABABAB" can be sent as "AB"
            // plus a match of length 6 at distance 2, which must read bytes it has just written
            // itself.
            for (uint32_t n = 2 + rng() % 14; n > 0; --n)
                unit.push_back((char)('A' + rng() % 26));
            for (uint32_t r = 1 + rng() % 40; r > 0; --r)
                s += unit;
            // A random byte between groups breaks the period, so matches have to end and start
            // again.
            s.push_back((char)(rng() & 0xFF));
        }
    } else if (kind == "tiny") {
        s = "x";
    }
    return s;
}

// Level and strategy steer zlib towards one kind of block or match: level 0 stores, Z_FIXED keeps
// to the fixed code, Z_HUFFMAN_ONLY makes no matches and Z_RLE matches at distance 1. The name
// becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct ZlibCase {
    const char* corpus;
    int level;
    int strategy;
    const char* name;
};

class InflateMatchesZlib : public ::testing::TestWithParam<ZlibCase> {};

TEST_P(InflateMatchesZlib, decodes_to_the_original) {
    const ZlibCase& c = GetParam();
    std::string data = Corpus(c.corpus);
    std::string packed = Deflate_Raw(data, c.level, c.strategy);
    std::string out;
    // The spare 1000 bytes let a decoder that produces too much show up as a size mismatch on the
    // next line, not as a capacity refusal.
    ASSERT_EQ(0, Inflate(packed, &out, data.size() + 1000));
    ASSERT_EQ(data.size(), out.size());
    // Comparing inside EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print both
    // strings, up to hundreds of thousands of bytes.
    EXPECT_TRUE(data == out);
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, InflateMatchesZlib,
    ::testing::Values(ZlibCase{"text", 6, Z_DEFAULT_STRATEGY, "text_dynamic"},
                      ZlibCase{"text", 0, Z_DEFAULT_STRATEGY, "text_stored"},
                      ZlibCase{"text", 6, Z_FIXED, "text_fixed"},
                      ZlibCase{"binary", 9, Z_DEFAULT_STRATEGY, "binary_dynamic"},
                      ZlibCase{"binary", 1, Z_HUFFMAN_ONLY, "binary_huffman_only"},
                      ZlibCase{"random", 6, Z_DEFAULT_STRATEGY, "random_mostly_stored"},
                      ZlibCase{"random", 6, Z_FIXED, "random_fixed"},
                      ZlibCase{"runs", 6, Z_RLE, "runs_rle"},
                      ZlibCase{"runs", 9, Z_DEFAULT_STRATEGY, "runs_dynamic"},
                      ZlibCase{"periods", 9, Z_DEFAULT_STRATEGY, "short_periods"},
                      ZlibCase{"tiny", 6, Z_DEFAULT_STRATEGY, "one_byte"},
                      ZlibCase{"", 6, Z_DEFAULT_STRATEGY, "empty"}),
    [](const ::testing::TestParamInfo<ZlibCase>& i) { return std::string(i.param.name); });

TEST(Inflate, empty_final_stored_block_decodes_to_nothing) {
    // The explicit size is needed because the literal holds zero bytes. 0x01 is the final bit with
    // type 0, then come length 0 and its complement 0xFFFF.
    std::string block("\x01\x00\x00\xFF\xFF", 5);
    std::string out;
    EXPECT_EQ(0, Inflate(block, &out));
    EXPECT_EQ(0u, out.size());
}

TEST(Inflate, stored_block_after_fixed_bits_starts_on_the_next_byte) {
    BitWriter w;
    // Not final, so the decoder must go on to the stored block behind this one.
    w.Bits(0, 1);
    w.Bits(1, 2);
    FixedLiteral(w, 'a');
    FixedLiteral(w, 256);
    w.Bits(1, 1);
    w.Bits(0, 2);
    // The fixed block ends after 3 + 8 + 7 = 18 bits and the stored header brings that to 21.
    // Three bits of padding follow, and the length field starts at byte 3.
    w.AlignByte();
    // Length 3 and its complement 0xFFFC, low byte first, then the three bytes themselves.
    for (int b : {3, 0, 0xFC, 0xFF, (int)'x', (int)'y', (int)'z'})
        w.Byte((uint8_t)b);
    std::string out;
    EXPECT_EQ(0, Inflate(w.Done(), &out));
    EXPECT_EQ("axyz", out);
}

TEST(Inflate, second_chunk_match_reaches_into_first_chunk) {
    BitWriter first;
    // Both chunks are final blocks, so they are complete streams of their own. They share the
    // output buffer and the position, not the bit stream.
    first.Bits(1, 1);
    first.Bits(1, 2);
    for (char ch : std::string("abcd"))
        FixedLiteral(first, ch);
    FixedLiteral(first, 256);
    BitWriter second;
    second.Bits(1, 1);
    second.Bits(1, 2);
    FixedMatch(second, 6, 4);  // "abcdab", the first four from the earlier chunk
    FixedLiteral(second, 256);

    std::vector<uint8_t> buf(16);
    size_t pos = 0;
    std::string a = first.Done(), b = second.Done();
    ASSERT_EQ(0, korx_inflate((const uint8_t*)a.data(), a.size(), buf.data(), buf.size(), &pos));
    // pos is still 4 from the first call, which makes distance 4 point at buf[0]. Resetting it
    // would leave the match with nothing behind it.
    ASSERT_EQ(0, korx_inflate((const uint8_t*)b.data(), b.size(), buf.data(), buf.size(), &pos));
    EXPECT_EQ("abcdabcdab", std::string(buf.begin(), buf.begin() + (long)pos));
}

TEST(Inflate, farthest_distance_reaches_output_of_earlier_streams) {
    // 40000 bytes are already in the buffer; distance 32768 reaches into them.
    std::string prefix(40000, 'q');
    // Index 7232, exactly 32768 bytes before the first new byte. A distance wrong by one would
    // copy 'q' here and the result would not start with 'S'.
    prefix[40000 - 32768] = 'S';
    std::vector<int> lit(286, 0), dist(30, 0);
    lit['Z'] = 1;
    lit[256] = 2;
    lit[257] = 2;  // length 3
    dist[29] = 1;  // base 24577, 13 extra bits
    BitWriter w;
    DynamicHeader(w, true, lit, dist);
    // Gives 'Z' the code 0, end of block 10 and length 3 the code 11.
    std::vector<uint32_t> codes = CanonicalCodes(lit);
    w.Code(codes[257], 2);
    w.Code(0, 1);          // the one distance code
    // 24577 + 8191 = 32768, the longest distance DEFLATE can express.
    w.Bits(8191, 13);      // distance 32768
    w.Code(codes['Z'], 1);
    w.Code(codes[256], 2);
    std::vector<uint8_t> buf(prefix.begin(), prefix.end());
    buf.resize(40010);
    // The decoder starts behind the prefix and has ten bytes of room. The match and the literal
    // use four of them.
    size_t pos = 40000;
    std::string src = w.Done();
    ASSERT_EQ(0, korx_inflate((const uint8_t*)src.data(), src.size(), buf.data(), buf.size(), &pos));
    EXPECT_EQ("SqqZ", std::string(buf.begin() + 40000, buf.begin() + (long)pos));
}

TEST(Inflate, incomplete_code_decodes_until_an_unmatched_pattern) {
    // Literal 'A' and end-of-block take two of the four two-bit patterns.
    std::vector<int> lit(257, 0), dist(1, 0);
    lit['A'] = 2;
    lit[256] = 2;
    // 'A' gets 00 and end of block 01, which leaves 10 and 11 without a symbol.
    std::vector<uint32_t> codes = CanonicalCodes(lit);
    BitWriter ok;
    DynamicHeader(ok, true, lit, dist);
    ok.Code(codes['A'], 2);
    ok.Code(codes['A'], 2);
    ok.Code(codes[256], 2);
    std::string out;
    EXPECT_EQ(0, Inflate(ok.Done(), &out));
    EXPECT_EQ("AA", out);

    BitWriter bad;
    DynamicHeader(bad, true, lit, dist);
    bad.Code(codes['A'], 2);
    bad.Code(3, 2);  // matches no code
    bad.Code(codes[256], 2);
    // The same header passed above, so the refusal comes from the data. The 'A' decoded before the
    // bad pattern stays in the output.
    EXPECT_EQ(-1, Inflate(bad.Done(), &out));
    EXPECT_EQ("A", out);
}

// --- faults ---

std::string FixedBlock(const std::function<void(BitWriter&)>& body) {
    // Writes the header of a final fixed block and leaves the rest to body, including the
    // end-of-block symbol, which some fault cases leave out. The last byte is padded with zeros.
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    body(w);
    return w.Done();
}

// A final dynamic block sent with its own code-length code: clLens for the 19
// code-length symbols, the symbols (with extra bits) that send the lengths, then
// data written with the literal/length code of litLens.
struct Dynamic {
    int nLit = 257;
    int nDist = 1;
    // Indexed by symbol number; DynamicStream puts the lengths into sending order.
    std::vector<int> clLens = std::vector<int>(19, 0);
    // Symbol and the value of its extra bits. The second member is ignored for symbols 0 to 15,
    // which have none.
    std::vector<std::pair<int, uint32_t>> symbols;
    // Left empty, the stream ends after the header and data is not written.
    std::vector<int> litLens;  // for the data: the lengths the symbols send
    std::string data;          // literal bytes, then end of block
};

std::string DynamicStream(const Dynamic& d) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits((uint32_t)d.nLit - 257, 5);
    w.Bits((uint32_t)d.nDist - 1, 5);
    w.Bits(19 - 4, 4);
    for (int i = 0; i < 19; ++i)
        w.Bits((uint32_t)d.clLens[order[i]], 3);
    std::vector<uint32_t> cl = CanonicalCodes(d.clLens);
    for (auto& s : d.symbols) {
        w.Code(cl[s.first], d.clLens[s.first]);
        // Symbol 16 repeats the previous length 3 + value times, 17 sends 3 + value zeros and 18
        // sends 11 + value zeros. That is why callers write 97 zeros as {18, 97 - 11}.
        if (s.first == 16)
            w.Bits(s.second, 2);
        else if (s.first == 17)
            w.Bits(s.second, 3);
        else if (s.first == 18)
            w.Bits(s.second, 7);
    }
    if (!d.litLens.empty()) {
        std::vector<uint32_t> codes = CanonicalCodes(d.litLens);
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        for (char ch : d.data)
            w.Code(codes[(uint8_t)ch], d.litLens[(uint8_t)ch]);
        w.Code(codes[256], d.litLens[256]);
    }
    return w.Done();
}

// One literal 'a' and end of block, one bit each, sent with code-length symbols
// 0, 1 and 18 of two bits each (an incomplete code-length code); complete when
// symbol 17 gets two bits as well.
Dynamic OneLiteral(bool completeCodeLengths) {
    Dynamic d;
    // Three two-bit codes fill 3/4 of the code space. Symbol 17 fills the last quarter without
    // being used by the symbols below.
    d.clLens[0] = d.clLens[1] = d.clLens[18] = 2;
    if (completeCodeLengths)
        d.clLens[17] = 2;
    // 97 zeros, length 1 for 'a', 138 + 20 zeros up to 255, length 1 for 256, then 0 for the one
    // distance entry: 97 + 1 + 138 + 20 + 1 + 1 = 258 lengths, which matches 257 + 1.
    d.symbols = {{18, 97 - 11}, {1, 0}, {18, 138 - 11}, {18, 20 - 11}, {1, 0}, {0, 0}};
    d.litLens.assign(258, 0);
    d.litLens['a'] = d.litLens[256] = 1;
    d.data = "a";
    return d;
}

// Plain lengths (symbols 0..15) for a block, with a complete code-length code
// (0..12 four bits, 13..18 five bits).
Dynamic PlainLengths(int nLit, int nDist, const std::vector<int>& lens, const std::string& data) {
    Dynamic d;
    d.nLit = nLit;
    d.nDist = nDist;
    for (int s = 0; s < 19; ++s)
        d.clLens[s] = s <= 12 ? 4 : 5;
    // lens holds nLit literal/length entries followed by nDist distance entries, and must have
    // exactly that many to match the counts in the header.
    for (int l : lens)
        d.symbols.push_back({l, 0});
    // Distance lengths are cut off here because they belong to a separate code. Counted in, they
    // could change the codes the data is written with.
    d.litLens.assign(lens.begin(), lens.begin() + nLit);
    d.data = data;
    return d;
}

std::vector<int> LitLens(std::vector<std::pair<int, int>> set, int total) {
    // Builds the combined run of lengths from the few that are not zero. With 257 literal entries,
    // index 257 is already the first distance length.
    std::vector<int> lens(total, 0);
    for (auto& p : set)
        lens[p.first] = p.second;
    return lens;
}

// Shows that both builders yield streams the decoder accepts, so a -1 in the fault cases below
// comes from the change each case makes and not from the builder.
TEST(Inflate, dynamic_twins_of_the_fault_cases_decode) {
    std::string out;
    EXPECT_EQ(0, Inflate(DynamicStream(OneLiteral(true)), &out));
    EXPECT_EQ("a", out);
    Dynamic ok = PlainLengths(257, 1, LitLens({{'a', 1}, {256, 1}}, 258), "aa");
    EXPECT_EQ(0, Inflate(DynamicStream(ok), &out));
    EXPECT_EQ("aa", out);
}

struct FaultCase {
    const char* name;
    // Runs inside the test, not when the table is set up.
    std::function<std::string()> make;
    size_t cap;
    long written;  // bytes the decoder may have written before refusing; -1: any
};

class InflateFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InflateFault, returns_minus_one) {
    std::string out;
    EXPECT_EQ(-1, Inflate(GetParam().make(), &out, GetParam().cap));
    // The count shows where the decoder stopped: a header fault must leave nothing, a data fault
    // exactly what came before it.
    if (GetParam().written >= 0) {
        EXPECT_EQ((size_t)GetParam().written, out.size());
    }
}

// Byte strings with zeros in them carry an explicit size. A first byte of 0x01 is a final stored
// block, 0x00 one that is not final, and 0x07 a final block of type 3. In the failed length check,
// length 2 needs the complement 0xFFFD but gets 0xFEFD. A stored block too large for the output is
// refused whole: capacity 2 with three bytes leaves 0 written, not 2.
const FaultCase kFaults[] = {
    {"empty_source", [] { return std::string(); }, 64, 0},
    {"block_type_3", [] { return std::string("\x07\x00", 2); }, 64, 0},
    {"stored_length_fails_its_check", [] { return std::string("\x01\x02\x00\xFD\xFE\x61\x62", 7); }, 64, 0},
    {"stored_block_runs_past_source", [] { return std::string("\x01\x05\x00\xFA\xFF\x61\x62", 7); }, 64, 0},
    {"stored_header_cut_short", [] { return std::string("\x01\x05\x00", 3); }, 64, 0},
    {"stored_block_past_capacity", [] { return std::string("\x01\x03\x00\xFC\xFF\x61\x62\x63", 8); }, 2, 0},
    {"missing_final_block", [] { return std::string("\x00\x01\x00\xFE\xFF\x61", 6); }, 64, 1},
    {"source_ends_inside_fixed_block",
     [] {
         std::string s = FixedBlock([](BitWriter& w) {
             for (char ch : std::string("hello world"))
                 FixedLiteral(w, ch);
             FixedLiteral(w, 256);
         });
         // The block takes 3 + 88 + 7 = 98 bits, or 13 bytes. The ten that remain hold nine whole
         // letters and part of the tenth.
         return s.substr(0, s.size() - 3);
     },
     64, -1},
    {"literal_at_capacity",
     [] {
         return FixedBlock([](BitWriter& w) {
             for (char ch : std::string("abcd"))
                 FixedLiteral(w, ch);
             FixedLiteral(w, 256);
         });
     },
     3, 3},
    {"match_one_byte_past_capacity",
     [] {
         // One byte is out and the match needs four more, five against a capacity of 4. It must be
         // refused before any copying, so the count stays 1.
         return FixedBlock([](BitWriter& w) {
             FixedLiteral(w, 'a');
             FixedMatch(w, 4, 1);
             FixedLiteral(w, 256);
         });
     },
     4, 1},
    {"distance_1_at_position_0",
     [] {
         return FixedBlock([](BitWriter& w) {
             FixedMatch(w, 3, 1);
             FixedLiteral(w, 256);
         });
     },
     64, 0},
    {"distance_beyond_position",
     [] {
         // At position 2 a distance of 3 points one byte before the buffer.
         return FixedBlock([](BitWriter& w) {
             FixedLiteral(w, 'a');
             FixedLiteral(w, 'b');
             FixedMatch(w, 3, 3);
             FixedLiteral(w, 256);
         });
     },
     64, 2},
    {"fixed_symbol_286",
     [] {
         return FixedBlock([](BitWriter& w) {
             FixedLiteral(w, 286);
             FixedLiteral(w, 256);
         });
     },
     64, 0},
    {"fixed_symbol_287", [] { return FixedBlock([](BitWriter& w) { FixedLiteral(w, 287); }); }, 64, 0},
    {"fixed_distance_30",
     [] {
         // Symbol 257 asks for length 3, then the raw five-bit code 30 follows. Five bits can
         // express 30 and 31, but only 0 to 29 stand for distances.
         return FixedBlock([](BitWriter& w) {
             FixedLiteral(w, 'a');
             FixedLiteral(w, 257);
             w.Code(30, 5);
             FixedLiteral(w, 256);
         });
     },
     64, 1},
    {"fixed_distance_31",
     [] {
         return FixedBlock([](BitWriter& w) {
             FixedLiteral(w, 'a');
             FixedLiteral(w, 257);
             w.Code(31, 5);
         });
     },
     64, 1},
    {"more_than_286_literal_codes",
     [] {
         // Lengths 1, 2 and 2 form a complete code, so the count of 287 is the one thing wrong
         // with the header.
         std::vector<int> lens = LitLens({{'a', 1}, {256, 2}, {286, 2}}, 288);
         return DynamicStream(PlainLengths(287, 1, lens, "a"));
     },
     64, 0},
    {"more_than_30_distance_codes",
     [] {
         std::vector<int> lens = LitLens({{'a', 1}, {256, 1}}, 257 + 31);
         return DynamicStream(PlainLengths(257, 31, lens, "a"));
     },
     64, 0},
    {"incomplete_code_length_code", [] { return DynamicStream(OneLiteral(false)); }, 64, 0},
    {"over_subscribed_code_length_code",
     [] {
         Dynamic d = OneLiteral(true);
         // The code was already full with four two-bit codes; one more of one bit brings it to
         // 3/2.
         d.clLens[16] = 1;
         return DynamicStream(d);
     },
     64, 0},
    {"repeat_without_previous_length",
     [] {
         Dynamic d = OneLiteral(true);
         // Symbol 16 takes over the quarter that 17 had, which keeps the code complete. The fault
         // is then the repeat at the very start, where no earlier length exists.
         d.clLens[16] = 2;
         d.clLens[17] = 0;
         d.symbols.insert(d.symbols.begin(), {16, 0});
         return DynamicStream(d);
     },
     64, 0},
    {"repeat_past_the_last_length",
     [] {
         Dynamic d = OneLiteral(true);
         d.symbols.back() = {18, 0};  // 11 zeros where one length remains
         return DynamicStream(d);
     },
     64, 0},
    {"end_of_block_without_a_code",
     [] {
         // 'a' and 'b' fill the one-bit code completely, so what is wrong is that symbol 256 has
         // length 0 and the block could not end.
         Dynamic d = PlainLengths(257, 1, LitLens({{'a', 1}, {'b', 1}}, 258), "");
         d.litLens.clear();  // the data: 'a' bits that a lenient decoder would take
         return DynamicStream(d) + std::string(8, '\0');
     },
     64, 0},
    {"over_subscribed_literal_code",
     [] { return DynamicStream(PlainLengths(257, 1, LitLens({{'a', 1}, {'b', 1}, {256, 1}}, 258), "")) +
                 std::string(8, '\0'); },
     64, 0},
    {"over_subscribed_distance_code",
     [] {
         std::vector<int> lens = LitLens({{'a', 1}, {256, 1}}, 260);
         // Three one-bit distance codes need 3/2 of the code space, while the literal code stays
         // complete.
         lens[257] = lens[258] = lens[259] = 1;
         return DynamicStream(PlainLengths(257, 3, lens, "a"));
     },
     64, 0},
    {"distance_code_unmatched_in_incomplete_set",
     [] {
         // Distance code 0 has one bit; the pattern 1 matches nothing.
         std::vector<int> lit(258, 0), dist(1, 1);
         lit['a'] = 2;
         lit[256] = 2;
         lit[257] = 2;
         BitWriter w;
         DynamicHeader(w, true, lit, dist);
         // 'a' is 00, end of block 01 and length 3 is 10. The expected count of 1 means the header
         // is accepted and the fault appears at the distance.
         std::vector<uint32_t> codes = CanonicalCodes(lit);
         w.Code(codes['a'], 2);
         w.Code(codes[257], 2);
         w.Code(1, 1);
         w.Code(codes[256], 2);
         return w.Done();
     },
     64, 1},
};

INSTANTIATE_TEST_SUITE_P(Faults, InflateFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

TEST(Inflate, fault_keeps_the_bytes_written_before_it) {
    std::string src = FixedBlock([](BitWriter& w) {
        FixedLiteral(w, 'o');
        FixedLiteral(w, 'k');
        // With two bytes written, distance 4 reaches before the start, and "ok" must survive the
        // refusal.
        FixedMatch(w, 3, 4);
        FixedLiteral(w, 256);
    });
    std::string out;
    EXPECT_EQ(-1, Inflate(src, &out, 64));
    EXPECT_EQ("ok", out);
}

TEST(Inflate, null_arguments_and_position_past_capacity_are_refused) {
    uint8_t buf[4];
    size_t pos = 0;
    // A valid empty stored block, which would decode to nothing if the arguments were good. The
    // refusals below are therefore due to the arguments.
    const uint8_t src[5] = {1, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(-1, korx_inflate(nullptr, 5, buf, 4, &pos));
    EXPECT_EQ(-1, korx_inflate(src, 5, nullptr, 4, &pos));
    EXPECT_EQ(-1, korx_inflate(src, 5, buf, 4, nullptr));
    // One past the capacity. The stream writes no bytes, so a check made only when writing would
    // not notice it.
    pos = 5;
    EXPECT_EQ(-1, korx_inflate(src, 5, buf, 4, &pos));
}

}  // namespace
