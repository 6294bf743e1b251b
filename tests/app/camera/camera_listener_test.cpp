// The sound listener follows the camera: after the camera moves, the sound manager's
// upkeep puts the listener at the new eye, facing the new look-at.
#include "app/camera/camera_frame.h"
#include "app/input/kor_controls.h"
#include "app/sound/sound_manager.h"
#include "camera_world.h"
#include "fakes/fake_openal.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/camera/camera.h"

namespace {

class CameraListener : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        ASSERT_TRUE(dir.MakeDir("game/music_tracks"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        CSoundManager_Construct(&mgr);
        ASSERT_EQ(CSoundManager_Initialize(&mgr, nullptr, DSSCL_PRIORITY, 2, 22050, 16), S_OK);
        ASSERT_EQ(CSoundManager_Get3DListenerInterface(&mgr), S_OK);
    }
    void TearDown() override {
        CSoundManager_dtor(&mgr);
        CameraWorld::TearDown();
    }

    FakeOpenAL al;
    KorTestDir dir;
    CSoundManager mgr;
};

TEST_F(CameraListener, TheListenerFollowsThePanningAndTurningCamera) {
    Hold(1);  // pan right
    Hold(9);  // turn right
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        if (frame % 2) CSoundManager_Update(&mgr);  // the 30 ms upkeep
    }
    ASSERT_GT(g_fCamera0, 31.5f);
    // OpenAL's z runs the other way.
    EXPECT_FLOAT_EQ(al.listenerPos[0], g_fCamera0);
    EXPECT_FLOAT_EQ(al.listenerPos[1], g_fCamera1);
    EXPECT_FLOAT_EQ(al.listenerPos[2], -g_fCamera2);
    EXPECT_NEAR(al.listenerOrientation[0], g_fCamera3 - g_fCamera0, 1e-5);
    EXPECT_NEAR(al.listenerOrientation[1], g_fCamera4 - g_fCamera1, 1e-5);
    EXPECT_NEAR(al.listenerOrientation[2], -(g_fCamera5 - g_fCamera2), 1e-5);
}

}  // namespace
