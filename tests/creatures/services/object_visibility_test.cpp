// Whether an object is seen: the view cone with its exceptions close by, for large
// and tagged objects; the view distance; objects inside buildings near and finished
// only; static objects over buried treasure; nothing in the top view.
#include "creatures/objects_fixture.h"

#include <cstring>

#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

class ObjectVisibilityTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] rock\n"
              "[OBJECT_BEGIN] [MODEL_NAME] crew [INSIDE_BUILDING] 1\n");
        g_nRenderMode = 0;
        g_fEffectsViewDistance = 180.0f;
        // The eye at (30, 10, 30) looking along +z.
        g_fCamera0 = 30.0f, g_fCamera1 = 10.0f, g_fCamera2 = 30.0f;
        g_fCamera3 = 30.0f, g_fCamera4 = 10.0f, g_fCamera5 = 40.0f;
    }
    int Seen(TerrainObject* o) {
        o->bVisible = -1;
        TerrainObject_UpdateVisibility(o, &store);
        return o->bVisible;
    }
};

TEST_F(ObjectVisibilityTest, cone_with_its_exceptions) {
    const struct { float dz; bool big; bool tagged; int visible; } cases[] = {
        {20.0f, false, false, 1},   // ahead
        {-7.0f, false, false, 1},   // behind but within 8
        {-9.0f, false, false, 0},   // behind
        {-9.0f, true, false, 1},    // behind but larger than 20
        {-9.0f, false, true, 1},    // behind but tagged
        {176.0f, false, false, 1},  // just inside the view distance less 3
        {178.0f, false, false, 0},
    };
    for (const auto& c : cases) {
        TerrainObject* o = Make("fish", 30.0f, 10.0f, 30.0f + c.dz);
        Type("fish")->vExtent[0] = c.big ? 21.0f : 6.0f;
        snprintf(o->szTag, sizeof o->szTag, "%s", c.tagged ? "d3" : "");
        EXPECT_EQ(Seen(o), c.visible) << c.dz << " " << c.big << " " << c.tagged;
        EXPECT_NEAR(o->fCameraDistance, std::fabs(c.dz), 1e-4f);
    }
}

TEST_F(ObjectVisibilityTest, a_wider_view_widens_the_cone) {
    // 60 degrees off the view axis at 20 units: outside 0.5 + atan(0.21) radians.
    TerrainObject* o = Make("fish", 30.0f + 20.0f * 0.8660254f, 10.0f, 30.0f + 20.0f * 0.5f);
    EXPECT_EQ(Seen(o), 0);
    KorAppServices s = {};
    s.ConeExtra = [] { return 0.6f; };
    KorAppServices_Install(&s);
    EXPECT_EQ(Seen(o), 1);
    KorAppServices_Reset();
}

TEST_F(ObjectVisibilityTest, static_objects_over_buried_treasure_stay_hidden_until_found) {
    TerrainObject* rock = Make("rock", 31.5f, 0.0f, 40.5f);  // tile (13, 10)
    EXPECT_EQ(Seen(rock), 1);
    snprintf(Tile(13, 10).szTreasure, sizeof Tile(13, 10).szTreasure, "pearl");
    EXPECT_EQ(Seen(rock), 0);
    Tile(13, 10).bTreasureVisible = 1;
    EXPECT_EQ(Seen(rock), 1);
    // A moving object over it is shown.
    Tile(13, 10).bTreasureVisible = 0;
    EXPECT_EQ(Seen(Make("fish", 31.5f, 0.0f, 40.5f)), 1);
}

TEST_F(ObjectVisibilityTest, objects_inside_buildings_only_near_and_finished) {
    Tile(15, 10).nBuildPhase = 3;
    TerrainObject* crew = Make("crew", 30.0f, 10.0f, 55.0f);
    crew->vHome[0] = 31.5f, crew->vHome[2] = 46.5f;  // home tile (15, 10)
    EXPECT_EQ(Seen(crew), 1);
    for (int phase = 0; phase <= 2; ++phase) {
        Tile(15, 10).nBuildPhase = phase;
        EXPECT_EQ(Seen(crew), 0) << phase;
    }
    Tile(15, 10).nBuildPhase = 3;
    crew->vPos[2] = 61.0f;  // 31 units away
    EXPECT_EQ(Seen(crew), 0);
}

TEST_F(ObjectVisibilityTest, top_view_and_objects_without_a_type_are_never_seen) {
    TerrainObject* o = Make("fish", 30.0f, 10.0f, 40.0f);
    g_nRenderMode = 1;
    EXPECT_EQ(Seen(o), 0);
    g_nRenderMode = 0;
    o->nType = 99;
    EXPECT_EQ(Seen(o), 0);
    TerrainObject_UpdateVisibility(nullptr, &store);
}

}  // namespace
