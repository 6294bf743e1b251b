// New maps: the same seed gives the same map, the rings of the hill-and-valley model,
// its preview, deposits by richness and their spreading, treasure and tile resets.
#include <cmath>
#include <cstring>
#include <vector>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/seafloor_world.h"

namespace {

// Everything generation decides for one tile.
struct TileState {
    int level;
    std::vector<float> deposits;
    std::string treasure;
    int visible;
    int timers[3];
    bool operator==(const TileState& o) const {
        return level == o.level && deposits == o.deposits && treasure == o.treasure && visible == o.visible &&
               memcmp(timers, o.timers, sizeof timers) == 0;
    }
};

// Shared base of the generation tests. A test generates a map, takes a snapshot of it and compares
// snapshots, so a difference can be reported as a tile.
class MapgenTest : public SeafloorTest {
protected:
    std::vector<TileState> Snapshot() {
        std::vector<TileState> out;
        for (int r = 0; r < g_nMapSize; ++r) {
            for (int c = 0; c < g_nMapSize; ++c) {
                const MapTile& t = Tile(r, c);
                TileState s{t.nHeight, {}, t.szTreasure, t.bTreasureVisible, {t.tSignFrame, t.tSign2Frame, t.tNightFrame}};
                // A tile without a deposit array leaves an empty list, which compares unequal to a
                // list of zeros. The array is read up to the current goods count, so the goods
                // table must not grow between generating and taking the snapshot.
                if (t.pfDeposits) s.deposits.assign(t.pfDeposits, t.pfDeposits + g_Colony.nGoods);
                out.push_back(s);
            }
        }
        return out;
    }
    // Generates on the current grid with the clock at now (the seed).
    void Generate(DWORD now, int type = 1, int richness = 1) {
        g_tNow = now;
        for (int r = 0; r < g_nMapSize; ++r) {
            // Generation shapes the levels it finds on the grid, so they go back to 3 first.
            // Otherwise a second run would start from the hills of the first and could not repeat
            // it.
            for (int c = 0; c < g_nMapSize; ++c) Tile(r, c).nHeight = 3;
        }
        App_GenerateMap(app.get(), type, richness);
    }
    // The first mismatching tile of two snapshots, for the failure message.
    static std::string FirstDifference(const std::vector<TileState>& a, const std::vector<TileState>& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (!(a[i] == b[i])) {
                // Snapshots run row by row, so on a map of 61 tiles index 130 is tile (2, 8).
                return "tile (" + std::to_string(i / g_nMapSize) + ", " + std::to_string(i % g_nMapSize) + ")";
            }
        }
        return a.size() == b.size() ? "" : "sizes";
    }
};

TEST_F(MapgenTest, TheSameSeedGivesTheSameMap) {
    SetGoods({"Gold", "Pearls", "Oil", "Iron"});
    SetTreasures({"amphora", "chest"});
    FlatMap(61, 3);
    Generate(99);
    std::vector<TileState> first = Snapshot();
    EXPECT_EQ(app->nMapType, 1);
    EXPECT_EQ(app->nMapRichness, 1);
    Generate(99);
    EXPECT_EQ(FirstDifference(first, Snapshot()), "");
    // The next seed must change something, otherwise the equality above could also come from a
    // generator that ignores its seed.
    Generate(100);
    EXPECT_NE(FirstDifference(first, Snapshot()), "");
}

// FNV-1a over everything generation decided, in tile order.
uint64_t Digest(const std::vector<TileState>& tiles) {
    uint64_t h = 1469598103934665603ull;
    // Feeds a value in as eight bytes, lowest first, so the digest does not depend on the byte
    // order of the machine.
    auto mix = [&](int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (uint64_t)(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const TileState& t : tiles) {
        mix(t.level);
        // Deposits go in as whole hundredths, 0.15 as 15 and 0.81 as 81, which keeps the exact
        // bits of the floats out of the digest.
        for (float d : t.deposits) mix((int64_t)std::lround(d * 100.0f));
        for (char ch : t.treasure) mix(ch);
        mix(t.visible);
        for (int timer : t.timers) mix(timer);
    }
    return h;
}

// One pinned map: what goes into generation and the digest that must come out.
struct GoldenCase {
    const char* name;
    uint32_t seed;
    int size;
    int richness;
    uint64_t digest;
};

class GoldenMaps : public MapgenTest, public ::testing::WithParamInterface<GoldenCase> {};

// The draws happen in a fixed order that saved seeds and shared maps rely on: any
// change to that order changes these maps.
TEST_P(GoldenMaps, GenerationIsPinnedBySeedSizeAndRichness) {
    const GoldenCase& k = GetParam();
    // The goods and treasure tables are part of what is pinned. Another number of goods or
    // treasures changes the digests as surely as another seed does.
    SetGoods({"Gold", "Pearls", "Oil", "Iron"});
    SetTreasures({"amphora", "chest", "idol"});
    FlatMap(k.size, 3);
    Generate(k.seed, 1, k.richness);
    // A mismatch prints the digest it got in hex, the same form as the table below.
    EXPECT_EQ(Digest(Snapshot()), k.digest) << std::hex << Digest(Snapshot());
}

INSTANTIATE_TEST_SUITE_P(Maps, GoldenMaps,
                         ::testing::Values(GoldenCase{"default_size", 1, 61, 1, 0xae0943cb05295961ull},
                                           GoldenCase{"small_and_rich", 777, 25, 4, 0xed0691cb0e21e200ull},
                                           GoldenCase{"largest_and_scarce", 123456789, 254, 0, 0x25208e2bb49be723ull}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST_F(MapgenTest, HillsAndValleysKeepTheTwoOuterRings) {
    for (int n : {25, 61, 254}) {
        FlatMap(n, 3);
        Generate(1234);
        int inner = 0, moved = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Distance to the nearest border, 0 on the outermost ring. The two outer rings
                // must lie at levels 0 and 1, the same numbers as their distance.
                int edge = std::min(std::min(r, c), std::min(n - 1 - r, n - 1 - c));
                if (edge <= 1) {
                    ASSERT_EQ(Tile(r, c).nHeight, edge) << n << ": " << r << "," << c;
                }
                if (edge >= 2) {
                    ++inner;
                    // Tiles start at 3, so another level inside the rings means that a hill or
                    // valley reached them. On a map of 25 the inside is 21 by 21, 441 tiles, and
                    // at least 23 of them must have moved.
                    moved += Tile(r, c).nHeight != 3;
                }
            }
        }
        EXPECT_GT(moved, inner / 20) << "hills and valleys shape the inside of " << n;
    }
}

TEST_F(MapgenTest, LayeredTypesTakeTheirLevelsFromTheLayeredModels) {
    FlatMap(61, 3);
    Generate(5, 102);
    std::vector<TileState> layered = Snapshot();
    EXPECT_EQ(app->nMapType, 102);
    // A map of the other type in between, so the repeat that follows also shows that nothing from
    // it carries over into the layered levels.
    Generate(5, 1);
    EXPECT_NE(FirstDifference(layered, Snapshot()), "");
    Generate(5, 102);
    EXPECT_EQ(FirstDifference(layered, Snapshot()), "");
}

TEST_F(MapgenTest, PreviewShowsTheGamesHillsAndKeepsTheGeneratorState) {
    const uint32_t seed = 31337;
    // Filled with 99 beforehand, so a cell that the preview leaves unwritten fails the comparison
    // below.
    std::vector<int8_t> grid(61 * 61, 99);
    g_nRandSeed = 5555;
    ASSERT_EQ(KorMapgen_OriginalLevels(seed, 61, grid.data()), grid.data());
    // The preview runs with a seed of its own and must put the game's generator state back, or
    // looking at a preview would change later draws.
    EXPECT_EQ(g_nRandSeed, 5555);

    FlatMap(61, 3);
    Generate(seed);
    for (int r = 0; r < 61; ++r) {
        for (int c = 0; c < 61; ++c) {
            bool ring = r < 2 || c < 2 || r > 58 || c > 58;
            // The preview gives hills and valleys relative to 0, while the game adds them to the
            // starting level of 3: an inner tile at level 5 in the game is 2 in the preview. The
            // two outer rings hold fixed levels, so they are compared as they are.
            int want = ring ? Tile(r, c).nHeight : Tile(r, c).nHeight - 3;
            ASSERT_EQ(grid[r * 61 + c], want) << r << "," << c;
        }
    }
    // A size of 10 is turned down and the caller's grid keeps its old contents.
    std::vector<int8_t> small(10 * 10, 7);
    KorMapgen_OriginalLevels(seed, 10, small.data());
    EXPECT_EQ(small, std::vector<int8_t>(100, 7));
    EXPECT_EQ(KorMapgen_OriginalLevels(seed, 61, nullptr), nullptr);
}

// The presence rule replayed on the game generator: which tiles draw a whole deposit
// of the one goods type before any spreading.
std::vector<bool> PresenceDraws(uint32_t seed, int n, int richness) {
    // Holds only for one goods type, no treasure types and a layered map, which is how the callers
    // generate. Any other count of earlier draws would shift the sequence and mark the wrong
    // tiles.
    std::vector<bool> present((size_t)n * n);
    zr_srand((int)seed);
    for (int t = 0; t < 4 * n * n; ++t) zr_rand();  // the tile pass: a number and three timers
    for (int t = 0; t < n * n; ++t) zr_rand();      // one treasure number each (no treasure types)
    for (int t = 0; t < n * n; ++t) {
        int draw = zr_rand();
        // Both ends count, so the window is 199 + 800 * richness numbers wide. Richness 1 accepts
        // 3301 to 4299, which is 999 numbers.
        present[t] = draw >= 3301 && draw <= 800 * richness + 3499;
    }
    return present;
}

class DepositRichness : public MapgenTest, public ::testing::WithParamInterface<int> {};

TEST_P(DepositRichness, WholeDepositsComeFromTheRichnessWindow) {
    const int richness = GetParam();
    SetGoods({"Manganese"});
    FlatMap(40, 3);
    g_tNow = 2024;
    App_GenerateMap(app.get(), 101, richness);  // layered: the tile pass leaves levels alone
    std::vector<bool> want = PresenceDraws(2024, 40, richness);
    int drawn = 0;
    for (int t = 0; t < 40 * 40; ++t) {
        float d = Tile(t / 40, t % 40).pfDeposits[0];
        if (want[t]) {
            ++drawn;
            EXPECT_EQ(d, 1.0f) << "tile " << t;
        }
        // A tile that drew no deposit may still hold one that spread from a neighbour, so for the
        // rest of the map just the set of possible values is checked.
        EXPECT_TRUE(d == 0.0f || d == 0.15f || d == 0.5f || d == 0.65f || d == 0.81f || d == 1.0f) << d;
    }
    // 199 + 800 R of 32768 draws on average.
    const double expected = 1600.0 * (199 + 800 * richness) / 32768.0;
    // The slack is four times the square root of the expected count, about its standard deviation,
    // plus 3. Richness 4 expects about 166 deposits and accepts roughly 54 either way.
    EXPECT_NEAR(drawn, expected, 4 * std::sqrt(expected) + 3);
}

INSTANTIATE_TEST_SUITE_P(Richness, DepositRichness, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(MapgenTest, AWholeDepositSpreadsOverTwoRings) {
    SetGoods({"Manganese"});
    FlatMap(40, 3);
    g_tNow = 77;
    App_GenerateMap(app.get(), 101, 0);
    std::vector<bool> seed = PresenceDraws(77, 40, 0);
    int checked = 0;
    // Staying four tiles off the border keeps the nine by nine search below inside the map.
    for (int r = 4; r < 36; ++r) {
        for (int c = 4; c < 36; ++c) {
            bool alone = seed[r * 40 + c];
            for (int dr = -4; alone && dr <= 4; ++dr) {
                for (int dc = -4; dc <= 4; ++dc) {
                    // Spreading reaches two tiles, so two deposits up to four apart can touch the
                    // same tile. A deposit with no other within four has both of its rings to
                    // itself.
                    if ((dr || dc) && seed[(r + dr) * 40 + c + dc]) alone = false;
                }
            }
            if (!alone) continue;
            ++checked;
            for (int dr = -2; dr <= 2; ++dr) {
                for (int dc = -2; dc <= 2; ++dc) {
                    float d = Tile(r + dr, c + dc).pfDeposits[0];
                    // Tiles visited before the deposit may already hold a fill of 0.15,
                    // which the spreading leaves alone.
                    bool before = dr < 0 || (dr == 0 && dc < 0);
                    if (!dr && !dc) {
                        EXPECT_EQ(d, 1.0f);
                    } else if (abs(dr) <= 1 && abs(dc) <= 1) {
                        // The ring next to the deposit. A leftover 0.15 is accepted on just the
                        // four of these eight tiles that were visited earlier.
                        EXPECT_TRUE(d == 0.81f || d == 1.0f || (before && d == 0.15f)) << d;
                    } else {
                        EXPECT_TRUE(d == 0.5f || d == 0.65f || d == 0.15f) << d;
                    }
                }
            }
        }
    }
    // Without a lone deposit the loops above would check nothing and the test would still pass.
    EXPECT_GT(checked, 0) << "the map has a lone deposit to look at";
}

// Deposits that follow the terrain, switched by the sandbox setting of a sandbox game.
class DepositLayoutTest : public MapgenTest {
protected:
    void SetUp() override {
        MapgenTest::SetUp();
        // The settings must exist before Layout can set them.
        KorSandbox_RegisterSettings();
    }
    void TearDown() override {
        // Back to a game without the sandbox, so the layout does not carry over into later tests.
        KorSandbox_StartNewGame(0);
        MapgenTest::TearDown();
    }
    void Layout(bool on) {
        // The setting is written before the new game starts, since it is the new game that takes
        // it up. The check then confirms that the layout is really in force.
        KorSet_SetStr("sandbox.deposit_layout", on ? "terrain" : "preset");
        KorSandbox_StartNewGame(on ? 1 : 0);
        ASSERT_EQ(KorSandbox_DepositLayout(), on ? 1 : 0);
    }
    // Every deposit of the map after a deposit generation from seed.
    std::vector<float> Deposits(uint32_t seed) {
        // Seeding again and generating only the deposits leaves the levels alone, so two calls
        // with one seed differ only through the layout or the goods table.
        zr_srand((int)seed);
        App_GenerateDeposits(app.get());
        std::vector<float> out;
        for (const TileState& t : Snapshot()) out.insert(out.end(), t.deposits.begin(), t.deposits.end());
        return out;
    }
    // Whole deposits of goods i on the tiles of the given columns, over three seeds.
    int Whole(int goods, std::initializer_list<int> columns) {
        int count = 0;
        for (uint32_t seed : {11u, 22u, 33u}) {
            // Called for what it writes to the grid; the returned list is not needed here.
            Deposits(seed);
            for (int r = 0; r < g_nMapSize; ++r) {
                for (int c : columns) count += Tile(r, c).pfDeposits[goods] == 1.0f;
            }
        }
        return count;
    }
};

TEST_F(DepositLayoutTest, OnAFlatMapTheLayoutPlacesWhatThePlainRuleDoes) {
    SetGoods({"Gold", "pearls", "OIL", "Iron"});
    FlatMap(40, 3);
    Layout(false);
    std::vector<float> plain = Deposits(5150);
    Layout(true);
    // The same seed on a map without relief must give the same list, so the layout may neither use
    // extra draws nor shift the chances when there is no terrain to follow.
    EXPECT_EQ(Deposits(5150), plain);
}

TEST_F(DepositLayoutTest, GoldTakesTheSteepPearlsTheFlatsOilTheExtremes) {
    SetGoods({"Gold", "Pearls"});
    FlatMap(60, 0);
    for (int r = 0; r < 60; ++r) {
        // A checkerboard of levels 0 and 8, so each tile in the band has steep neighbours, with
        // flat land on both sides.
        for (int c = 20; c < 40; ++c) Tile(r, c).nHeight = 8 * ((r + c) % 2);  // a rough band
    }
    Layout(true);
    // Four columns deep inside the band against four far outside it. The number of tiles is the
    // same, so the counts compare directly.
    const int goldRough = Whole(0, {28, 29, 30, 31}), goldFlat = Whole(0, {2, 3, 56, 57});
    const int pearlRough = Whole(1, {28, 29, 30, 31}), pearlFlat = Whole(1, {2, 3, 56, 57});
    EXPECT_GT(goldRough, 2 * goldFlat);
    EXPECT_GT(pearlFlat, 2 * pearlRough);

    SetGoods({"Oil"});
    for (int r = 0; r < 60; ++r) {
        // Six columns to a level: columns 1 and 58 lie at the extremes 0 and 9, columns 27 and 32
        // at the middle levels 4 and 5.
        for (int c = 0; c < 60; ++c) Tile(r, c).nHeight = c / 6;  // levels 0..9 in bands
    }
    EXPECT_GT(Whole(0, {1, 58}), 2 * Whole(0, {27, 32}));
}

TEST_F(DepositLayoutTest, ASandboxShapeAndSeedMakeTheSameMapAtAnyTime) {
    ASSERT_EQ(KorSet_SetStr("sandbox.terrain", "ridges"), 1);
    ASSERT_EQ(KorSet_SetStr("sandbox.seed", "12345"), 1);
    // Terrain and seed are set before the sandbox game starts, so that the game picks them up.
    KorSandbox_StartNewGame(1);
    NewMap(61, 1000);
    EXPECT_EQ(app->nMapType, 102);
    std::vector<TileState> first = Snapshot();
    // Only the second argument differs from the first map, so equal snapshots mean that the
    // sandbox shape and seed decide the map.
    NewMap(61, 987654);
    EXPECT_EQ(FirstDifference(first, Snapshot()), "");
}

struct FallbackCase {
    const char* name;
    std::vector<std::string> goods;
};

class DepositLayoutFallback : public DepositLayoutTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DepositLayoutFallback, TablesTheLayoutCannotUseKeepThePlainRule) {
    SetGoods(GetParam().goods);
    FlatMap(30, 0);
    for (int r = 0; r < 30; ++r) {
        // A step of 8 levels down the middle. The map has relief, so equal deposits cannot be
        // explained by flat ground.
        for (int c = 15; c < 30; ++c) Tile(r, c).nHeight = 8;
    }
    Layout(false);
    std::vector<float> plain = Deposits(808);
    Layout(true);
    EXPECT_EQ(Deposits(808), plain);
}

// Gold comes first so that the table does hold a name the layout knows; its length of 65 is then
// what rules it out.
std::vector<std::string> SixtyFiveGoods() {
    std::vector<std::string> goods = {"Gold"};
    for (int i = 1; i < 65; ++i) goods.push_back("Ore" + std::to_string(i));
    return goods;
}

// Goldfish shows that a goods name which merely begins with a known one does not count as known.
INSTANTIATE_TEST_SUITE_P(Tables, DepositLayoutFallback,
                         ::testing::Values(FallbackCase{"no_known_goods", {"Iron", "Copper", "Goldfish"}},
                                           FallbackCase{"more_than_64_goods", SixtyFiveGoods()}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(MapgenTest, TreasureKeysAreCutToTheirFieldAndNoTableMeansNoTreasure) {
    const std::string longKey(60, 'k');
    SetTreasures({longKey});
    FlatMap(30, 3);
    Generate(4321);
    int buried = 0;
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 30; ++c) {
            const MapTile& t = Tile(r, c);
            // The text "-1" marks a tile without treasure.
            if (strcmp(t.szTreasure, "-1") == 0) continue;
            ++buried;
            // 31 characters of the key remain, since the text in the tile needs room for its
            // closing zero.
            EXPECT_EQ(std::string(t.szTreasure), longKey.substr(0, 31));
        }
    }
    EXPECT_GT(buried, 0);

    SetTreasures({});
    Generate(4321);
    for (const TileState& s : Snapshot()) EXPECT_EQ(s.treasure, "-1");
}

TEST_F(MapgenTest, ResetsKeepOrClearTreasureAndDeposits) {
    SetGoods({"Gold", "Oil"});
    FlatMap(10, 5);
    MapTile& t = Tile(4, 4);
    t.pfDeposits = (float*)calloc(2, sizeof(float));
    t.pfDeposits[1] = 0.65f;
    strcpy(t.szTreasure, "chest");
    t.bTreasureVisible = 1;
    // The fields get values that a reset must change, so one that the reset skips is noticed.
    t.nBuilding = 0;
    t.lBuildingId = 42;
    t.lPlacementId = 9;
    t.bSloped = 1;
    t.pLight = malloc(16);
    g_tNow = 1000;
    float angle = g_fTileResetAngle1;

    Map_ResetTile(4, 4);
    // The reset level is 3, whatever the map was made with; this one was made at 5.
    EXPECT_EQ(t.nHeight, 3);
    EXPECT_EQ(t.nBuilding, -1);
    EXPECT_EQ(t.lBuildingId, -1);
    EXPECT_EQ(t.lPlacementId, 0);
    EXPECT_EQ(t.bSloped, 0);
    EXPECT_EQ(t.pLight, nullptr);
    EXPECT_EQ(t.bWorkingEnabled, 1);
    EXPECT_EQ(t.mWorld[0], 1.0f);
    EXPECT_EQ(t.mWorld[13], 0.0f);
    // The night timer starts up to 400 past the clock, which stands at 1000 here.
    EXPECT_GE(t.tNightFrame, 1000);
    EXPECT_LT(t.tNightFrame, 1400);
    EXPECT_FLOAT_EQ(t.fAntennaAngle, angle + 0.0825f);
    // The angle is a running value shared by the resets: each one moves it on by 0.0825 and gives
    // the tile the result, so tiles reset in turn get different angles.
    EXPECT_FLOAT_EQ(g_fTileResetAngle1, angle + 0.0825f);
    EXPECT_STREQ(t.szTreasure, "chest");
    EXPECT_EQ(t.bTreasureVisible, 1);
    EXPECT_EQ(t.pfDeposits[1], 0.65f);

    // Clearing takes the treasure and deposits as well, which the reset above kept.
    Map_ClearTile(4, 4);
    EXPECT_STREQ(t.szTreasure, "-1");
    EXPECT_EQ(t.bTreasureVisible, 0);
    EXPECT_EQ(t.pfDeposits[1], 0.0f);

    // Row -1 and column 10 lie just outside the 10 by 10 grid, and both calls must return without
    // touching a tile.
    Map_ClearTile(-1, 4);
    Map_ResetTile(4, 10);
    // The reference t points into the grid and must not be used from here on.
    FreeMap();
    Map_ClearTile(0, 0);  // no grid: nothing
}

}  // namespace
