// Backdrop pictures: the list's lines and their defaults, the pick by key, the ring's
// heights, opacities and picture rows, the far-plane fit, the map mask, the tint and
// the smaller levels, and the draw with its states put back.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/kor_settings.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "seafloor/backdrop/kor_backdrop_local.h"
#include "seafloor/seafloor_world.h"

namespace {

// The list, ring, mask and texel functions are called first on plain arrays, then the drawing runs
// on the fake device of SeafloorTest. Parse serves both halves: it gives the parser a buffer with
// eight spare entries beyond the limit and shrinks it to the count that comes back. The device
// tests bring the module into a state either through KorBackdrop_NewGame or by writing it directly
// with Loaded. They then judge a draw by the device's log, the restored states and the module's
// state.
std::vector<BackdropEntry> Parse(const std::string& text) {
    std::vector<BackdropEntry> out(KOR_BACKDROP_MAX_ENTRIES + 8);
    out.resize((size_t)KorBackdrop_ParseList(text.c_str(), out.data(), KOR_BACKDROP_MAX_ENTRIES));
    return out;
}

// Aspect 3 gives 2 repeats and aspect 2, being below 2.2, gives 4. Tint and fade have no fixed
// default: -1 marks them as not given. The slash in the picture's path is turned into a backslash.
TEST(BackdropList, ALineOfKeyPictureAndAspectTakesTheDefaults) {
    auto e = Parse("sea1 far/hills.bmp 3\nsea2 near.bmp 2\n");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_STREQ(e[0].szKey, "sea1");
    EXPECT_STREQ(e[0].szPicture, "far\\hills.bmp");
    EXPECT_FLOAT_EQ(e[0].fAspect, 3.0f);
    EXPECT_EQ(e[0].nRepeats, 2);
    EXPECT_FLOAT_EQ(e[0].fHaze, 0.7f);
    EXPECT_FLOAT_EQ(e[0].fTint, -1.0f);
    EXPECT_FLOAT_EQ(e[0].fFade, -1.0f);
    EXPECT_EQ(e[1].nRepeats, 4) << "aspect below 2.2";
}

// One line of the list and what is read from it. With a count of 0 there is no entry, so the
// remaining values are not looked at.
struct LineCase {
    const char* name;
    const char* line;
    int count;          // entries read
    int repeats;
    float haze, tint, fade;
};

class BackdropLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BackdropLine, ReadsAsItShould) {
    const LineCase& k = GetParam();
    auto e = Parse(k.line);
    ASSERT_EQ((int)e.size(), k.count);
    if (!k.count) return;
    EXPECT_EQ(e[0].nRepeats, k.repeats);
    EXPECT_FLOAT_EQ(e[0].fHaze, k.haze);
    EXPECT_FLOAT_EQ(e[0].fTint, k.tint);
    EXPECT_FLOAT_EQ(e[0].fFade, k.fade);
}

// A bad aspect drops the whole line, and its ends 0.1 and 100 are already outside. The optional
// fields never drop it: repeats are capped at 8, haze is held between 0 and 1, tint goes up to 1
// and fade up to 0.75. A negative haze becomes 0, but a negative tint or fade becomes -1, the mark
// for not given.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackdropLine,
    ::testing::Values(
        LineCase{"all_seven_fields", "k p.bmp 4 2 0.6 0.5 0.4", 1, 2, 0.6f, 0.5f, 0.4f},
        LineCase{"aspect_at_the_low_end_skipped", "k p.bmp 0.1", 0, 0, 0, 0, 0},
        LineCase{"aspect_at_the_high_end_skipped", "k p.bmp 100", 0, 0, 0, 0, 0},
        LineCase{"aspect_not_a_number_skipped", "k p.bmp nan", 0, 0, 0, 0, 0},
        LineCase{"two_items_skipped", "k p.bmp", 0, 0, 0, 0, 0},
        LineCase{"repeats_zero_default", "k p.bmp 4 0", 1, 2, 0.7f, -1.0f, -1.0f},
        LineCase{"repeats_twelve_capped", "k p.bmp 4 12", 1, 8, 0.7f, -1.0f, -1.0f},
        LineCase{"repeats_huge_capped", "k p.bmp 4 99999999999999", 1, 8, 0.7f, -1.0f, -1.0f},
        LineCase{"values_past_their_ranges_clamped", "k p.bmp 4 3 1.5 7 0.9", 1, 3, 1.0f, 1.0f, 0.75f},
        LineCase{"negative_values", "k p.bmp 4 3 -2 -0.5 -3", 1, 3, 0.0f, -1.0f, -1.0f},
        LineCase{"not_numbers_count_as_absent", "k p.bmp 4 3 nan nan nan", 1, 3, 0.7f, -1.0f, -1.0f},
        LineCase{"comment_cuts_the_line", "k p.bmp 4 3 # 0.1 0.2 0.3", 1, 3, 0.7f, -1.0f, -1.0f},
        LineCase{"comment_line", "# k p.bmp 4", 0, 0, 0, 0, 0},
        LineCase{"windows_line_end", "k p.bmp 4 3 0.5\r\n", 1, 3, 0.5f, -1.0f, -1.0f}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST(BackdropList, OnlyTheFirst511CharactersOfALineCount) {
    // "k p.bmp 4" is 9 characters, so with 500 blanks the 3 stands at offset 509 and the blank
    // after it at 510, the last one kept. The haze starts at offset 511 and is lost, so its
    // default applies.
    std::string pad(500, ' ');
    auto e = Parse("k p.bmp 4" + pad + "3 0.5\n");  // the repeats start at character 509
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].nRepeats, 3);
    EXPECT_FLOAT_EQ(e[0].fHaze, 0.7f) << "the haze lies past character 511";
}

TEST(BackdropList, The257thEntryIsNeverRead) {
    // 300 good lines are offered for 256 places. The last one kept is k255, so the list is cut at
    // its end and the earlier entries stay in order.
    std::string text;
    for (int i = 0; i < 300; ++i) text += "k" + std::to_string(i) + " p.bmp 4\n";
    auto e = Parse(text);
    ASSERT_EQ(e.size(), 256u);
    EXPECT_STREQ(e[255].szKey, "k255");
    EXPECT_EQ(KorBackdrop_ParseList(nullptr, e.data(), 4), 0);
}

TEST(BackdropList, LongKeysAndNamesAreCutToTheirFields) {
    std::string key(60, 'k'), name(200, 'n');
    // What does not fit a field is not thrown away but read as the next field. Every later item
    // moves on by one, letters end up where the aspect should be, and the line is skipped as not
    // being a number.
    auto e = Parse(key + " " + name + " 4\n");
    ASSERT_EQ(e.size(), 0u) << "the rest of the cut key is read as the picture, the name as the aspect";
    auto f = Parse("k " + name + " 4\n");
    ASSERT_EQ(f.size(), 0u);
}

// Three entries match "sea" in any case, and "seas" does not, since the whole key counts. The
// number chooses among the matches by its remainder: 4 % 3 = 1 gives the second one, c.bmp.
TEST(BackdropPick, MatchesWholeKeysIgnoringCaseInFileOrder) {
    auto e = Parse("Sea a.bmp 4\nother b.bmp 4\nSEA c.bmp 4\nseas d.bmp 4\nsea e.bmp 4\n");
    const char* want[3] = {"a.bmp", "c.bmp", "e.bmp"};
    for (uint32_t r = 0; r < 7; ++r) {
        const BackdropEntry* p = KorBackdrop_Pick(e.data(), (int)e.size(), "sea", r);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->szPicture, want[r % 3]) << r;
    }
    EXPECT_EQ(KorBackdrop_Pick(e.data(), (int)e.size(), "se", 0), nullptr);
    EXPECT_EQ(KorBackdrop_Pick(e.data(), (int)e.size(), "", 0), nullptr);
    EXPECT_EQ(KorBackdrop_Pick(e.data(), (int)e.size(), nullptr, 0), nullptr);
    EXPECT_EQ(KorBackdrop_Pick(e.data(), (int)e.size(), "none", 0), nullptr);
}

TEST(BackdropRing, FogEndHundredAspectFourTwoRepeatsUnderASeaOfFifty) {
    std::vector<BackdropVertex> v(KOR_BACKDROP_MAX_VERTICES);
    // The ring has radius 100 around 10, 20. The circumference of 628.3 divided by aspect 4 times
    // 2 repeats makes a picture 78.5 high, so a top at 50 shows 50 / 78.5 of it and v runs from 1
    // at the foot up to 0.3634.
    int n = KorBackdrop_BuildRing(v.data(), 10.0f, 20.0f, 100.0f, 50.0f, 4.0f, 2, 0.6f, -1.0f);
    ASSERT_EQ(n, KOR_BACKDROP_MAX_VERTICES) << "seven bands of 64 segments";
    float top = 0.0f, vmin = 2.0f, vmax = -1.0f;
    for (int i = 0; i < n; ++i) {
        top = fmaxf(top, v[i].y);
        vmin = fminf(vmin, v[i].v);
        vmax = fmaxf(vmax, v[i].v);
        ASSERT_NEAR(std::hypot(v[i].x - 10.0f, v[i].z - 20.0f), 100.0f, 1e-3) << i;
    }
    EXPECT_FLOAT_EQ(top, 50.0f);
    EXPECT_FLOAT_EQ(vmax, 1.0f);
    EXPECT_NEAR(vmin, 1.0f - 50.0f / (float)(2.0 * 3.141592653589793 * 100.0 / 8.0), 1e-5);
    EXPECT_NEAR(vmin, 0.3634f, 1e-3);
    // The first segment's first band: the foot at alpha 0, then half of 102.
    EXPECT_EQ(v[0].dwColour, 0x00FFFFFFu);
    // The foot band reaches 0.3 of the height, 15 here, and is split in two, so the first step
    // ends at 7.5. Haze 0.6 leaves an opacity of 0.4 * 255 = 102, and half of that is 51.
    EXPECT_FLOAT_EQ(v[1].y, 7.5f);
    EXPECT_EQ(v[1].dwColour >> 24, 51u);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    // Each of the 64 segments advances u by repeats / 64, so the picture comes round exactly 2
    // times and the seam does not show.
    EXPECT_FLOAT_EQ(v[2].u, 2.0f / 64.0f + 0.5f);
    // The top row fades to 0, the last point closes the circle on the first.
    EXPECT_EQ(v[n - 2].dwColour >> 24, 0u);
    EXPECT_FLOAT_EQ(v[n - 1].x, v[0].x);
    EXPECT_FLOAT_EQ(v[n - 1].z, v[0].z);
}

TEST(BackdropRing, OpacityFollowsTheHazeClampedToItsRange) {
    std::vector<BackdropVertex> v(KOR_BACKDROP_MAX_VERTICES);
    // Opacity is 255 times one minus the haze, with the haze first held between 0 and 1. Haze 0.5
    // gives 127.5, which rounds to 128.
    struct { float haze; uint32_t full; } cases[] = {{-0.5f, 255}, {0.0f, 255}, {0.5f, 128}, {2.0f, 0}};
    for (auto& k : cases) {
        int n = KorBackdrop_BuildRing(v.data(), 0, 0, 100.0f, 50.0f, 4.0f, 2, k.haze, 0.5f);
        ASSERT_GT(n, 0);
        // Each band of a segment takes six vertices, so vertex 7 is the upper corner of the second
        // band, where the foot has ended and the full opacity is reached.
        EXPECT_EQ(v[7].dwColour >> 24, k.full) << k.haze;  // the third level
    }
}

TEST(BackdropRing, NothingForSizesThatAreNotPositive) {
    std::vector<BackdropVertex> v(KOR_BACKDROP_MAX_VERTICES);
    EXPECT_EQ(KorBackdrop_BuildRing(v.data(), 0, 0, 100, 50, 0, 2, 0.5f, 0.5f), 0);
    EXPECT_EQ(KorBackdrop_BuildRing(v.data(), 0, 0, 100, 50, 4, 0, 0.5f, 0.5f), 0);
    EXPECT_EQ(KorBackdrop_BuildRing(v.data(), 0, 0, 0, 50, 4, 2, 0.5f, 0.5f), 0);
    // NaN compares false with everything, so a plain check for values at or below zero would let
    // it through; it has to be refused like the other bad sizes.
    EXPECT_EQ(KorBackdrop_BuildRing(v.data(), 0, 0, NAN, 50, 4, 2, 0.5f, 0.5f), 0);
    EXPECT_EQ(KorBackdrop_BuildRing(v.data(), 0, 0, 100, -1, 4, 2, 0.5f, 0.5f), 0);
    EXPECT_EQ(KorBackdrop_BuildRing(nullptr, 0, 0, 100, 50, 4, 2, 0.5f, 0.5f), 0);
}

TEST(BackdropRing, ALowRingKeepsOnlyItsBandsOfHeight) {
    std::vector<BackdropVertex> v(KOR_BACKDROP_MAX_VERTICES);
    // Top 4: the fade becomes half the ring (2), the foot 0.3 * 4 = 1.2.
    int n = KorBackdrop_BuildRing(v.data(), 0, 0, 100, 4.0f, 4.0f, 2, 0.0f, 0.1f);
    // The count is still that of seven bands: in a low ring the foot and the fade shrink with the
    // height, so no band is lost or turned upside down.
    EXPECT_EQ(n, 64 * 7 * 6);
    EXPECT_FLOAT_EQ(v[1].y, 0.6f);
    EXPECT_FLOAT_EQ(v[7].y, 1.2f);
}

// With this depth row a point's depth is its z, so the farthest one is at 200. The ring is scaled
// about the eye until that point lies at 98 percent of the far plane: the factor is 98 / 200 =
// 0.49, and y goes from 0 to 10 - 10 * 0.49 = 5.1. Scaling about the eye keeps the picture in the
// same place on the screen.
TEST(BackdropFit, PullsTheRingInsideTheFarPlane) {
    BackdropVertex v[2] = {{0, 0, 200, 0, 0, 0}, {0, 10, 50, 0, 0, 0}};
    const float eye[3] = {0, 10, 0}, depth[4] = {0, 0, 1, 0};
    float s = KorBackdrop_FitFar(v, 2, eye, depth, 100.0f);
    EXPECT_FLOAT_EQ(s, 98.0f / 200.0f);
    EXPECT_FLOAT_EQ(v[0].z, 98.0f);
    EXPECT_FLOAT_EQ(v[0].y, 10.0f - 10.0f * s);
    EXPECT_FLOAT_EQ(KorBackdrop_FitFar(v, 2, eye, depth, 100.0f), 1.0f) << "already inside";
    EXPECT_FLOAT_EQ(KorBackdrop_FitFar(v, 2, eye, depth, 0.0f), 1.0f) << "no far plane";
}

TEST(BackdropMask, ClearOverTheMapSmoothBackToFullAtTheMargin) {
    BackdropVertex v[4] = {{5, 0, 5, 0xC8FFFFFFu, 0, 0},
                           {-5, 0, 5, 0xC8FFFFFFu, 0, 0},
                           {-10, 0, 5, 0xC8FFFFFFu, 0, 0},
                           {15, 0, -20, 0xC8FFFFFFu, 0, 0}};
    // The map covers 0 to 10 in x and z, with a margin of 10 around it. The second vertex lies 5
    // outside, which is half the margin, and smoothstep(0.5) is 0.5, so alpha 200 becomes 100. The
    // colour bits are left alone.
    KorBackdrop_MaskMap(v, 4, 0, 0, 10, 10, 10.0f);
    EXPECT_EQ(v[0].dwColour, 0x00FFFFFFu) << "inside";
    EXPECT_EQ(v[1].dwColour >> 24, 100u) << "halfway: smoothstep 0.5";
    EXPECT_EQ(v[2].dwColour >> 24, 200u) << "at the margin";
    EXPECT_EQ(v[3].dwColour >> 24, 200u) << "beyond it";
}

// A texel is first reduced to its grey, so pure red becomes about 76 and, times 1.6, 122 or 0x7A.
// The strength blends between old and new: with blue fog at 0.5, grey 100 goes halfway to 0 in red
// and green, giving 50, and halfway to 160 in blue, giving 130. Alpha is kept, and strength 0
// changes nothing.
TEST(BackdropTexels, TintTowardTheFogColour) {
    uint32_t t[2] = {0x80646464u, 0x12FF0000u};
    KorBackdrop_TintTexels(t, 2, 0xFF000000u, 1.0f);  // black fog: 1.6 on every channel
    EXPECT_EQ(t[0], 0x80A0A0A0u);
    EXPECT_EQ(t[1], 0x127A7A7Au);
    uint32_t u[1] = {0xFF646464u};
    KorBackdrop_TintTexels(u, 1, 0xFF0000FFu, 0.5f);  // blue fog: only blue gets the factor
    EXPECT_EQ(u[0], 0xFF323282u);
    uint32_t w[1] = {0xFF102030u};
    KorBackdrop_TintTexels(w, 1, 0xFF0000FFu, 0.0f);
    EXPECT_EQ(w[0], 0xFF102030u);
}

TEST(BackdropTexels, HalvedRowsRoundTheMeanAndRepeatTheLastColumn) {
    const uint32_t a[3] = {0x00000000u, 0x04040404u, 0xFFFFFFFFu};
    const uint32_t b[3] = {0x01010101u, 0x02020202u, 0x00000000u};
    uint32_t d[2] = {0, 0};
    // Each of the four bytes, alpha included, is averaged on its own. A carry between channels
    // would show, since the second mean comes from bytes of 255.
    KorBackdrop_HalveRow(a, b, 3, d, 2);
    EXPECT_EQ(d[0], 0x02020202u);  // (0 + 4 + 1 + 2 + 2) / 4
    EXPECT_EQ(d[1], 0x80808080u);  // (255 + 255 + 0 + 0 + 2) / 4
}

class BackdropTest : public SeafloorTest {
protected:
    void SetUp() override {
        SeafloorTest::SetUp();
        KorBackdrop_RegisterSettings();
        device.caps.MaxTextureBlendStages = 8;
    }
    void TearDown() override {
        // The module's state is global and outlives the fixture, so it is started anew without a
        // key before the base class takes the device down.
        KorBackdrop_NewGame(nullptr);
        SeafloorTest::TearDown();
    }
    IDirect3DTexture8* Picture(UINT w, UINT h, D3DFORMAT format, uint32_t texel) {
        IDirect3DTexture8* t = nullptr;
        EXPECT_EQ(device.CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &t), D3D_OK);
        D3DLOCKED_RECT r;
        if (t && SUCCEEDED(t->LockRect(0, &r, nullptr, 0))) {
            for (UINT y = 0; y < h; ++y) {
                uint32_t* row = (uint32_t*)((BYTE*)r.pBits + y * r.Pitch);
                // Each texel gets its own value: with 0x40102030, column 1 of row 1 is 0x40102041.
                // A 16-bit picture is left unfilled, because 32-bit writes would run past the end
                // of its rows.
                for (UINT x = 0; x < w && format != D3DFMT_R5G6B5; ++x) row[x] = texel + x + 16 * y;
            }
            t->UnlockRect(0);
        }
        return t;
    }
    // As a successful load leaves the module.
    void Loaded(IDirect3DTexture8* texture) {
        // This has to come first, since starting a game sets the module's state anew and would
        // undo the fields written below.
        KorBackdrop_NewGame("sea");
        kor_backdrop::g_state.pTexture = texture;
        kor_backdrop::g_state.nState = kor_backdrop::kLoaded;
        // The picture counts as tinted for the current fog colour. With any other value the next
        // draw would drop it and load again.
        kor_backdrop::g_state.dwTintedFor = g_dwFogColor;
        auto e = Parse("sea p.bmp 4 2 0.6 0.5 0.4");
        kor_backdrop::g_state.entry = e[0];
    }
};

TEST_F(BackdropTest, TheTintedCopyHasEveryLevel) {
    IDirect3DTexture8* pic = Picture(4, 2, D3DFMT_A8R8G8B8, 0x40102030u);
    IDirect3DTexture8* copy = kor_backdrop::TintedCopy(&device, pic, 0xFF000000u, 1.0f);
    ASSERT_NE(copy, nullptr);
    auto* fake = static_cast<KorFakeTexture*>(copy);
    ASSERT_EQ(fake->levels.size(), 3u);  // 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(fake->nPool, D3DPOOL_MANAGED);
    // The expected texel is worked out with the module's own tint function, so this checks that
    // the copy applies it to the right texel and not the tint's formula, which has its own test.
    uint32_t first[1] = {0x40102030u};
    KorBackdrop_TintTexels(first, 1, 0xFF000000u, 1.0f);
    uint32_t got = 0;
    memcpy(&got, fake->levels[0].bytes.data(), 4);
    EXPECT_EQ(got, first[0]);
    EXPECT_EQ(fake->levels[2].nWidth, 1u);
    copy->Release();
    pic->Release();
}

// A null copy means the picture is used untinted. A 16-bit format is turned down, and a failure to
// create the copy or to lock a level gives the same answer. The device is healed between the
// failures so that each is met alone.
TEST_F(BackdropTest, OtherFormatsAndFailedCopiesLeaveThePictureAsItIs) {
    IDirect3DTexture8* pic = Picture(4, 4, D3DFMT_R5G6B5, 0);
    EXPECT_EQ(kor_backdrop::TintedCopy(&device, pic, 0xFF000000u, 1.0f), nullptr);
    pic->Release();
    pic = Picture(4, 4, D3DFMT_X8R8G8B8, 0);
    device.Fail("CreateTexture");
    EXPECT_EQ(kor_backdrop::TintedCopy(&device, pic, 0xFF000000u, 1.0f), nullptr);
    device.Heal();
    device.Fail("LockRect");
    EXPECT_EQ(kor_backdrop::TintedCopy(&device, pic, 0xFF000000u, 1.0f), nullptr);
    device.Heal();
    pic->Release();
}

TEST_F(BackdropTest, APictureThatDoesNotLoadIsLoggedOnceAndTheGameHasNone) {
    // The list names a picture that is never written to the folder, so the key is found, in other
    // letters too, and only the loading fails.
    ASSERT_TRUE(dir.WriteFile("game/backdrops/backdrops.txt", "other o.bmp 4\nsea/x pic/sea.bmp 4\n"));
    FlatMap(21, 3);
    EXPECT_EQ(KorBackdrop_NewGame("SEA/X"), 1);
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
    std::string log = ExitLog();
    EXPECT_NE(log.find("backdrop: cannot load "), std::string::npos) << log;
    EXPECT_NE(log.find("sea.bmp\n"), std::string::npos) << log;
    // The first and last find agree only if the message stands once in the log: the failed state
    // keeps the second draw from trying again.
    EXPECT_EQ(log.find("backdrop: cannot load "), log.rfind("backdrop: cannot load ")) << "tried once";
    EXPECT_EQ(device.Count("DrawPrimitiveUP"), 0);
}

TEST_F(BackdropTest, NoListNoKeyOrAPictureOutsideTheFolderDrawsNothingSilently) {
    EXPECT_EQ(KorBackdrop_NewGame(""), 0);
    KorBackdrop_Draw(&device, 0, 0, 0, 150.0f);
    KorBackdrop_NewGame("sea");
    KorBackdrop_Draw(&device, 0, 0, 0, 150.0f);  // no backdrops.txt
    // One path climbs out of the folder and the other names a drive. Both must be refused before a
    // load is tried, since a tried load would leave its message in the log.
    ASSERT_TRUE(dir.WriteFile("game/backdrops/backdrops.txt", "sea ..\\..\\secret.bmp 4\nsea C:\\x.bmp 4\n"));
    for (int i = 0; i < 2; ++i) {
        KorBackdrop_NewGame("sea");
        KorBackdrop_Draw(&device, 0, 0, 0, 150.0f);
    }
    EXPECT_EQ(ExitLog().find("backdrop"), std::string::npos) << ExitLog();
    EXPECT_EQ(device.Count("DrawPrimitiveUP"), 0);
}

TEST_F(BackdropTest, DrawsTheRingAndTheDepthMaskThenPutsTheStatesBack) {
    FlatMap(21, 0);
    IDirect3DTexture8* pic = Picture(8, 8, D3DFMT_A8R8G8B8, 0xFF000000u);
    Loaded(pic);
    // The states get values that the drawing has to change, so the checks after it can tell a true
    // restore from states that were never touched. The log is cleared once they are set.
    device.SetRenderState(D3DRS_ZWRITEENABLE, 1);
    device.SetRenderState(D3DRS_FOGENABLE, 1);
    device.SetRenderState(D3DRS_LIGHTING, 1);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.SetVertexShader(0x112);
    device.ClearLog();
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
    // 7 bands of 64 segments with 2 triangles each are 896 triangles, and a vertex of three
    // position floats, a colour and two picture coordinates is 24 bytes. The mask is drawn from
    // the same number of triangles as the ring.
    ASSERT_EQ(device.Count("DrawPrimitiveUP 4 896 24"), 2) << "ring and mask";
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ((device.stageStates[{0, D3DTSS_COLOROP}]), (DWORD)D3DTOP_MODULATE);
    EXPECT_EQ(device.dwVertexShader, 0x112u);
    EXPECT_EQ(device.textures[0], nullptr);

    // When the backdrop may show over the map, the second pass that writes only depth is left out
    // and a single draw remains.
    KorSet_SetInt("graphics.backdrop_over_map", 1);
    device.ClearLog();
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
    EXPECT_EQ(device.Count("DrawPrimitiveUP"), 1) << "no mask over the map";

    KorSet_SetInt("graphics.backdrop", 0);
    device.ClearLog();
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
    EXPECT_EQ(device.Count("DrawPrimitiveUP"), 0);
}

TEST_F(BackdropTest, AFogChangeOrADeviceLossLoadsTheBackdropAgain) {
    Loaded(Picture(8, 8, D3DFMT_A8R8G8B8, 0));
    // Releasing goes back to kToLoad and not to kFailed, so the next draw after a device loss
    // tries to load the picture again.
    KorBackdrop_Release();
    EXPECT_EQ(kor_backdrop::g_state.pTexture, nullptr);
    EXPECT_EQ(kor_backdrop::g_state.nState, (int)kor_backdrop::kToLoad);
    Loaded(Picture(8, 8, D3DFMT_A8R8G8B8, 0));
    // The colour now differs from the one Loaded noted as tinted for, which makes the draw release
    // the picture and look in the list. There is no list in this folder, so the state ends as
    // failed.
    g_dwFogColor = 0xFF102030u;
    KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);  // released, loaded again: no list, so none
    EXPECT_EQ(kor_backdrop::g_state.pTexture, nullptr);
    EXPECT_EQ(kor_backdrop::g_state.nState, (int)kor_backdrop::kFailed);
}

}  // namespace

#include "tools/demodata/demodata.h"

namespace {

TEST_F(BackdropTest, TheDemoListNamesPicturesItShips) {
    ASSERT_TRUE(Demo_WriteSurroundings(DemoFolders{dir.Join("game"), ""}));
    std::string text = dir.ReadFile("game/backdrops/backdrops.txt");
    // The demo's list is read by the game's own parser, so a line it would skip shows up as a
    // count below 4.
    auto e = Parse(text);
    ASSERT_EQ(e.size(), 4u);
    for (const BackdropEntry& b : e) {
        // rfind from position 0 can match only at the start, which makes this a check of the key's
        // prefix.
        EXPECT_EQ(std::string(b.szKey).rfind("land:Tx_", 0), 0u) << b.szKey;
        EXPECT_TRUE(dir.Exists("game/backdrops/" + std::string(b.szPicture))) << b.szPicture;
    }
    for (const char* f : {"tx_d2_1.bmp", "tx_at1_1.bmp", "Tx_c2_1.bmp"}) {
        EXPECT_TRUE(dir.Exists(std::string("game/land_graphics/") + f)) << f;
    }
}

}  // namespace
