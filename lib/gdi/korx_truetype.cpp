// The TrueType font the GDI text functions rasterise from: checking the font before
// stb_truetype reads it (stb_truetype trusts its input: table bounds, glyph locations,
// the outlines of the characters 32 to 126 and their composites, to a bounded depth),
// and rasterising those characters at a size. Fonts with CFF outlines are refused.
#include "lib/gdi/korx_local.h"

#include <stb_truetype.h>

#include <cmath>
#include <memory>
#include <new>

namespace {

// stb_truetype's character-map lookups may read up to about 192 KB past a subtable's
// start; the copy of the font is followed by this many zero bytes so they stay inside it.
constexpr size_t kReadSlack = 256 * 1024;
constexpr int kMaxCompositeDepth = 8;
constexpr uint16_t kGaspGreyScale = 0x0002;

struct TrueType {
    std::vector<uint8_t> data;  // the font, then kReadSlack zeros
    stbtt_fontinfo info;
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    std::vector<std::pair<uint16_t, uint16_t>> gasp;  // (largest size, behaviour)
};

std::unique_ptr<TrueType> s_tt;
int s_tt_ok;

// Big-endian fields of the font, bounded by its size.
struct FontBytes {
    const uint8_t* d;
    size_t size;

    bool Has(uint64_t off, uint64_t n) const { return off <= size && n <= size - off; }
    uint16_t U16(uint64_t off) const { return static_cast<uint16_t>(d[off] << 8 | d[off + 1]); }
    int16_t S16(uint64_t off) const { return static_cast<int16_t>(U16(off)); }
    uint32_t U32(uint64_t off) const { return static_cast<uint32_t>(U16(off)) << 16 | U16(off + 2); }
};

struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
    bool present = false;
};

constexpr uint32_t Tag(const char (&t)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 8 | static_cast<uint8_t>(t[3]);
}

// Where the font starts: 0, or the first font of a collection; false when the data is
// neither a font nor a collection.
bool FontStart(const FontBytes& f, uint64_t* start) {
    if (!f.Has(0, 12))
        return false;
    const uint32_t tag = f.U32(0);
    if (tag == Tag("ttcf")) {
        const uint32_t version = f.U32(4);
        if ((version != 0x00010000u && version != 0x00020000u) || f.U32(8) == 0 || !f.Has(12, 4))
            return false;
        *start = f.U32(12);
        return f.Has(*start, 12) && (f.U32(*start) == 0x00010000u || f.U32(*start) == Tag("true") ||
                                     f.U32(*start) == Tag("OTTO"));
    }
    *start = 0;
    return tag == 0x00010000u || tag == Tag("true") || tag == Tag("OTTO");
}

bool FindTable(const FontBytes& f, uint64_t start, uint32_t tag, Table* out) {
    const uint32_t count = f.U16(start + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t rec = start + 12 + 16 * uint64_t{i};
        if (f.U32(rec) == tag) {
            out->offset = f.U32(rec + 8);
            out->length = f.U32(rec + 12);
            out->present = f.Has(out->offset, out->length);
            return out->present;
        }
    }
    return false;
}

// Every subtable the character map names lies inside it.
bool CheckCmap(const FontBytes& f, const Table& cmap) {
    if (cmap.length < 4)
        return false;
    const uint64_t count = f.U16(cmap.offset + 2);
    if (4 + 8 * count > cmap.length)
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t sub = f.U32(cmap.offset + 4 + 8 * i + 4);
        if (sub + 8 > cmap.length)
            return false;
        const uint64_t at = cmap.offset + sub;
        const uint16_t format = f.U16(at);
        uint64_t length = 0;
        if (format <= 6)
            length = f.U16(at + 2);
        else if (format == 14)
            length = f.U32(at + 2);
        else
            length = f.U32(at + 4);
        if (sub + length > cmap.length)
            return false;
        if ((format == 12 || format == 13) && (length < 16 || 16 + 12 * uint64_t{f.U32(at + 12)} > length))
            return false;
    }
    return true;
}

struct GlyphTables {
    Table glyf;
    Table loca;
    int longOffsets = 0;
    uint32_t numGlyphs = 0;
};

uint64_t GlyphStart(const FontBytes& f, const GlyphTables& t, uint32_t glyph) {
    return t.longOffsets ? f.U32(t.loca.offset + 4 * uint64_t{glyph}) : 2 * uint64_t{f.U16(t.loca.offset + 2 * uint64_t{glyph})};
}

// The outline of a glyph reads inside its own bytes; composites are followed to a
// bounded depth (stb_truetype follows them without end).
bool CheckGlyph(const FontBytes& f, const GlyphTables& t, uint32_t glyph, int depth) {
    if (glyph >= t.numGlyphs)
        return true;  // stb_truetype draws nothing for these
    if (depth > kMaxCompositeDepth)
        return false;
    const uint64_t start = GlyphStart(f, t, glyph);
    const uint64_t end = GlyphStart(f, t, glyph + 1);
    if (start == end)
        return true;
    if (end < start + 10)
        return false;
    const uint64_t base = t.glyf.offset + start;
    const uint64_t size = end - start;
    const int contours = f.S16(base);
    if (contours >= 0) {
        uint64_t at = 10 + 2 * uint64_t(contours);
        if (at + 2 > size)
            return false;
        const uint64_t points = contours > 0 ? uint64_t{f.U16(base + at - 2)} + 1 : 0;
        at += 2 + f.U16(base + at);
        // The flags, then the x and y coordinates they size.
        uint64_t xBytes = 0;
        uint64_t yBytes = 0;
        for (uint64_t p = 0; p < points;) {
            if (at >= size)
                return false;
            const uint8_t flags = f.d[base + at++];
            uint64_t repeat = 1;
            if (flags & 8) {
                if (at >= size)
                    return false;
                repeat += f.d[base + at++];
            }
            xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            p += repeat;
        }
        return at + xBytes + yBytes <= size;
    }
    for (uint64_t at = 10;;) {
        if (at + 4 > size)
            return false;
        const uint16_t flags = f.U16(base + at);
        const uint32_t part = f.U16(base + at + 2);
        at += 4 + ((flags & 1) ? 4 : 2);
        if (flags & 8)
            at += 2;
        else if (flags & 0x40)
            at += 4;
        else if (flags & 0x80)
            at += 8;
        if (at > size || !CheckGlyph(f, t, part, depth + 1))
            return false;
        if (!(flags & 0x20))
            return true;
    }
}

// The tables stb_truetype reads, each inside the data and large enough for what is read.
bool CheckTables(const FontBytes& f, uint64_t start, TrueType* tt, GlyphTables* glyphs, Table* cmap) {
    const uint64_t count = f.Has(start, 12) ? f.U16(start + 4) : 0;
    if (count == 0 || !f.Has(start + 12, 16 * count))
        return false;
    Table head, hhea, hmtx, maxp, os2, gasp;
    if (!FindTable(f, start, Tag("head"), &head) || head.length < 54 || !FindTable(f, start, Tag("hhea"), &hhea) ||
        hhea.length < 36 || !FindTable(f, start, Tag("hmtx"), &hmtx) || !FindTable(f, start, Tag("maxp"), &maxp) ||
        maxp.length < 6 || !FindTable(f, start, Tag("cmap"), cmap) || !CheckCmap(f, *cmap))
        return false;
    tt->unitsPerEm = f.U16(head.offset + 18);
    glyphs->longOffsets = f.S16(head.offset + 50);
    glyphs->numGlyphs = f.U16(maxp.offset + 4);
    const uint64_t longMetrics = f.U16(hhea.offset + 34);
    if (tt->unitsPerEm < 16 || glyphs->numGlyphs == 0 || longMetrics == 0 ||
        (glyphs->longOffsets != 0 && glyphs->longOffsets != 1))
        return false;
    const uint64_t shortMetrics = glyphs->numGlyphs > longMetrics ? glyphs->numGlyphs - longMetrics : 0;
    if (4 * longMetrics + 2 * shortMetrics > hmtx.length)
        return false;
    if (FindTable(f, start, Tag("glyf"), &glyphs->glyf)) {
        if (!FindTable(f, start, Tag("loca"), &glyphs->loca) ||
            (uint64_t{glyphs->numGlyphs} + 1) * (glyphs->longOffsets ? 4 : 2) > glyphs->loca.length)
            return false;
        uint64_t previous = 0;
        for (uint32_t g = 0; g <= glyphs->numGlyphs; ++g) {
            const uint64_t at = GlyphStart(f, *glyphs, g);
            if (at < previous || at > glyphs->glyf.length)
                return false;
            previous = at;
        }
    } else {
        // Outlines in CFF are read by stb_truetype through a 512 MB window whatever the
        // table's size, so a damaged one would read far past the font: not taken.
        return false;
    }
    // The Windows ascent and descent size the cell; a font without them uses its
    // horizontal header's.
    if (FindTable(f, start, Tag("OS/2"), &os2) && os2.length >= 78) {
        tt->winAscent = f.U16(os2.offset + 74);
        tt->winDescent = f.U16(os2.offset + 76);
    } else {
        tt->winAscent = f.S16(hhea.offset + 4);
        tt->winDescent = -f.S16(hhea.offset + 6);
    }
    if (tt->winAscent + tt->winDescent <= 0)
        return false;
    if (FindTable(f, start, Tag("gasp"), &gasp) && gasp.length >= 4) {
        const uint64_t ranges = f.U16(gasp.offset + 2);
        for (uint64_t i = 0; i < ranges && 4 + 4 * i + 4 <= gasp.length; ++i)
            tt->gasp.push_back({f.U16(gasp.offset + 4 + 4 * i), f.U16(gasp.offset + 6 + 4 * i)});
    }
    return true;
}

// A font without a Unicode character map uses its Microsoft symbol map: stb_truetype
// only takes Unicode maps, so our copy's symbol record is marked as one. False when
// the font has neither.
bool ChooseCharacterMap(uint8_t* data, const FontBytes& f, const Table& cmap) {
    const uint64_t count = f.U16(cmap.offset + 2);
    uint64_t symbol = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t rec = cmap.offset + 4 + 8 * i;
        const uint16_t platform = f.U16(rec);
        const uint16_t encoding = f.U16(rec + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            return true;
        if (platform == 3 && encoding == 0 && !symbol)
            symbol = rec;
    }
    if (!symbol)
        return false;
    data[symbol + 3] = 1;
    return true;
}

bool GreyAt(const TrueType& tt, long ppem) {
    for (const auto& range : tt.gasp)
        if (ppem <= range.first)
            return (range.second & kGaspGreyScale) != 0;
    return true;
}

}  // namespace

int korx_SetTrueType(const void* data, size_t size) {
    s_tt_ok = 0;
    s_tt.reset();
    if (!data || size < 12 || size > (size_t{1} << 30))
        return 0;
    std::unique_ptr<TrueType> tt(new (std::nothrow) TrueType);
    if (!tt)
        return 0;
    try {
        tt->data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        tt->data.resize(size + kReadSlack, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const FontBytes f = {tt->data.data(), size};
    uint64_t start = 0;
    GlyphTables glyphs;
    Table cmap;
    if (!FontStart(f, &start) || !CheckTables(f, start, tt.get(), &glyphs, &cmap) ||
        !ChooseCharacterMap(tt->data.data(), f, cmap) ||
        !stbtt_InitFont(&tt->info, tt->data.data(), static_cast<int>(start)))
        return 0;
    for (int ch = kKorxFirstChar; ch < kKorxFirstChar + kKorxGlyphCount; ++ch) {
        const int glyph = stbtt_FindGlyphIndex(&tt->info, ch);
        if (glyph < 0 || !CheckGlyph(f, glyphs, static_cast<uint32_t>(glyph), 0))
            return 0;
    }
    s_tt = std::move(tt);
    s_tt_ok = 1;
    return 1;
}

bool KorxTrueType_Rasterise(int height, bool narrow, KorxFont* font) {
    if (!s_tt_ok || height == 0)
        return false;
    const TrueType& tt = *s_tt;
    const float scale = height < 0 ? static_cast<float>(-height) / static_cast<float>(tt.unitsPerEm)
                                   : static_cast<float>(height) / static_cast<float>(tt.winAscent + tt.winDescent);
    const float scaleX = narrow ? 0.82f * scale : scale;
    const int ascent = static_cast<int>(std::lround(tt.winAscent * scale));
    const int descent = static_cast<int>(std::lround(tt.winDescent * scale));
    const bool grey = GreyAt(tt, std::lround(tt.unitsPerEm * scale));
    try {
        std::vector<uint8_t>& bits = font->ownBits;
        bits.clear();
        for (int i = 0; i < kKorxGlyphCount; ++i) {
            const int glyph = stbtt_FindGlyphIndex(&tt.info, kKorxFirstChar + i);
            int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&tt.info, glyph, &advance, &bearing);
            stbtt_GetGlyphBitmapBox(&tt.info, glyph, scaleX, scale, &x0, &y0, &x1, &y1);
            const int w = x1 > x0 ? x1 - x0 : 0;
            const int h = y1 > y0 ? y1 - y0 : 0;
            KorxGlyph& g = font->ownGlyphs[i];
            g.advance = static_cast<int16_t>(std::lround(advance * scaleX));
            g.xOffset = static_cast<int16_t>(x0);
            g.yOffset = static_cast<int16_t>(ascent + y0);
            g.width = static_cast<int16_t>(w);
            g.height = static_cast<int16_t>(h);
            g.offset = static_cast<uint32_t>(bits.size());
            if (w == 0 || h == 0) {
                g.width = g.height = 0;
                continue;
            }
            bits.resize(bits.size() + static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            uint8_t* out = bits.data() + g.offset;
            stbtt_MakeGlyphBitmap(&tt.info, out, w, h, w, scaleX, scale, glyph);
            if (!grey)
                for (int k = 0; k < w * h; ++k)
                    out[k] = out[k] < 128 ? 0 : 255;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    font->desc.face = narrow ? "Arial Narrow" : "Arial";
    font->desc.height = height;
    font->desc.cellHeight = ascent + descent;
    font->desc.ascent = ascent;
    font->desc.glyphs = font->ownGlyphs;
    font->desc.bits = font->ownBits.data();
    return true;
}
