// The site check: every result with its cause, on a flat 21 by 21 map.
#include <cmath>
#include <functional>
#include <vector>

#include "colony/placing/placing_world.h"

namespace {

// Runs the site check against a table of prepared situations and proves that asking has no side
// effects. Each case's arrange function changes the fresh world and returns a type index; the test
// then checks the site and compares money and all tiles with a copy taken before. Refused sites
// are also tried with a real placement, which must give the same result and leave no trace. The
// class is declared ahead of its definition because the case table's function type takes a
// reference to it.
class BuildSite;

// A site: arrange makes the map and returns the type to check at (row, col).
struct SiteCase {
    const char* name;
    std::function<int(BuildSite&)> arrange;
    int row, col, rotation;
    int expected;
};

class BuildSite : public PlacingWorld, public ::testing::WithParamInterface<SiteCase> {
public:
    using PlacingWorld::At;
    using PlacingWorld::Place;
    using PlacingWorld::SetCorner;
    using PlacingWorld::Type;
    // Copies the tiles row by row through the row pointers, so it needs a loaded map.
    static std::vector<MapTile> Snapshot() {
        std::vector<MapTile> tiles;
        for (int r = 0; r < g_nMapSize; ++r)
            tiles.insert(tiles.end(), g_ppMapRows[r], g_ppMapRows[r] + g_nMapSize);
        return tiles;
    }
};

TEST_P(BuildSite, result_and_nothing_changed) {
    // Arranging comes before the copy of money and tiles, otherwise its own changes would look
    // like side effects of the check.
    const int type = GetParam().arrange(*this);
    const float money = g_fMoney;
    const std::vector<MapTile> before = Snapshot();
    EXPECT_EQ(App_CheckBuildSite(&app, type, GetParam().row, GetParam().col, GetParam().rotation),
              GetParam().expected);
    EXPECT_EQ(g_fMoney, money);
    EXPECT_EQ(memcmp(before.data(), Snapshot().data(), before.size() * sizeof(MapTile)), 0);
    if (GetParam().expected == KOR_SITE_OK)
        return;
    // Placing there is refused with the same result and changes nothing either.
    KorTestColony_TakeEvents();
    // The events were emptied just above, so those seen at the end can come only from the refused
    // placement. The serial must not advance either.
    const int32_t serial = g_lColonyIdPostavljenih;
    EXPECT_EQ(Place(type, GetParam().row, GetParam().col, GetParam().rotation), GetParam().expected);
    EXPECT_EQ(g_fMoney, money);
    EXPECT_EQ(memcmp(before.data(), Snapshot().data(), before.size() * sizeof(MapTile)), 0);
    EXPECT_EQ(g_lColonyIdPostavljenih, serial);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

// A 3 by 3 tile building.
int Big(BuildSite& w) { return w.Type("big", 100.0f, "NONE", 3, 3); }
// The cost of 100 is what the money cases count on: 100 is enough, 99.99 is not.
int Hut(BuildSite& w) { return w.Type("hut", 100.0f); }
int Tube(BuildSite& w) { return w.Type("tube", 10.0f, "Connection_2"); }

// A build-over tube on (5, 5), then the type to check.
int OverTube(BuildSite& w, int (*type)(BuildSite&)) {
    // The tube enters the type table right before the type to check. That is why the case for its
    // own type subtracts 1 from the returned index to get the tube back.
    const int tube = Tube(w);
    KorTestColony_Type(tube)->bBuildOver = 1;
    EXPECT_EQ(w.Place(tube, 5, 5), 1);
    return type(w);
}

// Tile (5, 5) with one corner raised by height.
int Tilted(BuildSite& w, float height) {
    // Corner (6, 6) is the far corner of tile (5, 5); the other three stay level, so height is the
    // whole difference. The cases put the limit between 0.2, still allowed, and 0.25.
    w.SetCorner(6, 6, height);
    return Hut(w);
}

// The eye 16.5 units from the centre of tile (5, 5), seeing that far.
int EyeBeside(BuildSite& w, float viewDistance) {
    // Tiles are 3 units wide, so the centre of (5, 5) lies at 5.5 * 3 = 16.5 on both ground axes.
    // With the eye at 0 on one and 16.5 on the other, the distance is exactly 16.5. A view
    // distance of 22.5 less 6 just reaches it; 22.49 falls short.
    g_fCamera0 = g_fCamera1 = 0.0f;
    g_fCamera2 = 16.5f;
    g_fEffectsViewDistance = viewDistance;  // less 6, the distance a site may lie
    return Hut(w);
}

// On 21 columns, a width of 3 from column 19 would need column 21 and fails, while from 18 it ends
// on column 20 and fits. The two by one type turned once extends along rows, so it runs off from
// the last row.
const SiteCase kSites[] = {
    {"free_flat_tile", Hut, 5, 5, 0, KOR_SITE_OK},
    {"index_past_the_table", [](BuildSite& w) { return Hut(w) + 1; }, 5, 5, 0, KOR_SITE_NOT_ALLOWED},
    {"negative_index", [](BuildSite& w) { return Hut(w), -1; }, 5, 5, 0, KOR_SITE_NOT_ALLOWED},
    {"row_above_the_map", Hut, -1, 5, 0, KOR_SITE_OFF_MAP},
    {"column_past_the_map", Hut, 5, KOR_TEST_MAP_SIZE, 0, KOR_SITE_OFF_MAP},
    {"three_wide_at_the_last_column_but_one", Big, 5, KOR_TEST_MAP_SIZE - 2, 0, KOR_SITE_OFF_MAP},
    {"three_wide_at_the_last_column_that_fits", Big, 5, KOR_TEST_MAP_SIZE - 3, 0, KOR_SITE_OK},
    {"two_by_one_turned_past_the_last_row",
     [](BuildSite& w) { return w.Type("long", 100.0f, "NONE", 2, 1); }, KOR_TEST_MAP_SIZE - 1, 5, 1,
     KOR_SITE_OFF_MAP},
    {"second_b0",
     [](BuildSite& w) {
         const int hq = w.Type("b0", 100.0f);
         // The first b0 stands well away from (5, 5), so the refusal comes from its existence and
         // not from an occupied tile.
         EXPECT_EQ(w.Place(hq, 1, 1), 1);
         return hq;
     },
     5, 5, 0, KOR_SITE_NOT_ALLOWED},
    {"occupied_by_a_building",
     [](BuildSite& w) {
         const int hut = Hut(w);
         EXPECT_EQ(w.Place(hut, 5, 5), 1);
         return w.Type("shed", 100.0f);
     },
     5, 5, 0, KOR_SITE_OCCUPIED},
    {"footprint_overlaps_a_building",
     [](BuildSite& w) {
         // Big covers rows and columns 5 to 7, so the hut sits under its far corner; checking the
         // origin tile alone would miss it.
         EXPECT_EQ(w.Place(Hut(w), 7, 7), 1);
         return Big(w);
     },
     5, 5, 0, KOR_SITE_OCCUPIED},
    {"over_a_build_over_type", [](BuildSite& w) { return OverTube(w, Hut); }, 5, 5, 0, KOR_SITE_OK},
    {"over_its_own_build_over_type", [](BuildSite& w) { return OverTube(w, Hut) - 1; }, 5, 5, 0,
     KOR_SITE_OCCUPIED},
    {"corners_differ_by_0_2", [](BuildSite& w) { return Tilted(w, 0.2f); }, 5, 5, 0, KOR_SITE_OK},
    {"corners_differ_by_0_25", [](BuildSite& w) { return Tilted(w, 0.25f); }, 5, 5, 0, KOR_SITE_NOT_ALLOWED},
    {"steep_tile_under_a_tube", [](BuildSite& w) { return w.SetCorner(6, 6, 0.25f), Tube(w); }, 5, 5, 0,
     KOR_SITE_NOT_ALLOWED},
    {"money_equal_to_the_cost",
     [](BuildSite& w) {
         g_fMoney = 100.0f;
         return Hut(w);
     },
     5, 5, 0, KOR_SITE_OK},
    {"money_short_of_the_cost",
     [](BuildSite& w) {
         g_fMoney = 99.99f;
         return Hut(w);
     },
     5, 5, 0, KOR_SITE_NO_MONEY},
    {"cost_not_a_number",
     [](BuildSite& w) {
         const int hut = Hut(w);
         // Every ordered comparison with NaN is false, so a test for money < cost would let this
         // through. The check has to demand that money covers the cost.
         KorTestColony_Type(hut)->fCost = std::nanf("");
         return hut;
     },
     5, 5, 0, KOR_SITE_NO_MONEY},
    {"steepness_before_money",
     [](BuildSite& w) {
         // Both money and slope would refuse this site; the expected result fixes which one is
         // reported.
         g_fMoney = 0.0f;
         return Tilted(w, 1.0f);
     },
     5, 5, 0, KOR_SITE_NOT_ALLOWED},
    {"beyond_the_view_distance",
     [](BuildSite& w) {
         g_fCamera0 = g_fCamera2 = -200.0f;
         return Hut(w);
     },
     5, 5, 0, KOR_SITE_TOO_FAR},
    {"just_within_the_view_distance", [](BuildSite& w) { return EyeBeside(w, 22.5f); }, 5, 5, 0, KOR_SITE_OK},
    {"just_beyond_the_view_distance", [](BuildSite& w) { return EyeBeside(w, 22.49f); }, 5, 5, 0,
     KOR_SITE_TOO_FAR},
};

INSTANTIATE_TEST_SUITE_P(Sites, BuildSite, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<SiteCase>& i) { return std::string(i.param.name); });

TEST_F(PlacingWorld, site_check_without_a_map_is_off_the_map) {
    const int hut = Type("hut", 1.0f);
    // The row pointers are kept and put back at the end, since the map is shared global state.
    // EXPECT does not leave the test on failure, so the restore is still reached.
    MapTile** rows = g_ppMapRows;
    g_ppMapRows = nullptr;
    EXPECT_EQ(App_CheckBuildSite(&app, hut, 0, 0, 0), KOR_SITE_OFF_MAP);
    EXPECT_EQ(App_PlaceBuilding(&app, hut, 0, 0, 0), KOR_SITE_OFF_MAP);
    g_ppMapRows = rows;
}

}  // namespace
