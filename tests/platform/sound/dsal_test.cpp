// The OpenAL loader and the shared device: loading, counting users, and following a
// changed audio output by each of the three paths, on the fake OpenAL and its clock.
#include "platform/sound/dsal.h"

#include "fakes/fake_openal.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Both library names are made up, so the load has nothing to find, and each later call has to
// report that itself: 0 from the acquire, null from the two lookups. The names are global state,
// so the test resets them at its end as well, or later tests would look for the same missing
// files.
TEST(OpenAlLoader, WithoutTheLibraryNothingLoadsOrOpens) {
    dsal_test_reset();
    dsal_test_library_names("kor_missing_first.dll", "kor_missing_second.dll");
    EXPECT_EQ(dsal_load(), 0);
    EXPECT_EQ(dsal_ctx_acquire(), 0);
    EXPECT_EQ(dsal_get_api(), nullptr);
    EXPECT_EQ(dsal_get_proc("alGetError"), nullptr);
    dsal_test_reset();
}

// This is the one loader test that wants a real library, so a machine without one skips it instead
// of failing. A second load after a successful one answers 1 again.
TEST(OpenAlLoader, LoadsTheSystemLibraryByItsWindowsName) {
    dsal_test_reset();
    if (!dsal_load())
        GTEST_SKIP() << "no OpenAL library on this machine";
    ASSERT_NE(dsal_get_api(), nullptr);
    EXPECT_NE(dsal_get_api()->alSourcePlay, nullptr);
    EXPECT_NE(dsal_get_proc("alSourceQueueBuffers"), nullptr);
    EXPECT_EQ(dsal_get_proc("kor_no_such_function"), nullptr);
    EXPECT_EQ(dsal_load(), 1);
    dsal_test_reset();
}

// A single null entry is enough for the whole table to be refused.
TEST(OpenAlLoader, AnIncompleteTableIsRefused) {
    dsal_test_reset();
    DsalApi table = FakeOpenAL::Table();
    table.alSourceRewind = nullptr;
    dsal_set_api(&table);
    EXPECT_EQ(dsal_get_api(), nullptr);
    dsal_set_api(nullptr);
    EXPECT_EQ(dsal_get_api(), nullptr);
}

// The user count goes 1, 2, 1, 0: only the first acquire opens the device, and only the release
// that reaches 0 closes it and destroys the context.
TEST(SharedDevice, OnlyTheLastReleaseClosesTheDevice) {
    FakeOpenAL al;
    ASSERT_EQ(dsal_ctx_acquire(), 1);
    ASSERT_EQ(dsal_ctx_acquire(), 1);
    EXPECT_EQ(al.opens, 1);
    EXPECT_EQ(al.distanceModel, AL_INVERSE_DISTANCE_CLAMPED);
    dsal_ctx_release();
    EXPECT_EQ(al.closes, 0);
    dsal_ctx_release();
    EXPECT_EQ(al.closes, 1);
    EXPECT_EQ(al.destroys, 1);
    dsal_ctx_release();  // no user left: nothing more
    EXPECT_EQ(al.closes, 1);
    // If the surplus release had taken the count below zero, this acquire would not count as the
    // first one and no second open would follow.
    ASSERT_EQ(dsal_ctx_acquire(), 1);
    EXPECT_EQ(al.opens, 2);
    dsal_ctx_release();
}

// Each row fails one step of the acquire; closes and destroys say how much had been made by then
// and must be undone. A failed open leaves nothing to close, while a failed make-current comes
// after both the device and the context exist.
struct AcquireFailure {
    const char* name;
    bool failOpen, failContext, failMakeCurrent;
    int closes, destroys;
};

class SharedDeviceFailure : public ::testing::TestWithParam<AcquireFailure> {};

TEST_P(SharedDeviceFailure, UndoesWhatWasMadeAndHoldsNothing) {
    const AcquireFailure& c = GetParam();
    FakeOpenAL al;
    al.failOpen = c.failOpen;
    al.failContext = c.failContext;
    al.failMakeCurrent = c.failMakeCurrent;
    EXPECT_EQ(dsal_ctx_acquire(), 0);
    EXPECT_EQ(al.closes, c.closes);
    EXPECT_EQ(al.destroys, c.destroys);
    al.failOpen = al.failContext = al.failMakeCurrent = false;
    ASSERT_EQ(dsal_ctx_acquire(), 1);
    // The fake counts an open that fails too, so the total is 2 in each row, the device row
    // included.
    EXPECT_EQ(al.opens, 2);  // the failed attempt left no user behind
    dsal_ctx_release();
}

INSTANTIATE_TEST_SUITE_P(Steps, SharedDeviceFailure,
                         ::testing::Values(AcquireFailure{"device", true, false, false, 0, 0},
                                           AcquireFailure{"context", false, true, false, 1, 0},
                                           AcquireFailure{"make_current", false, false, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeviceFollow : public ::testing::Test {
protected:
    // The flags choose which OpenAL features the follow table offers. The table and the clock go
    // in before the acquire, so the device is opened with them in place; a test that measures time
    // from the opening sets al.now before this call.
    void Start(bool reopen, bool events, bool disconnect, bool names) {
        DsalFollowApi fx = al.Follow(reopen, events, disconnect, names);
        dsal_set_follow_api(&fx, FakeOpenAL::Clock);
        ASSERT_EQ(dsal_ctx_acquire(), 1);
    }
    // The time is absolute, not a step, and the clock stands still between calls, so a test can
    // hit a limit to the millisecond.
    void PollAt(uint32_t ms) {
        al.now = ms;
        dsal_ctx_poll();
    }
    FakeOpenAL al;  // its end releases the device
};

// One event must give exactly one reopen: the poll at 5001 does it and the poll at 5002 finds
// nothing left to do.
TEST_F(DeviceFollow, SystemEventsReopenOnTheNextPass) {
    al.now = 5000;
    Start(true, true, true, true);
    ASSERT_TRUE(al.eventsEnabled);
    ASSERT_EQ(al.callback, &dsal_on_event);
    // OpenAL calls back on a thread of its own.
    std::thread([&] {
        al.callback(ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT, ALC_PLAYBACK_DEVICE_SOFT, nullptr, 0, "", nullptr);
    }).join();
    PollAt(5001);
    EXPECT_EQ(al.reopenCalls, 1);
    PollAt(5002);
    EXPECT_EQ(al.reopenCalls, 1);

    // The address of this local only serves as a device handle that differs from the open one.
    char other;
    dsal_on_event(ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT, ALC_PLAYBACK_DEVICE_SOFT,
                  reinterpret_cast<ALCdevice*>(&other), 0, "", nullptr);
    dsal_on_event(ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT, 0x19D5 /* capture */, nullptr, 0, "", nullptr);
    PollAt(5003);
    EXPECT_EQ(al.reopenCalls, 1) << "another device's removal or a capture device changes nothing";
    // A removal that names no device does count, unlike the one above that names another device.
    dsal_on_event(ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT, ALC_PLAYBACK_DEVICE_SOFT, nullptr, 0, "", nullptr);
    PollAt(5004);
    EXPECT_EQ(al.reopenCalls, 2);

    // With events there is no polling of the default name.
    al.defaultDevice = "Headphones";
    // This is far beyond the two seconds after which the name would otherwise be compared. The
    // names feature is on here, so events take precedence over it.
    PollAt(20000);
    EXPECT_EQ(al.listQueries, 0);
    EXPECT_EQ(al.reopenCalls, 2);
    // The last release also takes the callback off, so that OpenAL's thread has nothing left to
    // call once the device is gone.
    dsal_ctx_release();
    EXPECT_FALSE(al.eventsEnabled);
    EXPECT_EQ(al.callback, nullptr);
}

// The connection is looked at on each pass with no waiting time: the loss is acted on at 300, only
// 100 ms after the pass before.
TEST_F(DeviceFollow, DisconnectOnlyReopensADeviceThatReportsItself) {
    Start(true, false, true, false);
    PollAt(100);
    EXPECT_EQ(al.reopenCalls, 0);
    al.answerConnected = false;  // no answer counts as connected
    al.connected = 0;
    PollAt(200);
    EXPECT_EQ(al.reopenCalls, 0);
    al.answerConnected = true;
    PollAt(300);
    EXPECT_EQ(al.reopenCalls, 1);
    al.connected = 1;
    PollAt(400);
    EXPECT_EQ(al.reopenCalls, 1);
}

// The interval runs from the opening at 1000. At 2999 only 1999 ms have passed and the list is not
// even queried; at 3000 it is queried and the new name found.
TEST_F(DeviceFollow, DefaultNameChangeIsSeenWithinTwoSeconds) {
    al.now = 1000;
    Start(true, false, false, true);
    al.defaultDevice = "Headphones";
    PollAt(2999);
    EXPECT_EQ(al.reopenCalls, 0);
    EXPECT_EQ(al.listQueries, 0);
    PollAt(3000);
    EXPECT_EQ(al.reopenCalls, 1);
    EXPECT_EQ(al.listQueries, 1);
    PollAt(5000);  // the same name again: no reopen
    EXPECT_EQ(al.reopenCalls, 1);
    EXPECT_EQ(al.listQueries, 2);
}

// All three sources report a change here, and ten seconds pass, yet without the reopen function no
// attempt may be made.
TEST_F(DeviceFollow, WithoutReopeningNothingIsFollowed) {
    Start(false, true, true, true);
    EXPECT_FALSE(al.eventsEnabled);
    dsal_follow_test_event(ALC_EVENT_TYPE_DEFAULT_DEVICE_CHANGED_SOFT);
    al.connected = 0;
    al.defaultDevice = "Headphones";
    PollAt(10000);
    EXPECT_EQ(dsal_follow_reopens(), 0);
}

TEST_F(DeviceFollow, AFailedReopenIsRetriedEveryTwoSecondsAcrossTheClockWrap) {
    const uint32_t t0 = 0xFFFFF000u;  // 4096 ms before the 32-bit clock wraps
    al.now = t0;
    Start(true, false, false, false);
    al.reopenFails = true;
    dsal_follow_test_event(ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT);
    PollAt(t0);
    // The counter holds attempts, not successes: this one failed and still counts.
    EXPECT_EQ(dsal_follow_reopens(), 1);
    dsal_follow_test_event(ALC_EVENT_TYPE_DEVICE_REMOVED_SOFT);  // waits for the retry time too
    PollAt(t0 + 1999);
    EXPECT_EQ(dsal_follow_reopens(), 1);
    PollAt(t0 + 2000);
    EXPECT_EQ(dsal_follow_reopens(), 2);
    PollAt(t0 + 4000);  // past the wrap
    EXPECT_EQ(dsal_follow_reopens(), 3);
    al.reopenFails = false;
    // In 32 bits t0 + 6000 comes out as 1904. An unsigned subtraction of the previous attempt's
    // time still gives 2000, so the retry is due.
    PollAt(t0 + 6000);
    EXPECT_EQ(dsal_follow_reopens(), 4);
    PollAt(t0 + 8000);
    EXPECT_EQ(dsal_follow_reopens(), 4) << "a successful reopen ends the retries";
}

}  // namespace
