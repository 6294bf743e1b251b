// The looping sounds started after a load: one per object of a type with a looping
// sound, at the object, with the distance class of the type's volume; a small object
// inside a building at its box centre.
#include "creatures/objects_fixture.h"

#include <string>
#include <vector>

#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"

namespace {

std::vector<std::string> s_played;

float Played(const char* file, float x, float y, float z, int distanceClass, int32_t owner, int loop, uint32_t,
             GUID, int) {
    char line[160];
    snprintf(line, sizeof line, "%s %.1f %.1f %.1f class=%d owner=%d loop=%d", file, x, y, z, distanceClass,
             (int)owner, loop);
    s_played.push_back(line);
    return 1.0f;
}

class ObjectSoundsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        s_played.clear();
        KorAppServices s = {};
        s.PlaySoundEffect3D = Played;
        KorAppServices_Install(&s);
        Types("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [SOUND_NAME] hum [LOOP_SOUND] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1 [SOUND_NAME] splash\n"
              "[OBJECT_BEGIN] [MODEL_NAME] quiet [OBJECT_TYPE] 1 [LOOP_SOUND] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] pump [INSIDE_BUILDING] 1 [SOUND_NAME] pump [LOOP_SOUND] 1\n");
    }
    void TearDown() override {
        KorAppServices_Reset();
        ObjectsTest::TearDown();
    }
};

TEST_F(ObjectSoundsTest, looping_sounds_of_every_object_start) {
    TerrainObject* big = Make("sub", 1, 2, 3);
    Type("sub")->fVolume = 100.0f;
    TerrainObject* small = Make("sub", 4, 5, 6);
    Make("fish", 0, 0, 0);
    Make("quiet", 0, 0, 0);
    TerrainObject* pump = Make("pump", 7, 8, 9);
    Type("pump")->fVolume = 8.0f;
    Type("pump")->vCentre[1] = 0.5f;
    TerrainObjects_StartSounds(&store);
    // Lists in order: the pump (inside buildings) before the moving subs.
    ASSERT_EQ(s_played.size(), 3u);
    EXPECT_EQ(s_played[0], "pump.wav 7.0 8.5 9.0 class=3 owner=" + std::to_string(pump->lId) + " loop=1");
    EXPECT_EQ(s_played[1], "hum.wav 1.0 2.0 3.0 class=1 owner=" + std::to_string(big->lId) + " loop=1");
    EXPECT_EQ(s_played[2], "hum.wav 4.0 5.0 6.0 class=1 owner=" + std::to_string(small->lId) + " loop=1");
    Type("sub")->fVolume = 60.0f;
    s_played.clear();
    TerrainObjects_StartSounds(&store);
    EXPECT_NE(s_played[1].find("class=2"), std::string::npos);
    TerrainObjects_StartSounds(nullptr);
}

}  // namespace
