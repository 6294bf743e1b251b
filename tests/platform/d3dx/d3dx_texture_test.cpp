// Textures from files on the recording fake device: format choice and fallbacks,
// colour key, sizes the device takes, mip levels, resampling, failures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/runtime/runtime_fixture.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/png_writer.h"

namespace {

// Loads image files through the D3DX entry points onto a fake device that logs its calls, then
// checks both the log and the bytes of the texture made. A test writes a file with Write, passes
// its path to Load, and reads the outcome through Fake, Texel and Created. Device settings and
// armed faults must be in place before Load, because the loader consults the device while it runs.
// The fixture owns one texture, m_tex, and Load overwrites that pointer, so a test that loads
// twice has to release the first texture itself.
class TextureTest : public ::testing::Test {
protected:
    // With this flag off the loader makes no CheckDeviceFormat calls at all, as the last caps test
    // shows, so the format tests depend on it.
    TextureTest() { m_device.bHasDirect3D = true; }
    ~TextureTest() override {
        // The destructor body runs before the members are destroyed, so the texture is released
        // while m_device still exists. A failed load leaves null here.
        if (m_tex)
            m_tex->Release();
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        m_dir.WriteFile(name, bytes);
        return m_dir.Join(name);
    }
    // The defaults leave each choice to the loader: key 0 means no colour key, D3DFMT_UNKNOWN lets
    // the image decide the format, mips 0 asks for the full chain, and D3DX_DEFAULT takes the
    // image's own size.
    HRESULT Load(const std::string& path, D3DCOLOR key = 0, D3DFORMAT format = D3DFMT_UNKNOWN, UINT mips = 0,
                 D3DPOOL pool = D3DPOOL_MANAGED, UINT w = D3DX_DEFAULT, UINT h = D3DX_DEFAULT) {
        return D3DXCreateTextureFromFileExA(&m_device, path.c_str(), w, h, mips, 0, format, pool, 0x70004, 0x70004,
                                            key, &m_info, m_palette, &m_tex);
    }
    // The downcast holds because m_tex comes from KorFakeDevice. Callers need a successful Load
    // first, which is why tests put an ASSERT around it.
    KorFakeTexture* Fake() { return static_cast<KorFakeTexture*>(m_tex); }
    // Returns the raw stored value in the texture's own format, not a colour converted to ARGB.
    // The level and coordinates are not checked, so they must lie inside the texture.
    uint32_t Texel(UINT level, UINT x, UINT y) {
        const KorFakeTexture::Level& l = Fake()->levels[level];
        UINT size = KorFake_FormatBytes(Fake()->nFormat, nullptr);
        // Starting from zero keeps the upper half clear when a format has two bytes per texel:
        // white in R5G6B5 reads as 0x0000FFFF and compares equal to 0xFFFF.
        uint32_t v = 0;
        // Rows are nPitch bytes apart, which need not equal width times texel size. In a two-byte
        // format, texel (1, 0) is read from bytes 2 and 3.
        memcpy(&v, l.bytes.data() + (size_t)y * l.nPitch + (size_t)x * size, size);
        return v;
    }
    // The numbers in a logged line follow the CreateTexture arguments: width, height, levels,
    // usage, format, pool. "CreateTexture 100 60 7 0 22 1" is thus 100 x 60 with 7 levels, no
    // usage flags, X8R8G8B8 (22), in the managed pool (1).
    std::vector<std::string> Created() {
        std::vector<std::string> out;
        for (const std::string& line : m_device.Log())
            if (line.compare(0, 14, "CreateTexture ") == 0)
                out.push_back(line);
        return out;
    }

    KorTestDir m_dir;
    KorFakeDevice m_device;
    IDirect3DTexture8* m_tex = nullptr;
    D3DXIMAGE_INFO m_info{};
    PALETTEENTRY m_palette[256];
};

// A 2 x 1 image: one black pixel and one coloured.
std::string Bmp24(uint32_t other = 0x123456) { return Bmp_Write(2, 1, {0x000000, other}, BmpSpec()); }
// The stored pixels are palette indices, so pixel 0 is black and pixel 1 is 0x80C0FF.
std::string Bmp8() {
    BmpSpec s;
    s.bits = 8;
    s.palette = {0x000000, 0x80C0FF};
    return Bmp_Write(2, 1, {0, 1}, s);
}
// The six-bit green mask marks the file as 565. White is 0xFFFF there, but 0x7FFF in 555, where
// bit 15 carries no colour.
std::string Bmp16(bool five65) {
    BmpSpec s;
    s.bits = 16;
    s.bitFields = five65;
    s.greenMask = 0x07E0;
    return Bmp_Write(2, 1, {0x0000, five65 ? 0xFFFFu : 0x7FFFu}, s);
}
// Four samples per pixel: red, green, blue, alpha. The first pixel is opaque black in both
// variants, so the alpha of the second alone decides whether the image counts as translucent.
std::string Png(bool translucent) {
    PngSpec s;
    return Png_Write(2, 1, {0, 0, 0, 255, 10, 20, 30, (uint16_t)(translucent ? 128 : 255)}, s);
}

// One row of the format table: what the file holds, what the caller asks for, what the device
// accepts, and the format and texels that must come out.
struct FormatCase {
    const char* name;
    std::function<std::string()> file;
    D3DCOLOR key;
    D3DFORMAT wanted;
    std::set<D3DFORMAT> accepted;  // empty: every format
    D3DFORMAT made;
    uint32_t texel0, texel1;       // the two texels in the made format
};

class TextureFormat : public TextureTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TextureFormat, is_chosen_and_written) {
    const FormatCase& c = GetParam();
    // The set is consulted during the load, so it has to be filled before the call.
    m_device.acceptedFormats = c.accepted;
    ASSERT_EQ(S_OK, Load(Write("t.img", c.file()), c.key, c.wanted));
    EXPECT_EQ(c.made, Fake()->nFormat);
    EXPECT_EQ(c.texel0, Texel(0, 0, 0));
    EXPECT_EQ(c.texel1, Texel(0, 1, 0));
}

// Black pixels of a BMP decode to opaque black, so the key carries full alpha in order to match
// them. It cannot be written as 0, since that value switches keying off.
const D3DCOLOR kBlackKey = 0xFF000000;

// A keyed image needs an alpha channel, so 24-bit and 565 sources move to A8R8G8B8 while 555 can
// stay at 16 bits as A1R5G5B5. If the device takes both A1R5G5B5 and A4R4G4B4, the latter wins
// because it stands earlier in the fallback list. White serves as the second pixel in the cases
// that narrow a 24-bit image, because it is all ones in the result however the bits are reduced:
// 0xFFFF in 4444, 0x7FFF in X1R5G5B5.
INSTANTIATE_TEST_SUITE_P(
    Choice, TextureFormat,
    ::testing::Values(
        FormatCase{"bits24_plain", [] { return Bmp24(); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_X8R8G8B8, 0xFF000000,
                   0xFF123456},
        FormatCase{"bits24_keyed", [] { return Bmp24(); }, kBlackKey, D3DFMT_UNKNOWN, {}, D3DFMT_A8R8G8B8, 0,
                   0xFF123456},
        FormatCase{"bits24_keyed_first_alpha_fallback", [] { return Bmp24(0xFFFFFF); }, kBlackKey, D3DFMT_UNKNOWN,
                   {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4}, D3DFMT_A4R4G4B4, 0, 0xFFFF},
        FormatCase{"bits24_keyed_nothing_accepted_keeps_the_format", [] { return Bmp24(); }, kBlackKey,
                   D3DFMT_UNKNOWN, {D3DFMT_DXT1}, D3DFMT_A8R8G8B8, 0, 0xFF123456},
        FormatCase{"bits8_keyed", [] { return Bmp8(); }, kBlackKey, D3DFMT_UNKNOWN, {}, D3DFMT_A8R8G8B8, 0,
                   0xFF80C0FF},
        FormatCase{"bits8_plain", [] { return Bmp8(); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_X8R8G8B8, 0xFF000000,
                   0xFF80C0FF},
        FormatCase{"bits16_555", [] { return Bmp16(false); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_X1R5G5B5, 0, 0x7FFF},
        FormatCase{"bits16_555_keyed", [] { return Bmp16(false); }, kBlackKey, D3DFMT_UNKNOWN, {}, D3DFMT_A1R5G5B5,
                   0, 0xFFFF},
        FormatCase{"bits16_565", [] { return Bmp16(true); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_R5G6B5, 0, 0xFFFF},
        FormatCase{"bits16_565_keyed", [] { return Bmp16(true); }, kBlackKey, D3DFMT_UNKNOWN, {}, D3DFMT_A8R8G8B8, 0,
                   0xFFFFFFFF},
        FormatCase{"png_translucent", [] { return Png(true); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_A8R8G8B8, 0xFF000000,
                   0x800A141E},
        FormatCase{"png_opaque", [] { return Png(false); }, 0, D3DFMT_UNKNOWN, {}, D3DFMT_X8R8G8B8, 0xFF000000,
                   0xFF0A141E},
        FormatCase{"wanted_565_falls_back_to_555", [] { return Bmp24(0xFFFFFF); }, 0, D3DFMT_R5G6B5,
                   {D3DFMT_X1R5G5B5}, D3DFMT_X1R5G5B5, 0, 0x7FFF},
        FormatCase{"keyed_into_a_format_without_alpha_is_opaque_again", [] { return Bmp24(); }, kBlackKey,
                   D3DFMT_X8R8G8B8, {}, D3DFMT_X8R8G8B8, 0xFF000000, 0xFF123456},
        FormatCase{"other_wanted_formats_use_the_list_of_x8r8g8b8", [] { return Bmp24(); }, 0, D3DFMT_R8G8B8,
                   {D3DFMT_A8R8G8B8}, D3DFMT_A8R8G8B8, 0xFF000000, 0xFF123456}),
    [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

TEST_F(TextureTest, format_checks_go_through_the_fallback_list_in_order) {
    // Accepting only A1R5G5B5 (25) makes the search run past A8R8G8B8 (21) and A4R4G4B4 (26)
    // before it succeeds, so the log shows the order.
    m_device.acceptedFormats = {D3DFMT_A1R5G5B5};
    ASSERT_EQ(S_OK, Load(Write("a.bmp", Bmp24()), kBlackKey));
    std::vector<std::string> checks;
    for (const std::string& line : m_device.Log())
        if (line.compare(0, 17, "CheckDeviceFormat") == 0)
            checks.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"CheckDeviceFormat 21", "CheckDeviceFormat 21", "CheckDeviceFormat 26",
                                        "CheckDeviceFormat 25"}),
              checks);
    EXPECT_EQ(D3DFMT_A1R5G5B5, Fake()->nFormat);
    EXPECT_EQ(0u, Texel(0, 0, 0));          // keyed black: no alpha bit
    // The parts add up to 0x88CA. The top bit is the one-bit alpha, set because this pixel does
    // not match the key.
    EXPECT_EQ(0x8000u | (2 << 10) | (6 << 5) | 10, Texel(0, 1, 0));  // 0x12, 0x34, 0x56 in five bits
}

// One row of the size table: device limits and requested size on one side, the exact CreateTexture
// line they must lead to on the other.
struct SizeCase {
    const char* name;
    DWORD textureCaps;
    // 0 stands for a device that states no limit: the 100 x 60 image then keeps its size.
    UINT maxSide;
    // 0 and D3DX_DEFAULT both ask for the full chain; larger counts than the chain has are cut to
    // it.
    UINT mips;
    UINT w, h;  // asked for (D3DX_DEFAULT: the image's)
    const char* created;
};

class TextureSize : public TextureTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextureSize, follows_the_device) {
    const SizeCase& c = GetParam();
    m_device.caps.TextureCaps = c.textureCaps;
    m_device.caps.MaxTextureWidth = m_device.caps.MaxTextureHeight = c.maxSide;
    // With a single colour throughout, stretching, shrinking and averaging must all give that
    // colour back, so one expected texel serves for each size and level.
    std::vector<uint32_t> pixels(100 * 60, 0x336699);
    ASSERT_EQ(S_OK, Load(Write("s.bmp", Bmp_Write(100, 60, pixels, BmpSpec())), 0, D3DFMT_UNKNOWN, c.mips,
                         D3DPOOL_MANAGED, c.w, c.h));
    EXPECT_EQ((std::vector<std::string>{c.created}), Created());
    for (size_t i = 0; i < Fake()->levels.size(); ++i)
        EXPECT_EQ(0xFF336699u, Texel((UINT)i, 0, 0)) << "level " << i;
}

const UINT kD = D3DX_DEFAULT;

// A full chain halves the longer side down to 1: 100, 50, 25, 12, 6, 3, 1 makes 7 levels, and 128
// makes 8. Under a maximum of 64 only the side that exceeds it is halved, so 100 x 60 becomes 50 x
// 60, and the chain follows the 60: 60, 30, 15, 7, 3, 1, six levels. A conditional device takes
// sizes that are not powers of two only with a single level, hence 100 x 60 for one level and 128
// x 64 for a chain.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TextureSize,
    ::testing::Values(
        SizeCase{"as_is_full_chain", 0, 0, 0, kD, kD, "CreateTexture 100 60 7 0 22 1"},
        SizeCase{"powers_of_two", D3DPTEXTURECAPS_POW2, 0, 0, kD, kD, "CreateTexture 128 64 8 0 22 1"},
        SizeCase{"powers_of_two_and_square", D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY, 0, 0, kD, kD,
                 "CreateTexture 128 128 8 0 22 1"},
        SizeCase{"conditional_with_one_level", D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL, 0, 1, kD,
                 kD, "CreateTexture 100 60 1 0 22 1"},
        SizeCase{"conditional_with_a_chain", D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL, 0, 0, kD, kD,
                 "CreateTexture 128 64 8 0 22 1"},
        SizeCase{"halved_to_the_maximum", 0, 64, 0, kD, kD, "CreateTexture 50 60 6 0 22 1"},
        SizeCase{"asked_size", 0, 0, D3DX_DEFAULT, 32, 16, "CreateTexture 32 16 6 0 22 1"},
        SizeCase{"zero_means_the_image", 0, 0, 3, 0, 0, "CreateTexture 100 60 3 0 22 1"},
        SizeCase{"more_levels_than_the_chain", 0, 0, 20, kD, kD, "CreateTexture 100 60 7 0 22 1"}),
    [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

TEST_F(TextureTest, large_image_is_filtered_down_to_the_device_maximum) {
    // Both sides are halved to the maximum; a one-pixel checkerboard filters to grey
    // (a copy of every other pixel would give black or white).
    m_device.caps.MaxTextureWidth = 2048;
    m_device.caps.MaxTextureHeight = 256;
    const int w = 4096, h = 512;
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[(size_t)y * w + x] = ((x + y) % 2) ? 0xFFFFFF : 0x000000;
    ASSERT_EQ(S_OK, Load(Write("big.bmp", Bmp_Write(w, h, pixels, BmpSpec())), 0, D3DFMT_UNKNOWN, 1));
    EXPECT_EQ((std::vector<std::string>{"CreateTexture 2048 256 1 0 22 1"}), Created());
    // The information describes the file, so it keeps the full width although the texture is half
    // as wide.
    EXPECT_EQ(4096u, m_info.Width);
    // The first and last columns are included because the filter reaches past the image there.
    for (UINT x : {0u, 1u, 1000u, 2047u}) {
        uint32_t t = Texel(0, x, 100);
        EXPECT_EQ(0xFFu, t >> 24);
        // An equal mix of black and white is 127.5; the tolerance leaves room for rounding.
        EXPECT_NEAR(128, (int)(t & 0xFF), 2) << x;
    }
}

TEST_F(TextureTest, one_pixel_gives_one_level_with_that_pixel) {
    ASSERT_EQ(S_OK, Load(Write("one.bmp", Bmp_Write(1, 1, {0xABCDEF}, BmpSpec()))));
    // 1 x 1 is already the end of its chain, so asking for a full chain gives one level.
    EXPECT_EQ((std::vector<std::string>{"CreateTexture 1 1 1 0 22 1"}), Created());
    EXPECT_EQ(0xFFABCDEFu, Texel(0, 0, 0));
}

TEST_F(TextureTest, smaller_levels_weigh_colours_by_alpha) {
    // Opaque red beside transparent black: the halved level keeps pure red at half alpha.
    PngSpec spec;
    // RGBA samples row by row: the left column is opaque red, the right column fully transparent.
    std::vector<uint16_t> px = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    ASSERT_EQ(S_OK, Load(Write("half.png", Png_Write(2, 2, px, spec))));
    ASSERT_EQ(2u, Fake()->levels.size());
    EXPECT_EQ(0xFFFF0000u, Texel(0, 0, 0));
    EXPECT_EQ(0u, Texel(0, 1, 1));
    // Alpha averages to 127.5 and rounds to 0x80. Red is weighted by alpha, so the transparent
    // pixels add nothing and it stays 0xFF; a plain average would darken it to about half.
    EXPECT_EQ(0x80FF0000u, Texel(1, 0, 0));
}

TEST_F(TextureTest, shrinking_a_stripe_pattern_blends_with_mirrored_edges) {
    // Columns alternate black and white. At a quarter of the width the inner texels are
    // grey; at the edges the mirrored columns break the alternation: the left texel
    // takes white with weight 1.75 of 4 (111.6), the right one black likewise.
    std::vector<uint32_t> pixels(16 * 2);
    // A row is 16 pixels, an even number, so each row starts with black again and the stripes run
    // straight down.
    for (int i = 0; i < 32; ++i)
        pixels[i] = (i % 2) ? 0xFFFFFF : 0x000000;
    ASSERT_EQ(S_OK, Load(Write("stripes.bmp", Bmp_Write(16, 2, pixels, BmpSpec())), 0, D3DFMT_UNKNOWN, 0,
                         D3DPOOL_MANAGED, 4, 2));
    // The left texel is 255 * 1.75 / 4 = 111.6. The right one has black at that weight, leaving
    // white 2.25 of 4, which is 143.4.
    const int expected[4] = {112, 128, 128, 143};
    for (UINT x = 0; x < 4; ++x) {
        uint32_t t = Texel(0, x, 0);
        EXPECT_EQ(0xFFu, t >> 24);
        EXPECT_NEAR(expected[x], (int)(t & 0xFF), 1) << x;
    }
}

TEST_F(TextureTest, default_pool_fills_a_system_copy_and_updates) {
    ASSERT_EQ(S_OK, Load(Write("d.bmp", Bmp24()), 0, D3DFMT_UNKNOWN, 1, D3DPOOL_DEFAULT));
    // The final texture is made in the default pool (0) and a second one in system memory (2); the
    // texels reach the first through UpdateTexture.
    EXPECT_EQ((std::vector<std::string>{"CreateTexture 2 1 1 0 22 0", "CreateTexture 2 1 1 0 22 2"}), Created());
    EXPECT_EQ(1, m_device.Count("UpdateTexture"));
    // Only the texture handed to the caller may remain, so the system copy has to be released
    // after the update.
    EXPECT_EQ(1, m_device.LiveResources());
    EXPECT_EQ(D3DPOOL_DEFAULT, Fake()->nPool);
    EXPECT_EQ(0xFF123456u, Texel(0, 1, 0));
}

TEST_F(TextureTest, source_information_and_palette) {
    ASSERT_EQ(S_OK, Load(Write("p.bmp", Bmp8())));
    EXPECT_EQ(2u, m_info.Width);
    EXPECT_EQ(1u, m_info.Height);
    EXPECT_EQ(1u, m_info.Depth);
    // This counts the levels in the file, not those of the texture, which gets a full chain here.
    EXPECT_EQ(1u, m_info.MipLevels);
    EXPECT_EQ(D3DFMT_P8, m_info.Format);
    EXPECT_EQ(D3DRTYPE_TEXTURE, m_info.ResourceType);
    EXPECT_EQ(D3DXIFF_BMP, m_info.ImageFileFormat);
    uint32_t entry;
    // Each palette entry is compared as one 32-bit value, with 0xFF on top of the stored colour.
    memcpy(&entry, &m_palette[1], 4);
    EXPECT_EQ(0xFF80C0FFu, entry);
    memcpy(&entry, &m_palette[2], 4);
    // The file's palette has two colours; entries after them are filled with opaque white.
    EXPECT_EQ(0xFFFFFFFFu, entry);
    // The next Load would overwrite the pointer and leak this texture. Clearing it keeps the
    // destructor from releasing it a second time if the test stops early.
    m_tex->Release();
    m_tex = nullptr;

    ASSERT_EQ(S_OK, Load(Write("p.png", Png(true))));
    EXPECT_EQ(D3DFMT_A8R8G8B8, m_info.Format);
    EXPECT_EQ(D3DXIFF_PNG, m_info.ImageFileFormat);
    // A PNG without a palette gives white from entry 0 on, so no colours of the earlier BMP stay
    // in the array.
    memcpy(&entry, &m_palette[0], 4);
    EXPECT_EQ(0xFFFFFFFFu, entry);
}

TEST_F(TextureTest, short_form_loads_a_managed_full_chain) {
    std::vector<uint32_t> pixels(8 * 4, 0x102030);
    std::string path = Write("s.bmp", Bmp_Write(8, 4, pixels, BmpSpec()));
    ASSERT_EQ(S_OK, D3DXCreateTextureFromFileA(&m_device, path.c_str(), &m_tex));
    EXPECT_EQ((std::vector<std::string>{"CreateTexture 8 4 4 0 22 1"}), Created());
    // 8 x 4 halves to 4 x 2, 2 x 1 and 1 x 1, so level 3 is the last and holds a single texel.
    EXPECT_EQ(0xFF102030u, Texel(3, 0, 0));
}

// --- failures ---

struct FailCase {
    const char* name;
    // Takes the fixture because a case may have to write a file, arm a device fault, or both,
    // before the load.
    std::function<std::string(TextureTest&)> setup;  // returns the path to load
    HRESULT expected;
};

// Write, m_dir and m_device are protected in TextureTest and the table's lambdas stand outside the
// class, so these public methods pass the calls on.
class TextureFails : public TextureTest, public ::testing::WithParamInterface<FailCase> {
public:
    std::string Put(const std::string& name, const std::string& bytes) { return Write(name, bytes); }
    std::string Path(const std::string& name) { return m_dir.Join(name); }
    KorFakeDevice& Device() { return m_device; }
};

TEST_P(TextureFails, with_its_code_and_nothing_left) {
    std::string path = GetParam().setup(*this);
    // Starting from a non-null pointer shows that the loader itself clears the result when it
    // fails.
    IDirect3DTexture8* out = reinterpret_cast<IDirect3DTexture8*>(&m_info);  // must come back null
    EXPECT_EQ(GetParam().expected, D3DXCreateTextureFromFileExA(&m_device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT,
                                                                0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0, 0, 0,
                                                                nullptr, nullptr, &out));
    EXPECT_EQ(nullptr, out);
    // When LockRect fails the texture already exists, so this check also covers its release on the
    // way out.
    EXPECT_EQ(0, m_device.LiveResources());
}

// The cast is valid only because the setup functions are called from TextureFails tests, which
// pass themselves.
TextureFails& Fails(TextureTest& t) { return static_cast<TextureFails&>(t); }

// Anything that goes wrong with the file gives D3DXERR_INVALIDDATA. A refusal by the device comes
// back as D3DERR_INVALIDCALL, even though the file itself is good.
const FailCase kTextureFails[] = {
    {"missing_file", [](TextureTest& t) { return Fails(t).Path("none.bmp"); }, D3DXERR_INVALIDDATA},
    {"empty_file", [](TextureTest& t) { return Fails(t).Put("e.bmp", ""); }, D3DXERR_INVALIDDATA},
    {"damaged_file", [](TextureTest& t) { return Fails(t).Put("d.bmp", "BMnotanimage"); }, D3DXERR_INVALIDDATA},
    // A model may name its folder's parent as a texture: nothing is read, nothing asked for.
    {"a_folder", [](TextureTest& t) { return Fails(t).Path(".."); }, D3DXERR_INVALIDDATA},
    {"texture_not_made",
     [](TextureTest& t) {
         Fails(t).Device().Fail("CreateTexture");
         return Fails(t).Put("a.bmp", Bmp24());
     },
     D3DERR_INVALIDCALL},
    {"level_not_locked",
     [](TextureTest& t) {
         Fails(t).Device().Fail("LockRect");
         return Fails(t).Put("a.bmp", Bmp24());
     },
     D3DERR_INVALIDCALL},
};

INSTANTIATE_TEST_SUITE_P(Faults, TextureFails, ::testing::ValuesIn(kTextureFails),
                         [](const ::testing::TestParamInfo<FailCase>& i) { return std::string(i.param.name); });

TEST_F(TextureTest, formats_it_cannot_write_and_bad_arguments) {
    std::string path = Write("a.bmp", Bmp24());
    // P8 is accepted as a source format, as Bmp8 shows, but not as the format of the texture to be
    // made.
    EXPECT_EQ(D3DERR_INVALIDCALL, Load(path, 0, D3DFMT_P8));
    EXPECT_EQ(nullptr, m_tex);
    EXPECT_EQ(0, m_device.LiveResources());
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateTextureFromFileA(nullptr, path.c_str(), &m_tex));
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateTextureFromFileA(&m_device, nullptr, &m_tex));
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateTextureFromFileA(&m_device, path.c_str(), nullptr));
    // UpdateTexture comes last in a default-pool load, when both the target and the system copy
    // exist, so its failure has to release two textures.
    m_device.Fail("UpdateTexture");
    EXPECT_EQ(D3DERR_INVALIDCALL, Load(path, 0, D3DFMT_UNKNOWN, 1, D3DPOOL_DEFAULT));
    EXPECT_EQ(0, m_device.LiveResources());
}

TEST_F(TextureTest, caps_that_cannot_be_read_allow_2048) {
    // Without caps the loader assumes a limit of 2048 per side: 4096 is halved once to 2048 and
    // the height of 2 stays.
    m_device.Fail("GetDeviceCaps");
    m_device.bHasDirect3D = false;  // and no format checks at all
    std::vector<uint32_t> pixels(4096 * 2, 0x010203);
    ASSERT_EQ(S_OK, Load(Write("w.bmp", Bmp_Write(4096, 2, pixels, BmpSpec())), 0, D3DFMT_UNKNOWN, 1));
    EXPECT_EQ((std::vector<std::string>{"CreateTexture 2048 2 1 0 22 1"}), Created());
    EXPECT_EQ(0, m_device.Count("CheckDeviceFormat"));
}

// --- PNG in place of BMP while mods are enabled ---

struct SubstituteCase {
    const char* name;
    bool modEnabled;
    bool gamePng;     // the game folder holds tex.png
    bool modPng;      // the mod holds tex.png
    const char* asked;
    uint32_t texel;   // red: the BMP was read; green: the game's PNG; blue: the mod's PNG
};

// Builds on RuntimeTest instead of TextureTest because the lookup needs a game folder and a user
// folder with mods.
class TextureSubstitute : public RuntimeTest, public ::testing::WithParamInterface<SubstituteCase> {};

std::string OnePng(uint16_t r, uint16_t g, uint16_t b) { return Png_Write(1, 1, {r, g, b, 255}, PngSpec()); }

TEST_P(TextureSubstitute, reads_the_png_only_while_mods_are_enabled) {
    const SubstituteCase& c = GetParam();
    // BMP bytes are written whatever the asked name is, and "tex.bmpx" still loads, so the content
    // decides how a file is decoded.
    ASSERT_TRUE(dir.WriteFile("game/textures/" + std::string(c.asked), Bmp_Write(1, 1, {0xFF0000}, BmpSpec())));
    if (c.gamePng) {
        ASSERT_TRUE(dir.WriteFile("game/textures/tex.png", OnePng(0, 255, 0)));
    }
    if (c.modPng) {
        ASSERT_TRUE(dir.WriteFile("user/mods/paint/textures/tex.png", OnePng(0, 0, 255)));
    }
    // The text file gives the mod a folder even in cases where it brings no PNG.
    if (c.modEnabled) {
        ASSERT_TRUE(dir.WriteFile("user/mods/paint/readme.txt", "a mod"));
    }
    // Runs after the folders are filled and before the load, so the mod is known by the time the
    // texture is looked up.
    ASSERT_EQ(c.modEnabled ? 1 : 0, KorMods_Init());
    KorFakeDevice device;
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(S_OK, D3DXCreateTextureFromFileA(&device, Game("textures/" + std::string(c.asked)).c_str(), &tex));
    uint32_t texel;
    memcpy(&texel, static_cast<KorFakeTexture*>(tex)->levels[0].bytes.data(), 4);
    EXPECT_EQ(c.texel, texel);
    // This fixture does not hold the texture, so the test releases it itself.
    tex->Release();
}

// Each source has its own colour, so the single texel tells which file was read. The PNG is tried
// for .bmp in either case, but only when that is the whole extension.
INSTANTIATE_TEST_SUITE_P(
    Mods, TextureSubstitute,
    ::testing::Values(SubstituteCase{"png_only_in_the_mod", true, false, true, "tex.bmp", 0xFF0000FF},
                      SubstituteCase{"png_in_the_game_folder", true, true, false, "tex.bmp", 0xFF00FF00},
                      SubstituteCase{"upper_case_extension", true, true, false, "tex.BMP", 0xFF00FF00},
                      SubstituteCase{"no_png_anywhere", true, false, false, "tex.bmp", 0xFFFF0000},
                      SubstituteCase{"no_mod_never_looks", false, true, false, "tex.bmp", 0xFFFF0000},
                      SubstituteCase{"other_extensions_untouched", true, true, false, "tex.bmpx", 0xFFFF0000}),
    [](const ::testing::TestParamInfo<SubstituteCase>& i) { return std::string(i.param.name); });

}  // namespace
