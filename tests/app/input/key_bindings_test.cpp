// The key bindings: names both ways, texts that name no key, swapping on a taken
// key, "settings.ini" round trips and the capture of a new key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/input/kor_controls_local.h"
#include "fixtures/d3d_app_env.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_dinput.h"

namespace {

// Positions in both g_apszKorKeySettings and g_anKorKey, so these numbers have to follow the order
// of those two arrays. The list has just the actions the tests below touch.
enum { kPanLeft = 0, kZoomIn = 4, kTurnLeft = 8, kTurnRight = 9, kRaiseTerrain = 10 };

// The buffer is filled with '~' first and read back with strnlen, so a name left without its
// terminator shows up as trailing tildes in the failure text instead of reading past the array. A
// size above 32 would tell the callee that there is more room than buf has.
std::string Name(int code, int size = 32) {
    char buf[32];
    memset(buf, '~', sizeof buf);
    KorControls_KeyName(code, buf, size);
    return std::string(buf, strnlen(buf, sizeof buf));
}

struct NameCase {
    const char* text;
    int code;  // KorControls_KeyFromName(text)
};

class KeyFromName : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyFromName, parses) { EXPECT_EQ(KorControls_KeyFromName(GetParam().text), GetParam().code); }

// Zero means "no key" and -1 means "not a key name", and the cases keep them apart: "none" gives
// 0, but "0x00" gives -1, so no number can stand for unbound. Leading zeros are accepted
// ("0x0000FF" is 255), while 0x100 is one past the last code. The long run of F digits must be
// refused as a whole, not cut down to a small value that looks like a code. A bare "2A" lacks its
// prefix and "Left " has a trailing space, so neither is a name.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyFromName,
    ::testing::Values(NameCase{"Escape", DIK_ESCAPE}, NameCase{"left shift", DIK_LSHIFT},
                      NameCase{"PAGE UP", DIK_PRIOR}, NameCase{"Numpad Enter", DIK_NUMPADENTER},
                      NameCase{"Menu", DIK_APPS}, NameCase{"none", 0}, NameCase{"NONE", 0},
                      NameCase{"0x2A", DIK_LSHIFT}, NameCase{"0X2a", DIK_LSHIFT}, NameCase{"0x54", 0x54},
                      NameCase{"0x0000FF", 255}, NameCase{"0x00", -1}, NameCase{"0x100", -1},
                      NameCase{"0xFFFFFFFFFFFFFFFF1", -1}, NameCase{"0xZZ", -1}, NameCase{"0x", -1},
                      NameCase{"2A", -1}, NameCase{"Left ", -1}, NameCase{"", -1}, NameCase{nullptr, -1}));

TEST(KeyName, names_codes_and_writes_nothing_without_room) {
    EXPECT_EQ(Name(DIK_LEFT), "Left");
    EXPECT_EQ(Name(DIK_SYSRQ), "Print Screen");
    EXPECT_EQ(Name(0x54), "0x54");
    EXPECT_EQ(Name(0), "none");
    EXPECT_EQ(Name(256), "none");
    EXPECT_EQ(Name(-5), "none");
    // A size of 5 leaves room for four letters and the terminator.
    EXPECT_EQ(Name(DIK_NUMPADENTER, 5), "Nump");
    char untouched = '~';
    // With size 0 not even a terminator may be written, since the caller has given no byte to hold
    // it.
    KorControls_KeyName(DIK_A, &untouched, 0);
    EXPECT_EQ(untouched, '~');
}

// Reading back each name as its own code also proves that no two codes share a name: a duplicate
// could return just one of them. Codes without a name take the "0x" form, which the parser accepts
// too. A new entry in the name table changes the count of 105.
TEST(KeyName, every_code_reads_back_and_105_have_names) {
    int named = 0;
    for (int code = 1; code <= 255; ++code) {
        const std::string name = Name(code);
        EXPECT_EQ(KorControls_KeyFromName(name.c_str()), code) << name;
        named += name.compare(0, 2, "0x") != 0;
    }
    EXPECT_EQ(named, 105);
}

class KeyBindings : public KorD3DAppTest {
protected:
    static std::string Text(int index) { return KorSet_Str(g_apszKorKeySettings[index]); }
    // Setting the text alone does not show in g_anKorKey; the poll after it brings the codes in
    // line with the settings. The key state passed in is all zero, so the poll sees no key held.
    static void Bind(int index, const char* text) {
        KorSet_SetStr(g_apszKorKeySettings[index], text);
        uint8_t keys[256] = {};
        KorControls_Poll(keys);
    }
};

// Turn left is bound to N here although its compiled-in key is M. That difference lets the
// fallback cases below tell a real fallback from a binding that simply did not change.
TEST_F(KeyBindings, defaults_bind_the_settings_keys) {
    EXPECT_EQ(g_anKorKey[kPanLeft], DIK_LEFT);
    EXPECT_EQ(g_anKorKey[kTurnLeft], DIK_N);
    EXPECT_EQ(g_anKorKey[kTurnRight], DIK_M);
    EXPECT_EQ(g_anKorKey[16], DIK_NEXT);
}

struct FallbackCase {
    const char* text;
    int code;  // bound to turn left, whose compiled-in key is M
};

class KeyTexts : public KeyBindings, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(KeyTexts, bind_or_fall_back_to_the_compiled_in_key) {
    Bind(kTurnLeft, GetParam().text);
    EXPECT_EQ(g_anKorKey[kTurnLeft], GetParam().code);
    EXPECT_EQ(Text(kTurnLeft), GetParam().text) << "the text is kept as the player wrote it";
}

// "none" is a valid choice and leaves the action unbound with code 0. "Escape" is a proper key
// name, yet it cannot be bound, so it falls back just as the unreadable "Banana" and the
// out-of-range numbers do.
INSTANTIATE_TEST_SUITE_P(Texts, KeyTexts,
                         ::testing::Values(FallbackCase{"0x2A", DIK_LSHIFT}, FallbackCase{"none", 0},
                                           FallbackCase{"Banana", DIK_M}, FallbackCase{"Escape", DIK_M},
                                           FallbackCase{"0x00", DIK_M}, FallbackCase{"0x100", DIK_M},
                                           FallbackCase{"0xZZ", DIK_M}));

// Texts from the settings are taken as they stand, without the swap that KorControls_Assign makes,
// so both actions end up on the same key.
TEST_F(KeyBindings, two_actions_may_share_a_key_from_the_file) {
    Bind(kZoomIn, "Left");
    EXPECT_EQ(g_anKorKey[kZoomIn], DIK_LEFT);
    EXPECT_EQ(g_anKorKey[kPanLeft], DIK_LEFT);
}

// Turn left starts on N and raise terrain on F5. Giving F5 to turn left hands N to raise terrain,
// so no action loses its key, and both the texts and the codes change at once without a poll.
// Repeating the call changes nothing and therefore returns 0.
TEST_F(KeyBindings, assigning_a_taken_key_swaps_the_two) {
    EXPECT_EQ(KorControls_Assign(kTurnLeft, DIK_F5), 1);
    EXPECT_EQ(Text(kTurnLeft), "F5");
    EXPECT_EQ(Text(kRaiseTerrain), "N");
    EXPECT_EQ(g_anKorKey[kTurnLeft], DIK_F5);
    EXPECT_EQ(g_anKorKey[kRaiseTerrain], DIK_N);
    EXPECT_EQ(KorControls_Assign(kTurnLeft, DIK_F5), 0) << "already bound";
}

TEST_F(KeyBindings, assign_refuses_keys_and_bindings_out_of_reach) {
    // Code 0 would unbind, 256 lies past the key array, and Escape and the two Windows keys are
    // real keys that may not be bound.
    for (int code : {0, DIK_ESCAPE, DIK_LWIN, DIK_RWIN, 256}) EXPECT_EQ(KorControls_Assign(kTurnLeft, code), 0);
    EXPECT_EQ(KorControls_Assign(-1, DIK_F5), 0);
    EXPECT_EQ(KorControls_Assign(KOR_KEY_BINDINGS, DIK_F5), 0);
    EXPECT_EQ(Text(kTurnLeft), "N");
}

TEST_F(KeyBindings, bindings_are_saved_and_read_back) {
    ASSERT_EQ(KorControls_Assign(kTurnLeft, DIK_F5), 1);
    // Written straight into the settings, because 0x54 has no name and must survive the file in
    // its number form.
    KorSet_SetStr(g_apszKorKeySettings[kZoomIn], "0x54");
    ASSERT_EQ(KorSettings_Save(), 1);
    const std::string file = m_dir.ReadFile("user/settings.ini");
    EXPECT_NE(file.find("key_turn_left = F5"), std::string::npos) << file;
    EXPECT_NE(file.find("key_raise_terrain = N"), std::string::npos);

    // Both actions now differ from the saved file, so the values checked after the load can come
    // from nowhere else.
    ASSERT_EQ(KorControls_Assign(kTurnLeft, DIK_F9), 1);  // not saved
    Bind(kZoomIn, "End");
    ASSERT_EQ(KorSettings_Load(nullptr), 1);
    uint8_t keys[256] = {};
    KorControls_Poll(keys);
    EXPECT_EQ(g_anKorKey[kTurnLeft], DIK_F5);
    EXPECT_EQ(g_anKorKey[kRaiseTerrain], DIK_N);
    EXPECT_EQ(g_anKorKey[kZoomIn], 0x54);
}

// Left Ctrl has a lower code than F5, so it would win if the first poll had not recorded it as
// already held. F5 and F7 are pressed in the same frame, and the lower code, F5, is taken. As with
// KorControls_Assign, raise terrain then receives the N that turn left gave up.
TEST_F(KeyBindings, capture_binds_the_first_new_press_and_saves) {
    uint8_t keys[256] = {};
    keys[DIK_LCONTROL] = 0x80;  // held since before the capture
    KorControls_Poll(keys);
    keys[DIK_LCONTROL] = keys[DIK_LWIN] = keys[DIK_F7] = keys[DIK_F5] = 0x80;
    KorControls_CaptureKey(kTurnLeft, keys);
    EXPECT_EQ(Text(kTurnLeft), "F5");
    EXPECT_EQ(Text(kRaiseTerrain), "N");
    for (uint8_t b : keys) ASSERT_EQ(b, 0) << "the game sees no key this frame";
    EXPECT_NE(m_dir.ReadFile("user/settings.ini").find("key_turn_left = F5"), std::string::npos);
}

// Escape wins even with F5 pressed in the same frame. The key array is cleared on this path as
// well, so the F5 press does not reach the game.
TEST_F(KeyBindings, escape_ends_a_capture_without_change) {
    uint8_t keys[256] = {};
    keys[DIK_ESCAPE] = keys[DIK_F5] = 0x80;
    KorControls_CaptureKey(kTurnLeft, keys);
    EXPECT_EQ(Text(kTurnLeft), "N");
    EXPECT_EQ(keys[DIK_F5], 0);
}

}  // namespace
