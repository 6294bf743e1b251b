// DirectInput 8 on the fake SDL: creation, formats, cooperative levels, acquisition,
// and the state fed by events.
#include "platform/window/sdlw_dinput.h"
#include "platform/window/window_fixture.h"

#include <cstring>
#include <string>

namespace {

// Fixture that opens a window on the fake SDL, gives it focus and creates the DirectInput object.
// Devices made through its helpers are recorded and given back at the end, so a test that releases
// one itself has to take it off the list first.
class DirectInputTest : public WindowTest {
protected:
    // The order matters: Focus looks the window up in the fake, so the window must exist by then,
    // and a foreground device is refused acquisition while the window lacks focus. The ASSERTs
    // stop the set-up before a null handle is used.
    void SetUp() override {
        WindowTest::SetUp();
        hWnd = Create();
        ASSERT_NE(hWnd, nullptr);
        Focus(true);
        ASSERT_EQ(sdlw_DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&di),
                                          nullptr),
                  DI_OK);
    }
    // Gives back one reference for each recorded device, then the fixture's own reference to the
    // object, all before the base class tears down the fake. The null check lets a test release
    // the object itself and set di to nullptr.
    void TearDown() override {
        for (IDirectInputDevice8A* d : devices)
            d->Release();
        if (di)
            di->Release();
        WindowTest::TearDown();
    }
    // Changes only the fake window's flag and queues no event. A test that wants the loss to be
    // noticed as an event has to push EVENT_WINDOW_FOCUS_LOST as well.
    void Focus(bool focused) {
        FakeSdlWindow* w = fake.Find(IdOf(hWnd));
        w->flags = focused ? (w->flags | sdl3::WINDOW_INPUT_FOCUS) : (w->flags & ~sdl3::WINDOW_INPUT_FOCUS);
    }
    // A null format or a zero level skips that call, which leaves the device unset so that a test
    // can make the call itself and check its answer. The reference belongs to the devices list.
    IDirectInputDevice8A* Device(REFGUID kind, const DIDATAFORMAT* format, DWORD level) {
        IDirectInputDevice8A* d = nullptr;
        EXPECT_EQ(di->CreateDevice(kind, &d, nullptr), DI_OK);
        devices.push_back(d);
        if (format) {
            EXPECT_EQ(d->SetDataFormat(format), DI_OK);
        }
        if (level) {
            EXPECT_EQ(d->SetCooperativeLevel(hWnd, level), DI_OK);
        }
        return d;
    }
    // Returned already acquired, which also puts the window into relative mouse mode. It needs the
    // window to have focus.
    IDirectInputDevice8A* GameMouse() {
        IDirectInputDevice8A* m = Device(GUID_SysMouse, &c_dfDIMouse2, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
        EXPECT_EQ(m->Acquire(), DI_OK);
        return m;
    }
    // Unlike GameMouse, this one is not acquired, so a test can feed keys before calling Acquire.
    IDirectInputDevice8A* GameKeyboard() {
        return Device(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
    }
    // Reading uses up the motion and wheel gathered so far, so two calls in a row give different
    // answers. The 0xEE filling makes a field that GetDeviceState leaves unwritten stand out.
    // Tests call this straight after pushing events, with no message call between, so the read
    // itself has to take the waiting events in.
    DIMOUSESTATE2 Read(IDirectInputDevice8A* mouse) {
        DIMOUSESTATE2 s;
        std::memset(&s, 0xEE, sizeof(s));
        EXPECT_EQ(mouse->GetDeviceState(sizeof(s), &s), DI_OK);
        return s;
    }

    HWND hWnd = nullptr;
    IDirectInput8A* di = nullptr;
    std::vector<IDirectInputDevice8A*> devices;
};

// One refused creation. With outer set, a non-null outer object is passed, which asks for COM
// aggregation.
struct CreateCase {
    const char* name;
    DWORD version;
    const GUID* iid;
    bool outer;
    HRESULT expected;
};

class DirectInputCreate : public WindowTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(DirectInputCreate, answers_and_clears_the_out_pointer) {
    const CreateCase& c = GetParam();
    // No object lives at this address; it only has to be non-null, so the call may compare it with
    // null but not use it.
    IUnknown* outer = reinterpret_cast<IUnknown*>(uintptr_t{16});
    // Starts as a non-null value so that the clearing of the pointer on failure can be seen.
    void* out = this;
    EXPECT_EQ(sdlw_DirectInput8Create(nullptr, c.version, *c.iid, &out, c.outer ? outer : nullptr), c.expected);
    EXPECT_EQ(out, nullptr);
}

// Each case spoils one argument and keeps the others valid, so the expected code can come from
// that argument alone. Versions 0x0700 and 0x0801 lie on either side of the accepted 0x0800 and
// get different errors.
INSTANTIATE_TEST_SUITE_P(
    Failures, DirectInputCreate,
    ::testing::Values(CreateCase{"aggregation", 0x0800, &IID_IDirectInput8A, true, CLASS_E_NOAGGREGATION},
                      CreateCase{"old_version", 0x0700, &IID_IDirectInput8A, false, DIERR_OLDDIRECTINPUTVERSION},
                      CreateCase{"newer_version", 0x0801, &IID_IDirectInput8A, false, DIERR_BETADIRECTINPUTVERSION},
                      CreateCase{"other_interface", 0x0800, &GUID_SysMouse, false, E_NOINTERFACE}),
    [](const auto& info) { return std::string(info.param.name); });

// No window is created here, so the DirectInput call is the one that has to bring video up and
// report its failure. The null out pointer is refused with its own code, E_INVALIDARG.
TEST_F(WindowTest, direct_input_needs_video_and_an_out_pointer) {
    EXPECT_EQ(sdlw_DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, nullptr, nullptr), E_INVALIDARG);
    fake.initSucceeds = false;
    void* out = this;
    EXPECT_EQ(sdlw_DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, &out, nullptr), E_FAIL);
    EXPECT_EQ(out, nullptr);
}

TEST_F(DirectInputTest, object_queries_devices_and_unprovided_slots) {
    void* out = nullptr;
    EXPECT_EQ(di->QueryInterface(IID_IDirectInputDevice8A, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(di->QueryInterface(IID_IDirectInput8A, nullptr), E_INVALIDARG);
    ASSERT_EQ(di->QueryInterface(IID_IDirectInput8A, &out), S_OK);
    EXPECT_EQ(out, di);
    // Returns the reference that QueryInterface added; the 1 left is the fixture's own.
    EXPECT_EQ(di->Release(), 1u);
    EXPECT_EQ(di->GetDeviceStatus(GUID_SysMouse), DI_OK);
    EXPECT_EQ(di->GetDeviceStatus(GUID_SysKeyboard), DI_OK);
    EXPECT_EQ(di->GetDeviceStatus(IID_IDirectInput8A), DIERR_DEVICENOTREG);
    EXPECT_EQ(di->EnumDevices(0, nullptr, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(di->Initialize(nullptr, 0x0800), DI_OK);

    // Any non-null value, to see it cleared.
    IDirectInputDevice8A* d = reinterpret_cast<IDirectInputDevice8A*>(uintptr_t{8});
    EXPECT_EQ(di->CreateDevice(GUID_XAxis, &d, nullptr), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(d, nullptr);
    d = reinterpret_cast<IDirectInputDevice8A*>(uintptr_t{8});
    EXPECT_EQ(di->CreateDevice(GUID_SysMouse, &d, reinterpret_cast<IUnknown*>(uintptr_t{8})), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(di->CreateDevice(GUID_SysMouse, nullptr, nullptr), DIERR_INVALIDPARAM);

    IDirectInputDevice8A* mouse = Device(GUID_SysMouse, nullptr, 0);
    EXPECT_EQ(mouse->QueryInterface(IID_IDirectInputDevice8A, &out), S_OK);
    // Undoes the reference added by QueryInterface on the line before. The one left belongs to the
    // devices list and is released in TearDown.
    EXPECT_EQ(mouse->Release(), 1u);
    EXPECT_EQ(mouse->GetCapabilities(nullptr), E_NOTIMPL);
    EXPECT_EQ(mouse->GetDeviceData(0, nullptr, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(mouse->SetProperty(GUID_XAxis, nullptr), E_NOTIMPL);
    // Even a call that answers E_NOTIMPL has to clear its out pointer, so a caller that ignores
    // the result does not go on with a stray one.
    IDirectInputEffect* effect = reinterpret_cast<IDirectInputEffect*>(uintptr_t{8});
    EXPECT_EQ(mouse->CreateEffect(GUID_XAxis, nullptr, &effect, nullptr), E_NOTIMPL);
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(mouse->GetImageInfo(nullptr), E_NOTIMPL);
    EXPECT_EQ(mouse->Poll(), DIERR_NOTACQUIRED);
}

TEST_F(DirectInputTest, releasing_the_last_device_frees_the_released_object) {
    IDirectInputDevice8A* mouse = Device(GUID_SysMouse, nullptr, 0);
    // The test makes the last release itself; leaving the entry would have TearDown release a
    // freed device.
    devices.clear();
    // The device holds the object: the game's release leaves one reference.
    EXPECT_EQ(di->AddRef(), 3u);
    // The 3 is made up of the fixture's reference, the device's and the AddRef just made. Two
    // releases take away the last and the first, so the object lives on through the device alone.
    EXPECT_EQ(di->Release(), 2u);
    EXPECT_EQ(di->Release(), 1u);
    // The fixture's reference is gone, so TearDown must not release it a second time.
    di = nullptr;
    EXPECT_EQ(mouse->Release(), 0u);  // frees both (a sanitizer build sees any leak)
}

struct FormatCase {
    const char* name;
    bool mouse;
    DWORD dataSize;
    DWORD structSize;
    DWORD objSize;
    HRESULT expected;
};

class DataFormats : public DirectInputTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DataFormats, accept_the_sizes_of_the_device) {
    const FormatCase& c = GetParam();
    IDirectInputDevice8A* d = Device(c.mouse ? GUID_SysMouse : GUID_SysKeyboard, nullptr, 0);
    // Starts from a valid format and changes only the three sizes. The keyboard_256 case is
    // accepted although it still carries the mouse's flags and object list, so acceptance does not
    // depend on those matching the device.
    DIDATAFORMAT f = c_dfDIMouse;
    f.dwDataSize = c.dataSize;
    f.dwSize = c.structSize;
    f.dwObjSize = c.objSize;
    EXPECT_EQ(d->SetDataFormat(&f), c.expected);
}

// DIDATAFORMAT holds a pointer, so its size differs between 32-bit and 64-bit builds; sizeof keeps
// the cases right for both.
constexpr DWORD kFmt = sizeof(DIDATAFORMAT);
constexpr DWORD kObj = sizeof(DIOBJECTDATAFORMAT);
// A mouse state is three 4-byte axes plus 4 or 8 buttons, hence 16 or 20 bytes; a keyboard state
// has one byte for each of 256 key codes. A size that fits the other kind of device is refused.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DataFormats,
    ::testing::Values(FormatCase{"mouse_16", true, 16, kFmt, kObj, DI_OK},
                      FormatCase{"mouse_20", true, 20, kFmt, kObj, DI_OK},
                      FormatCase{"mouse_256", true, 256, kFmt, kObj, DIERR_INVALIDPARAM},
                      FormatCase{"keyboard_256", false, 256, kFmt, kObj, DI_OK},
                      FormatCase{"keyboard_20", false, 20, kFmt, kObj, DIERR_INVALIDPARAM},
                      FormatCase{"wrong_structure_size", true, 16, kFmt + 4, kObj, DIERR_INVALIDPARAM},
                      FormatCase{"wrong_object_size", true, 16, kFmt, kObj - 4, DIERR_INVALIDPARAM}),
    [](const auto& info) { return std::string(info.param.name); });

// One call to SetCooperativeLevel. tableWindow chooses between the fixture's real window and a
// handle that no window has.
struct LevelCase {
    const char* name;
    DWORD flags;
    bool tableWindow;
    HRESULT expected;
};

class CooperativeLevels : public DirectInputTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CooperativeLevels, check_their_flags_in_order) {
    const LevelCase& c = GetParam();
    IDirectInputDevice8A* d = Device(GUID_SysKeyboard, nullptr, 0);
    HWND other = reinterpret_cast<HWND>(uintptr_t{0x999});
    EXPECT_EQ(d->SetCooperativeLevel(c.tableWindow ? hWnd : other, c.flags), c.expected);
}

// A valid level has exactly one of the exclusive pair and one of the foreground pair. The order of
// the checks shows in foreground_and_background: it contains exclusive and background too, yet
// gets DIERR_INVALIDPARAM and not the E_NOTIMPL of exclusive_background, so the pairs are checked
// first. Only the background level accepts an unknown window.
INSTANTIATE_TEST_SUITE_P(
    Flags, CooperativeLevels,
    ::testing::Values(
        LevelCase{"exclusive_foreground_nowinkey", DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, true, DI_OK},
        LevelCase{"nonexclusive_background_any_window", DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, false, DI_OK},
        LevelCase{"exclusive_background", DISCL_EXCLUSIVE | DISCL_BACKGROUND, true, E_NOTIMPL},
        LevelCase{"foreground_and_background", DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, true,
                  DIERR_INVALIDPARAM},
        LevelCase{"both_exclusive_kinds", DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, true,
                  DIERR_INVALIDPARAM},
        LevelCase{"neither_exclusive_kind", DISCL_FOREGROUND, true, DIERR_INVALIDPARAM},
        LevelCase{"unknown_bits", DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | 0x20, true, DIERR_INVALIDPARAM},
        LevelCase{"foreground_needs_a_table_window", DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, false,
                  DIERR_INVALIDPARAM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectInputTest, acquired_devices_refuse_changes) {
    IDirectInputDevice8A* mouse = Device(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    // Acquisition does not nest: the second call answers S_FALSE, which is still a success code,
    // and a single Unacquire below ends it.
    EXPECT_EQ(mouse->Acquire(), S_FALSE);
    EXPECT_EQ(mouse->Poll(), DI_NOEFFECT);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DIERR_ACQUIRED);
    EXPECT_EQ(mouse->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DIERR_ACQUIRED);
    // The old format stays: a 20-byte read fails, a 16-byte one works.
    DIMOUSESTATE2 s2;
    EXPECT_EQ(mouse->GetDeviceState(sizeof(s2), &s2), DIERR_INVALIDPARAM);
    DIMOUSESTATE s;
    EXPECT_EQ(mouse->GetDeviceState(sizeof(s), &s), DI_OK);
    EXPECT_EQ(mouse->GetDeviceState(sizeof(s), nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->Unacquire(), DI_OK);
    EXPECT_EQ(mouse->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(mouse->GetDeviceState(sizeof(s), &s), DIERR_NOTACQUIRED);
    // A cooperative level alone is not enough: Acquire refuses a device until a data format has
    // been set.
    IDirectInputDevice8A* noFormat = Device(GUID_SysKeyboard, nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    EXPECT_EQ(noFormat->Acquire(), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputTest, motion_carries_fractions_to_the_next_read) {
    IDirectInputDevice8A* mouse = GameMouse();
    // The two halves on X add up to a whole 1. On Y, -0.5 is cut toward zero, reads as 0 and is
    // kept, so that slow movement is not lost between reads.
    fake.PushMotion(IdOf(hWnd), 0, 0, 0.5f, -0.5f);
    fake.PushMotion(IdOf(hWnd), 0, 0, 0.5f, 0.0f);
    DIMOUSESTATE2 s = Read(mouse);
    EXPECT_EQ(s.lX, 1);
    EXPECT_EQ(s.lY, 0);  // -0.5 waits
    fake.PushMotion(IdOf(hWnd), 0, 0, 0.0f, -0.75f);
    s = Read(mouse);
    EXPECT_EQ(s.lX, 0);
    EXPECT_EQ(s.lY, -1);  // -0.5 - 0.75, a quarter left over
    // 3000000000 is more than a LONG can hold. The first read gives the maximum, 2147483647, and
    // roughly 852 million stay behind for the second.
    fake.PushMotion(IdOf(hWnd), 0, 0, 3.0e9f, 0.0f);
    EXPECT_EQ(Read(mouse).lX, 2147483647);  // held to 32 bits, the rest carried
    EXPECT_GT(Read(mouse).lX, 0);
}

// One notch counts as 120, and the first read takes it, so the second gives 0. The flipped flag
// reverses the sign: half a notch gives -60.
TEST_F(DirectInputTest, a_wheel_notch_reads_once) {
    IDirectInputDevice8A* mouse = GameMouse();
    fake.PushWheel(IdOf(hWnd), 1.0f);
    EXPECT_EQ(Read(mouse).lZ, 120);
    EXPECT_EQ(Read(mouse).lZ, 0);
    fake.PushWheel(IdOf(hWnd), 0.5f, true);
    EXPECT_EQ(Read(mouse).lZ, -60);
}

TEST_F(DirectInputTest, motion_while_not_acquired_is_lost) {
    IDirectInputDevice8A* mouse = Device(GUID_SysMouse, &c_dfDIMouse2, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    fake.PushMotion(IdOf(hWnd), 0, 0, 5.0f, 5.0f);
    MSG m;
    // Makes the layer take the motion in while the device is not yet acquired, even though nothing
    // is removed. Without this call the event would still be waiting at Acquire, and the test
    // would no longer show what happens to earlier motion.
    sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(Read(mouse).lX, 0);
}

TEST_F(DirectInputTest, formats_of_16_and_20_bytes_copy_4_and_8_buttons) {
    // Two mouse devices are acquired side by side: each has its own format, and the same events
    // must reach both.
    IDirectInputDevice8A* small = Device(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    IDirectInputDevice8A* large = Device(GUID_SysMouse, &c_dfDIMouse2, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_EQ(small->Acquire(), DI_OK);
    ASSERT_EQ(large->Acquire(), DI_OK);
    // Left, right, middle, extra 1 and extra 2 in DirectInput's order.
    for (uint8_t b : {1, 2, 3, 4, 5})
        fake.PushButton(IdOf(hWnd), b, true, 0, 0);
    // SDL numbers the middle button 2 and the right one 3, while DirectInput puts right at index 1
    // and middle at index 2. Releasing SDL's button 2 must therefore clear index 2, which tells a
    // swapped mapping apart from a right one.
    fake.PushButton(IdOf(hWnd), 2, false, 0, 0);
    BYTE buf[24];
    std::memset(buf, 0xEE, sizeof(buf));
    ASSERT_EQ(small->GetDeviceState(16, buf), DI_OK);
    // Buttons start at byte 12, after the three axes. The fifth button has no place in the 16-byte
    // format, and the 0xEE still at byte 16 shows that nothing was written past the end. Byte 20
    // does the same for the larger format below.
    EXPECT_EQ(std::vector<BYTE>(buf + 12, buf + 17), (std::vector<BYTE>{0x80, 0x80, 0, 0x80, 0xEE}));
    std::memset(buf, 0xEE, sizeof(buf));
    ASSERT_EQ(large->GetDeviceState(20, buf), DI_OK);
    EXPECT_EQ(std::vector<BYTE>(buf + 12, buf + 21), (std::vector<BYTE>{0x80, 0x80, 0, 0x80, 0x80, 0, 0, 0, 0xEE}));
}

TEST_F(DirectInputTest, focus_loss_reports_input_lost_then_not_acquired) {
    IDirectInputDevice8A* mouse = GameMouse();
    IDirectInputDevice8A* keyboard = GameKeyboard();
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_TRUE(fake.windows[0].relativeMouse);
    // Flag and event are both needed to act out a real loss: the flag stays off for the later
    // Acquire, while the event is what the next read finds waiting.
    Focus(false);
    fake.PushWindow(sdl3::EVENT_WINDOW_FOCUS_LOST, IdOf(hWnd));
    BYTE keys[256];
    // The loss is reported once for each device. The keyboard's second read says only that it is
    // not acquired, while the mouse still has its own DIERR_INPUTLOST to give.
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
    DIMOUSESTATE2 s;
    EXPECT_EQ(mouse->GetDeviceState(sizeof(s), &s), DIERR_INPUTLOST);
    EXPECT_FALSE(fake.windows[0].relativeMouse);
    EXPECT_EQ(mouse->Acquire(), E_ACCESSDENIED);
    // Only the flag is set and no focus event is pushed, yet Acquire succeeds again: it goes by
    // the window's present state. Reacquiring also brings relative mode back.
    Focus(true);
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_TRUE(fake.windows[0].relativeMouse);
}

TEST_F(DirectInputTest, minimising_or_destroying_the_window_takes_acquisition) {
    IDirectInputDevice8A* keyboard = GameKeyboard();
    IDirectInputDevice8A* background = Device(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(background->Acquire(), DI_OK);
    // The focus flag is left on, so minimising by itself has to take the foreground keyboard away,
    // and the Acquire further down can succeed at once. The second event carries the id 0, which
    // names no window.
    fake.PushWindow(sdl3::EVENT_WINDOW_MINIMIZED, IdOf(hWnd));
    fake.PushWindow(sdl3::EVENT_WINDOW_FOCUS_LOST, 0);
    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
    EXPECT_EQ(background->GetDeviceState(256, keys), DI_OK);  // background devices keep it
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    IDirectInputDevice8A* mouse = GameMouse();
    // Destroying the window takes acquisition from both foreground devices, and the mouse can't
    // get it back because its window is gone. The devices themselves stay valid objects and are
    // released in TearDown.
    sdlw_DestroyWindow(hWnd);
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
    EXPECT_EQ(mouse->GetDeviceState(sizeof(DIMOUSESTATE2), keys), DIERR_INPUTLOST);
    EXPECT_EQ(mouse->Acquire(), E_ACCESSDENIED);
}

// Key state is followed whether or not a device is acquired, unlike mouse motion, which is lost. A
// key already down at Acquire would otherwise read as up until pressed again.
TEST_F(DirectInputTest, a_key_held_before_acquisition_reads_as_down) {
    IDirectInputDevice8A* keyboard = GameKeyboard();
    fake.PushKey(4, true);    // A
    fake.PushKey(259, true);  // Wake, numbered above 258
    fake.PushKey(600, true);  // past the table: ignored
    MSG m;
    // Takes the three key events in before Acquire, so that they truly come from the time before
    // acquisition.
    sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    BYTE keys[256];
    ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0x80);
    EXPECT_EQ(keys[DIK_WAKE], 0x80);
    EXPECT_EQ(keys[DIK_B], 0);
    // The releases are read without a message call, so GetDeviceState has to take them in by
    // itself.
    fake.PushKey(4, false);
    fake.PushKey(259, false);
    ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0);
    EXPECT_EQ(keys[DIK_WAKE], 0);
}

TEST_F(DirectInputTest, releasing_an_acquired_exclusive_mouse_ends_relative_mode) {
    IDirectInputDevice8A* mouse = GameMouse();
    EXPECT_TRUE(fake.windows[0].relativeMouse);
    // The test releases the device itself, so TearDown must not do it again. There is no Unacquire
    // before the release: the last Release has to end relative mode, or the window would keep the
    // mouse after its device is gone.
    devices.clear();
    EXPECT_EQ(mouse->Release(), 0u);
    EXPECT_FALSE(fake.windows[0].relativeMouse);
}

}  // namespace
