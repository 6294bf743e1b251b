// BMP and PNG decoding: every accepted layout against pixels worked out here, and
// the files the decoders refuse.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/d3dx/korx_image.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/png_writer.h"

namespace {

// Carries the outcome of decoding one in-memory file, so that tests can compare it after the
// decoder's buffer is gone. Decode runs korx_image_decode, copies the pixels into a vector and
// frees the image. The size, format and palette flag are still read from img afterwards, but
// img.pPixels must not be used; the vector takes its place. The table tests build a file with the
// BMP or PNG writer, decode it this way, and compare with ARGB values computed independently of
// the decoder.
struct Decoded {
    KorxImageResult result;
    KorxImage img;
    std::vector<uint32_t> pixels;
};

Decoded Decode(const std::string& file) {
    Decoded d;
    d.result = korx_image_decode((const uint8_t*)file.data(), file.size(), &d.img);
    // A refused file leaves pPixels null, and the vector then stays empty.
    if (d.img.pPixels)
        d.pixels.assign(d.img.pPixels, d.img.pPixels + (size_t)d.img.nWidth * d.img.nHeight);
    // Runs after a refusal as well, so korx_image_free has to accept an image that holds no
    // pixels.
    korx_image_free(&d.img);
    return d;
}

// A 24-bit row takes 15 bytes and is padded to 16; a 1-bit row fits in one byte and is padded to
// 4.
const int kW = 5, kH = 3;  // an odd width exercises row padding

// --- BMP ---

struct BmpCase {
    const char* name;
    BmpSpec spec;
    // These are raw values as the file holds them: palette indices, 16-bit words or packed
    // colours, depending on the bit depth.
    std::vector<uint32_t> stored;    // kW x kH stored values (see Bmp_Write)
    std::vector<uint32_t> expected;  // ARGB
    D3DFORMAT format;
};

// Pixels are numbered row by row from the top, 0 to 14.
std::vector<uint32_t> Gen(const std::function<uint32_t(int)>& f) {
    std::vector<uint32_t> v(kW * kH);
    for (int i = 0; i < kW * kH; ++i)
        v[i] = f(i);
    return v;
}

// Repeating the top bits at the bottom makes the largest value reach full brightness: 31 gives 248
// + 7 = 255, and 16 gives 128 + 4 = 132.
uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
// The same for six bits: 63 gives 252 + 3 = 255, and 32 gives 128 + 2 = 130.
uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF, 0x808080,
                                  0x010203, 0xFFFFFF, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555,
                                  0x666666, 0x777777};

// bits sets the range of indices stored and colours the length of the palette in the file; they
// differ in the short-palette case. The palette must not be asked to be longer than the 16 colours
// of kPalette.
BmpCase Paletted(const char* name, int bits, int colours) {
    // Indices of 1 and 4 bits are reported as P8 too.
    BmpCase c{name, {}, {}, {}, D3DFMT_P8};
    c.spec.bits = bits;
    c.spec.palette.assign(kPalette.begin(), kPalette.begin() + colours);
    c.stored = Gen([&](int i) { return (uint32_t)(i % (1 << bits)); });
    c.expected = Gen([&](int i) {
        int index = i % (1 << bits);
        // With 8 bits the indices run from 0 to 14, so a palette of 6 leaves 6 to 14 without a
        // colour, and these must come out white.
        return index < colours ? 0xFF000000u | kPalette[index] : 0xFFFFFFFFu;
    });
    return c;
}

std::vector<BmpCase> BmpCases() {
    std::vector<BmpCase> cases;
    cases.push_back(Paletted("bits1", 1, 2));
    cases.push_back(Paletted("bits4", 4, 16));
    cases.push_back(Paletted("bits8_short_palette_is_white_beyond", 8, 6));

    BmpCase c555{"bits16_555", {}, {}, {}, D3DFMT_X1R5G5B5};
    c555.spec.bits = 16;
    // The largest value is 14 * 2221 = 31094, so bit 15 is never set here; the white pixel test
    // below covers it.
    c555.stored = Gen([](int i) { return (uint32_t)(i * 2221) & 0xFFFF; });
    c555.expected = Gen([](int i) {
        uint32_t v = (uint32_t)(i * 2221) & 0xFFFF;
        // For i = 1 the word is 2221, which splits into red 2, green 5 and blue 13. Widened, these
        // are 16, 41 and 107, giving 0xFF10296B.
        return 0xFF000000u | Widen5((v >> 10) & 31) << 16 | Widen5((v >> 5) & 31) << 8 | Widen5(v & 31);
    });
    cases.push_back(c555);

    // Keeps the stored words of the 555 case, so the green mask alone changes the result.
    BmpCase c565 = c555;
    c565.name = "bits16_bitfields_565";
    c565.spec.bitFields = true;
    c565.spec.greenMask = 0x07E0;
    c565.format = D3DFMT_R5G6B5;
    c565.expected = Gen([](int i) {
        uint32_t v = (uint32_t)(i * 2221) & 0xFFFF;
        // The same word 2221 now splits into red 1, green 5 of 63 and blue 13, giving 0xFF08146B.
        return 0xFF000000u | Widen5(v >> 11) << 16 | Widen6((v >> 5) & 63) << 8 | Widen5(v & 31);
    });
    cases.push_back(c565);

    // Bit fields that name a five-bit green must decode just like a 16-bit file without masks, so
    // the expected pixels are copied unchanged.
    BmpCase fields555 = c555;
    fields555.name = "bits16_bitfields_555";
    fields555.spec.bitFields = true;
    cases.push_back(fields555);

    BmpCase c24{"bits24", {}, {}, {}, D3DFMT_R8G8B8};
    // The largest multiple is 15 * 0x102030 = 0xF1E2D0, which still fits in 24 bits, so each pixel
    // has its own colour.
    c24.stored = Gen([](int i) { return 0x00102030u * (uint32_t)(i + 1); });
    c24.expected = Gen([](int i) { return 0xFF000000u | ((0x00102030u * (uint32_t)(i + 1)) & 0xFFFFFF); });
    cases.push_back(c24);

    BmpCase c32{"bits32_top_byte_forced_opaque", {}, {}, {}, D3DFMT_X8R8G8B8};
    c32.spec.bits = 32;
    // The top byte runs from 0x01 to 0x0F and never is 0xFF, so an alpha taken over from the file
    // would show up as a difference.
    c32.stored = Gen([](int i) { return 0x01020304u * (uint32_t)(i + 1); });
    c32.expected = Gen([](int i) { return (0x01020304u * (uint32_t)(i + 1)) | 0xFF000000u; });
    cases.push_back(c32);

    BmpCase f32 = c32;
    f32.name = "bits32_bitfields";
    f32.spec.bitFields = true;
    cases.push_back(f32);
    return cases;
}

// The plain BmpDecode tests below can share this name because the parameterised ones are
// registered under the prefix Layouts/.
class BmpDecode : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecode, bottom_up_and_top_down_give_the_pixels) {
    // The row order in the file changes, but the expected pixels do not: the decoder must deliver
    // the top row first in both cases.
    for (bool topDown : {false, true}) {
        BmpSpec spec = GetParam().spec;
        spec.topDown = topDown;
        Decoded d = Decode(Bmp_Write(kW, kH, GetParam().stored, spec));
        ASSERT_EQ(KORX_IMAGE_OK, d.result) << "top-down " << topDown;
        EXPECT_EQ((uint32_t)kW, d.img.nWidth);
        EXPECT_EQ((uint32_t)kH, d.img.nHeight);
        EXPECT_EQ(GetParam().format, d.img.format);
        EXPECT_EQ(GetParam().format == D3DFMT_P8, d.img.bPalettised != 0);
        EXPECT_EQ(GetParam().expected, d.pixels) << "top-down " << topDown;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpDecode, ::testing::ValuesIn(BmpCases()),
                         [](const ::testing::TestParamInfo<BmpCase>& i) { return std::string(i.param.name); });

TEST(BmpDecode, white_555_pixel_ignores_bit_15) {
    BmpSpec spec;
    spec.bits = 16;
    Decoded d = Decode(Bmp_Write(1, 1, {0x7FFF}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    EXPECT_EQ(0xFFFFFFFFu, d.pixels[0]);
    // Differs from the pixel above in bit 15 only, so the results must be equal.
    d = Decode(Bmp_Write(1, 1, {0xFFFF}, spec));
    EXPECT_EQ(0xFFFFFFFFu, d.pixels[0]);
}

TEST(BmpDecode, palette_is_kept_with_white_beyond_its_count) {
    BmpSpec spec;
    spec.bits = 8;
    spec.palette = {0x102030, 0x405060};
    KorxImage img;
    std::string file = Bmp_Write(2, 1, {0, 1}, spec);
    // Calls the decoder directly, so that the palette is checked while the image is still held,
    // before korx_image_free.
    ASSERT_EQ(KORX_IMAGE_OK, korx_image_decode((const uint8_t*)file.data(), file.size(), &img));
    EXPECT_EQ(0xFF102030u, img.palette[0]);
    EXPECT_EQ(0xFF405060u, img.palette[1]);
    EXPECT_EQ(0xFFFFFFFFu, img.palette[2]);
    EXPECT_EQ(0xFFFFFFFFu, img.palette[255]);
    korx_image_free(&img);
}

// The file with n little-endian bytes of v written at offset at.
std::string Patch(std::string s, size_t at, uint32_t v, int n = 4) {
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes.push_back((char)((v >> (8 * i)) & 0xFF));
    // The replacement is as long as what it covers, so later offsets stay valid. Patch(f, 18,
    // 16385) writes 01 40 00 00 over the width.
    return s.replace(at, (size_t)n, bytes);
}

// These three fixtures are valid files; the table of bad BMPs damages one field of them at a time,
// apart from the cases that need two.
std::string Bmp24() { return Bmp_Write(kW, kH, std::vector<uint32_t>(kW * kH, 0x123456), BmpSpec()); }
std::string Bmp8() {
    BmpSpec spec;
    spec.bits = 8;
    spec.palette = kPalette;
    return Bmp_Write(kW, kH, std::vector<uint32_t>(kW * kH, 1), spec);
}
std::string Bmp16Fields() {
    BmpSpec spec;
    spec.bits = 16;
    spec.bitFields = true;
    return Bmp_Write(kW, kH, std::vector<uint32_t>(kW * kH, 1), spec);
}

// make is stored as a function, so the file is built when its test runs and not when the table is
// set up.
struct BadFile {
    const char* name;
    std::function<std::string()> make;
};

// Used for both formats: the BMP and PNG tables instantiate it separately below.
class ImageRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(ImageRefused, is_refused_with_nothing_decoded) {
    KorxImage img;
    std::string file = GetParam().make();
    EXPECT_EQ(KORX_IMAGE_BAD, korx_image_decode((const uint8_t*)file.data(), file.size(), &img));
    // Nothing is freed in this test: after a refusal the image must hold no pixel buffer that
    // would need it.
    EXPECT_EQ(nullptr, img.pPixels);
    EXPECT_EQ(0u, img.nWidth);
}

// The offsets are those of the BMP headers: 10 pixel data offset, 14 info header size, 18 width,
// 22 height, 28 bits per pixel, 30 compression, 46 palette count. A negative height means top-down
// rows, so its limit is tested on both sides of zero; 0x80000000 has no positive counterpart in 32
// bits. The huge image would need 16384 * 16384 * 3 = 805306368 bytes, so the size must be checked
// against the file. The cut at 14 + 40 + 8 keeps two of the three colour masks.
const BadFile kBadBmp[] = {
    {"seven_bytes", [] { return Bmp24().substr(0, 7); }},
    {"shorter_than_54", [] { return Bmp24().substr(0, 53); }},
    {"not_bm", [] { return Patch(Bmp24(), 0, 'B' | ('X' << 8), 2); }},
    {"info_header_below_40", [] { return Patch(Bmp24(), 14, 39); }},
    {"info_header_past_the_end", [] { return Patch(Bmp24(), 14, 0x7FFFFFF0); }},
    {"width_0", [] { return Patch(Bmp24(), 18, 0); }},
    {"width_16385", [] { return Patch(Bmp24(), 18, 16385); }},
    {"negative_width", [] { return Patch(Bmp24(), 18, 0xFFFFFFFF); }},
    {"height_0", [] { return Patch(Bmp24(), 22, 0); }},
    {"height_smallest_int", [] { return Patch(Bmp24(), 22, 0x80000000u); }},
    {"height_minus_16385", [] { return Patch(Bmp24(), 22, (uint32_t)-16385); }},
    {"bits_2", [] { return Patch(Bmp8(), 28, 2, 2); }},
    {"bits_24_with_bit_fields", [] { return Patch(Bmp24(), 30, 3); }},
    {"run_length_8", [] { return Patch(Bmp8(), 30, 1); }},
    {"run_length_4", [] { return Patch(Patch(Bmp8(), 28, 4, 2), 30, 2); }},
    {"bit_fields_masks_missing", [] { return Bmp16Fields().substr(0, 14 + 40 + 8); }},
    {"pixels_past_the_end", [] { return Bmp24().substr(0, Bmp24().size() - 1); }},
    {"pixel_offset_past_the_end", [] { return Patch(Bmp24(), 10, 0xFFFFFF00u); }},
    {"palette_of_257", [] { return Patch(Bmp8(), 46, 257); }},
    {"palette_past_the_end", [] { return Patch(Bmp8(), 46, 256); }},
    {"huge_image_in_a_small_file",
     [] { return Patch(Patch(Bmp24(), 18, 16384), 22, 16384); }},
};

INSTANTIATE_TEST_SUITE_P(Bmp, ImageRefused, ::testing::ValuesIn(kBadBmp),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// --- PNG ---

// What a pixel decodes to, worked out from the PNG rules for one raw pixel.
uint32_t Expected(const PngSpec& s, const uint16_t* px, const std::vector<uint32_t>& palette,
                  const std::vector<int>& paletteAlpha, int keyGrey) {
    int d = s.depth;
    // Sixteen-bit samples keep their high byte; depths below 8 are stretched to the full range, so
    // a 4-bit 7 becomes 7 * 255 / 15 = 119 and a 2-bit 1 becomes 85.
    auto to8 = [d](uint32_t v) { return d == 16 ? v >> 8 : d == 8 ? v : v * 255 / ((1u << d) - 1); };
    uint32_t a = 255, r, g, b;
    switch (s.colourType) {
    case 0:
        r = g = b = to8(px[0]);
        // Compares the raw sample, before it is reduced to 8 bits. A negative keyGrey means there
        // is no key.
        if (keyGrey >= 0 && px[0] == (uint32_t)keyGrey)
            a = 0;
        break;
    case 2:
        r = to8(px[0]);
        g = to8(px[1]);
        b = to8(px[2]);
        break;
    case 3:
        // Only a 16-bit index can be this large. The pixel is black, and alpha keeps its starting
        // value of 255.
        if (px[0] > 255) {
            r = g = b = 0;
        } else {
            uint32_t c = px[0] < palette.size() ? palette[px[0]] : 0;
            r = c >> 16;
            g = (c >> 8) & 0xFF;
            b = c & 0xFF;
            // An alpha list may be shorter than the palette; entries without a value are opaque.
            a = px[0] < paletteAlpha.size() ? (uint32_t)paletteAlpha[px[0]] : 255;
        }
        break;
    case 4:
        r = g = b = to8(px[0]);
        a = to8(px[1]);
        break;
    default:
        r = to8(px[0]);
        g = to8(px[1]);
        b = to8(px[2]);
        a = to8(px[3]);
        break;
    }
    // A fully transparent pixel loses its colour as well, so it is always 0.
    return a == 0 ? 0 : a << 24 | r << 16 | g << 8 | b;
}

struct PngCase {
    int colourType;
    int depth;
    // 0 to 4 applies that one filter to the whole image; a negative value lets the writer cycle
    // through them.
    int filter;
};

// Test names may hold only letters, digits and underscores, so a filter of -1 needs a word of its
// own.
std::string PngName(const ::testing::TestParamInfo<PngCase>& i) {
    return "type" + std::to_string(i.param.colourType) + "_depth" + std::to_string(i.param.depth) +
           (i.param.filter < 0 ? std::string("_filters_cycled") : "_filter" + std::to_string(i.param.filter));
}

class PngDecode : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngDecode, decodes_every_sample) {
    // 13 pixels do not fill whole bytes at depths below 8, which exercises the unused bits at the
    // end of a row. 7 rows are more than the five filter types, so cycling can reach each of them.
    const int w = 13, h = 7;
    PngSpec spec;
    spec.colourType = GetParam().colourType;
    spec.depth = GetParam().depth;
    spec.filter = GetParam().filter;
    int channels = Png_Channels(spec.colourType);
    uint32_t top = spec.depth == 16 ? 0xFFFF : (1u << spec.depth) - 1;
    // The seed depends only on colour type and depth, so a failing case gives the same samples
    // again.
    std::mt19937 rng(7 + spec.colourType * 100 + spec.depth);
    std::vector<uint16_t> samples((size_t)w * h * channels);
    for (auto& s : samples)
        s = (uint16_t)(rng() % (top + 1));
    std::vector<uint32_t> palette;
    std::vector<int> alpha;
    if (spec.colourType == 3) {
        for (int i = 0; i < 256; ++i)
            palette.push_back((uint32_t)(rng() & 0xFFFFFF));
        // A 16-bit index may point past the palette: those pixels are opaque black.
        spec.palette = palette;
    }
    std::string file = Png_Write(w, h, samples, spec);
    Decoded d = Decode(file);
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    ASSERT_EQ((uint32_t)w, d.img.nWidth);
    ASSERT_EQ((uint32_t)h, d.img.nHeight);
    bool translucent = false;
    for (int i = 0; i < w * h; ++i) {
        uint32_t e = Expected(spec, &samples[(size_t)i * channels], palette, alpha, -1);
        // One pixel that is not opaque is enough for the whole image to be reported with an alpha
        // format.
        translucent |= (e >> 24) != 255;
        ASSERT_EQ(e, d.pixels[i]) << "pixel " << i;
    }
    EXPECT_EQ(translucent ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, d.img.format);
}

// Grey and palette images are taken at five depths, the other types at 8 and 16. The single-filter
// cases cover different distances to the left neighbour, which the filters count in whole bytes: 4
// for RGBA at 8 bits, 6 for RGB at 16, and 1 for 1-bit grey, where a pixel is smaller than a byte.
std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    for (int depth : {1, 2, 4, 8, 16}) {
        cases.push_back({0, depth, -1});
        cases.push_back({3, depth, -1});
    }
    for (int type : {2, 4, 6})
        for (int depth : {8, 16})
            cases.push_back({type, depth, -1});
    for (int filter = 0; filter <= 4; ++filter) {
        cases.push_back({6, 8, filter});
        cases.push_back({2, 16, filter});
        cases.push_back({0, 1, filter});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngDecode, ::testing::ValuesIn(PngCases()), PngName);

// PNG stores its numbers with the high byte first, so 0x1234 becomes 12 34. Key samples take two
// bytes each whatever the image depth.
std::string Be16(uint32_t v) { return std::string{(char)(v >> 8), (char)(v & 0xFF)}; }

TEST(PngDecode, grey_key_makes_matching_pixels_transparent_black) {
    PngSpec spec;
    spec.colourType = 0;
    std::vector<uint16_t> grey = {0, 100, 0, 255};
    // Decoded without a key first, to show that the same black pixels are opaque and the format
    // has no alpha until the key is added.
    Decoded plain = Decode(Png_Write(2, 2, grey, spec));
    ASSERT_EQ(KORX_IMAGE_OK, plain.result);
    EXPECT_EQ(D3DFMT_X8R8G8B8, plain.img.format);
    EXPECT_EQ(0xFF000000u, plain.pixels[0]);
    spec.trns = Be16(0);
    Decoded keyed = Decode(Png_Write(2, 2, grey, spec));
    ASSERT_EQ(KORX_IMAGE_OK, keyed.result);
    EXPECT_EQ(D3DFMT_A8R8G8B8, keyed.img.format);
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFF646464u, 0, 0xFFFFFFFFu}), keyed.pixels);
}

TEST(PngDecode, sixteen_bit_grey_key_compares_the_whole_sample) {
    PngSpec spec;
    spec.colourType = 0;
    spec.depth = 16;
    spec.trns = Be16(0x1234);
    // Both samples have the high byte 0x12, so a comparison made after the reduction to 8 bits
    // would clear the second pixel too.
    Decoded d = Decode(Png_Write(2, 1, {0x1234, 0x1235}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFF121212u}), d.pixels);
}

TEST(PngDecode, rgb_key_needs_all_three_samples) {
    PngSpec spec;
    spec.colourType = 2;
    spec.trns = Be16(10) + Be16(20) + Be16(30);
    // The second pixel differs from the key in blue alone, by 1, and must stay opaque.
    Decoded d = Decode(Png_Write(2, 1, {10, 20, 30, 10, 20, 31}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFF0A141Fu}), d.pixels);
    EXPECT_EQ(D3DFMT_A8R8G8B8, d.img.format);
}

TEST(PngDecode, palette_alpha_from_trns) {
    PngSpec spec;
    spec.colourType = 3;
    spec.palette = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666};
    // Five opaque entries and then one of 128, so only index 5 is translucent.
    spec.trns = std::string(5, (char)255) + std::string(1, (char)128);
    Decoded d = Decode(Png_Write(3, 1, {5, 4, 9}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    // Entry 9 lies beyond PLTE: opaque black.
    EXPECT_EQ((std::vector<uint32_t>{0x80666666u, 0xFF555555u, 0xFF000000u}), d.pixels);
    EXPECT_EQ(D3DFMT_A8R8G8B8, d.img.format);
}

TEST(PngDecode, zero_alpha_clears_the_colour_too) {
    PngSpec spec;
    Decoded d = Decode(Png_Write(2, 1, {255, 128, 64, 0, 1, 2, 3, 254}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFE010203u}), d.pixels);
}

TEST(PngDecode, sixteen_bit_alpha_takes_its_high_byte) {
    PngSpec spec;
    spec.depth = 16;
    // Alpha 0x00FF is transparent, 0xFF00 opaque: only the high byte counts.
    Decoded d = Decode(Png_Write(3, 1, {0xFFFF, 0x8080, 0x4040, 0x00FF, 0x0100, 0x02FF, 0x0300, 0xFF00,
                                        0x1234, 0x5678, 0x9ABC, 0x80FF},
                                 spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFF010203u, 0x8012569Au}), d.pixels);
    EXPECT_EQ(D3DFMT_A8R8G8B8, d.img.format);
    // Alpha 0xFF00 is below the 16-bit maximum, yet it reduces to 255, so the image counts as
    // opaque and the format has no alpha.
    Decoded opaque = Decode(Png_Write(1, 1, {0x1234, 0x5678, 0x9ABC, 0xFF00}, spec));
    ASSERT_EQ(KORX_IMAGE_OK, opaque.result);
    EXPECT_EQ((std::vector<uint32_t>{0xFF12569Au}), opaque.pixels);
    EXPECT_EQ(D3DFMT_X8R8G8B8, opaque.img.format);
}

TEST(PngDecode, image_data_split_over_several_chunks) {
    PngSpec spec;
    spec.colourType = 2;
    // With 7 bytes per chunk the compressed stream breaks at arbitrary places, so the decoder has
    // to join the chunks before or while inflating.
    spec.idatSize = 7;
    std::vector<uint16_t> samples(3 * 20 * 20);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (uint16_t)(i * 7 % 256);
    Decoded d = Decode(Png_Write(20, 20, samples, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    // Pixel 1 is made of samples 3, 4 and 5, that is 21, 28 and 35, or 0xFF151C23.
    EXPECT_EQ(0xFF000000u | (uint32_t)(samples[3] << 16 | samples[4] << 8 | samples[5]), d.pixels[1]);
}

// A 2 x 2 grey image: row 0 holds the upper-left and upper bytes as they are, row 1 is
// Paeth-filtered with its left byte exact and its right byte stored as 0, so that byte
// decodes to the predictor alone. Where two of the three distances tie, the rule
// prefers left over up over upper-left.
struct PaethCase {
    const char* name;
    uint8_t upperLeft, up, left, want;
};

class PngPaeth : public ::testing::TestWithParam<PaethCase> {};

TEST_P(PngPaeth, ties_keep_the_predictor_order) {
    const PaethCase& c = GetParam();
    // In the first column the left and upper-left neighbours count as 0, so the predictor there is
    // the byte above. Storing left minus upperLeft therefore decodes to left, modulo 256: 4 - 10
    // is stored as 250, and 250 + 10 wraps to 4.
    std::string scan = {0, (char)c.upperLeft, (char)c.up, 4, (char)(uint8_t)(c.left - c.upperLeft), 0};
    PngSpec spec;
    spec.colourType = 0;
    Decoded d = Decode(Png_FromScanlines(2, 2, scan, spec));
    ASSERT_EQ(KORX_IMAGE_OK, d.result);
    auto grey = [](uint32_t v) { return 0xFF000000u | v * 0x010101u; };
    EXPECT_EQ((std::vector<uint32_t>{grey(c.upperLeft), grey(c.up), grey(c.left), grey(c.want)}), d.pixels);
}

// The distances are measured from left + up - upper-left. In the first case that is 4 + 13 - 10 =
// 7, which is 3 from left, 6 from up and 3 from upper-left, so left wins the tie.
INSTANTIATE_TEST_SUITE_P(Predictor, PngPaeth,
                         ::testing::Values(PaethCase{"left_ties_upper_left", 10, 13, 4, 4},  // distances 3, 6, 3
                                           PaethCase{"up_ties_upper_left", 10, 4, 13, 4},    // distances 6, 3, 3
                                           PaethCase{"upper_left_nearest", 15, 20, 10, 15}),  // distances 5, 5, 0
                         [](const ::testing::TestParamInfo<PaethCase>& i) { return std::string(i.param.name); });

PngSpec Rgb() {
    PngSpec s;
    s.colourType = 2;
    return s;
}
// Scanlines with filter 0 and rows of one value each.
std::string Scan(int h, int rowBytes) {
    std::string s;
    for (int y = 0; y < h; ++y)
        s += std::string(1, '\0') + std::string((size_t)rowBytes, (char)(y * 10));
    return s;
}
// Each row is 12 bytes, four RGB pixels, and with its filter byte 13, so the whole image is 39
// bytes before compression.
std::string GoodPng() { return Png_FromScanlines(4, 3, Scan(3, 12), Rgb()); }
// A PNG whose IHDR says what the test wants; data for a 4 x 3 RGB image.
std::string PngWith(int type, int depth, bool interlaced = false) {
    PngSpec s;
    s.colourType = type;
    s.depth = depth;
    s.interlaced = interlaced;
    return Png_FromScanlines(4, 3, Scan(3, 12), s);
}

// Rebuilds the file chunk by chunk, giving new data to each chunk of the named type. Going through
// Png_Chunk keeps the length field in step with the new data, so only the content is at fault.
std::string ReplaceChunkData(const std::string& png, const std::string& type, const std::string& data) {
    std::string out = Png_Signature();
    size_t at = 8;
    // A chunk has 12 bytes around its data: length, type and checksum of 4 each. The walk ends
    // when not even an empty chunk would fit.
    while (at + 12 <= png.size()) {
        // The casts keep bytes of 0x80 and above from turning negative before they are combined.
        uint32_t len = (uint8_t)png[at] << 24 | (uint8_t)png[at + 1] << 16 | (uint8_t)png[at + 2] << 8 |
                       (uint8_t)png[at + 3];
        std::string t = png.substr(at + 4, 4);
        out += Png_Chunk(t, t == type ? data : png.substr(at + 8, len));
        at += 12 + len;
    }
    return out;
}

// Several cases cut pieces out of a good file by offset. The signature takes 8 bytes and the IHDR
// chunk the next 25, with its 13 data bytes starting at 16. Where a case searches for "IDAT", the
// compressed data begins 4 bytes after the match and the chunk's length field 4 bytes before it.
const BadFile kBadPng[] = {
    {"interlaced", [] { return PngWith(2, 8, true); }},
    {"colour_type_1", [] { return PngWith(1, 8); }},
    {"colour_type_7", [] { return PngWith(7, 8); }},
    {"grey_depth_3", [] { return PngWith(0, 3); }},
    {"rgb_depth_4", [] { return PngWith(2, 4); }},
    {"rgba_depth_2", [] { return PngWith(6, 2); }},
    {"one_byte_short", [] { return Png_FromScanlines(4, 3, Scan(3, 12).substr(1), Rgb()); }},
    {"one_byte_long", [] { return Png_FromScanlines(4, 3, Scan(3, 12) + "x", Rgb()); }},
    {"filter_5",
     [] {
         std::string s = Scan(3, 12);
         // A row takes 13 bytes, so index 13 is the filter byte of the second row. PNG defines
         // filters 0 to 4 only.
         s[13] = 5;
         return Png_FromScanlines(4, 3, s, Rgb());
     }},
    {"width_0", [] { return Png_FromScanlines(0, 3, Scan(3, 0), Rgb()); }},
    {"width_16385", [] { return Png_FromScanlines(16385, 1, Scan(1, 16385 * 3), Rgb()); }},
    {"huge_image_from_a_small_stream",
     [] { return Png_FromScanlines(16384, 16384, Scan(3, 12), Rgb()); }},
    {"bad_signature",
     [] {
         std::string s = GoodPng();
         s[1] = 'Q';
         return s;
     }},
    {"thirty_two_bytes", [] { return GoodPng().substr(0, 32); }},
    {"no_image_data",
     [] { return Png_Signature() + GoodPng().substr(8, 25) + Png_Chunk("IEND", "") + std::string(8, '\0'); }},
    {"image_data_of_five_bytes", [] { return ReplaceChunkData(GoodPng(), "IDAT", "\x78\x9c\x03\x00\x00"); }},
    {"zlib_method_7",
     [] {
         std::string s = GoodPng();
         size_t idat = s.find("IDAT");
         // The low four bits of the first zlib byte name the compression method, and deflate is 8.
         s[idat + 4] = 0x77;
         return s;
     }},
    {"preset_dictionary",
     [] {
         std::string s = GoodPng();
         size_t idat = s.find("IDAT");
         // Bit 0x20 of the second zlib byte announces a preset dictionary, which PNG does not
         // permit.
         s[idat + 5] = (char)((uint8_t)s[idat + 5] | 0x20);
         return s;
     }},
    {"ihdr_of_12_bytes", [] { return ReplaceChunkData(GoodPng(), "IHDR", GoodPng().substr(16, 12)); }},
    {"compression_method_1",
     [] {
         std::string ihdr = GoodPng().substr(16, 13);
         // Byte 10 of IHDR is the compression method and byte 11, changed in the next case, the
         // filter method; PNG defines only 0 for both.
         ihdr[10] = 1;
         return ReplaceChunkData(GoodPng(), "IHDR", ihdr);
     }},
    {"filter_method_1",
     [] {
         std::string ihdr = GoodPng().substr(16, 13);
         ihdr[11] = 1;
         return ReplaceChunkData(GoodPng(), "IHDR", ihdr);
     }},
    {"damaged_deflate_data",
     [] {
         std::string s = GoodPng();
         size_t idat = s.find("IDAT");
         // The first deflate byte follows the two zlib header bytes. Its lowest three bits, all
         // set, announce a last block of type 3, which deflate reserves as an error.
         s[idat + 6] = (char)0xFF;
         return s;
     }},
    {"chunk_length_past_the_end",
     [] {
         std::string s = GoodPng();
         size_t idat = s.find("IDAT");
         s[idat - 4] = 0x7F;  // the walk stops before the image data
         return s;
     }},
};

INSTANTIATE_TEST_SUITE_P(Png, ImageRefused, ::testing::ValuesIn(kBadPng),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// Shows that the undamaged files are accepted, so a refusal above comes from the change a case
// makes and not from the fixture.
TEST(ImageDecode, good_fixtures_behind_the_refusals_decode) {
    EXPECT_EQ(KORX_IMAGE_OK, Decode(GoodPng()).result);
    EXPECT_EQ(KORX_IMAGE_OK, Decode(PngWith(2, 8)).result);
    EXPECT_EQ(KORX_IMAGE_OK, Decode(Bmp24()).result);
    EXPECT_EQ(KORX_IMAGE_OK, Decode(Bmp8()).result);
    EXPECT_EQ(KORX_IMAGE_OK, Decode(Bmp16Fields()).result);
}

TEST(ImageDecode, every_truncation_is_refused_and_damage_never_crashes) {
    std::vector<std::string> files = {GoodPng(), Bmp8(), Bmp16Fields()};
    for (const std::string& f : files) {
        // A PNG cut inside its closing chunk still holds the whole image.
        size_t keep = f[0] == (char)0x89 ? 12 : 0;
        for (size_t n = 0; n + keep < f.size(); ++n)
            ASSERT_EQ(KORX_IMAGE_BAD, Decode(f.substr(0, n)).result) << n;
    }
    // A fixed seed keeps the damage the same on each run, so a failing round can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        std::string f = files[round % files.size()];
        // The limit is drawn again on each pass, but it lies between 1 and 3, so one to three
        // bytes are overwritten.
        for (int k = 0; k < 1 + (int)(rng() % 3); ++k)
            f[rng() % f.size()] = (char)rng();
        KorxImageResult r = Decode(f).result;
        // Either result is acceptable, because the damage may hit pixel data and leave a valid
        // file; what counts is that the decoder returns.
        ASSERT_TRUE(r == KORX_IMAGE_OK || r == KORX_IMAGE_BAD);
    }
}

}  // namespace
