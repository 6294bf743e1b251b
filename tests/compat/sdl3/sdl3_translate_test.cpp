// SDL2 events, flags and scancodes in SDL3's form.
#include "compat/sdl3/sdl3_translate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the translation from SDL2 to SDL3 in three parts: scancodes as a table of number pairs,
// window flags in both directions, and whole events. The event tests fill in an SDL2 event,
// translate it and compare the fields of the SDL3 event written through the pointer. A false
// return means that the event is not passed on, and the output is then not looked at.
struct ScancodeCase {
    int sdl2;
    int sdl3;
};

class Scancodes : public ::testing::TestWithParam<ScancodeCase> {};

TEST_P(Scancodes, take_sdl3_numbering) { EXPECT_EQ(Sdl3_ScancodeFromSdl2(GetParam().sdl2), GetParam().sdl3); }

// A scancode with no counterpart becomes 0, and so do the two out of range, SDL_NUM_SCANCODES and
// -1. The last argument names each case by its SDL2 number. Names must be unique and may not hold
// a minus sign, so -1 is named "sdl2_0_negative".
INSTANTIATE_TEST_SUITE_P(
    Keys, Scancodes,
    ::testing::Values(ScancodeCase{SDL_SCANCODE_A, 4}, ScancodeCase{SDL_SCANCODE_RGUI, 231},
                      ScancodeCase{SDL_SCANCODE_MODE, 257}, ScancodeCase{SDL_SCANCODE_AUDIONEXT, 267},
                      ScancodeCase{SDL_SCANCODE_AUDIOPREV, 268}, ScancodeCase{SDL_SCANCODE_AUDIOSTOP, 269},
                      ScancodeCase{SDL_SCANCODE_AUDIOPLAY, 271}, ScancodeCase{SDL_SCANCODE_AUDIOMUTE, 127},
                      ScancodeCase{SDL_SCANCODE_MEDIASELECT, 272}, ScancodeCase{SDL_SCANCODE_WWW, 0},
                      ScancodeCase{SDL_SCANCODE_AC_SEARCH, 280}, ScancodeCase{SDL_SCANCODE_AC_BOOKMARKS, 286},
                      ScancodeCase{SDL_SCANCODE_BRIGHTNESSUP, 0}, ScancodeCase{SDL_SCANCODE_EJECT, 270},
                      ScancodeCase{SDL_SCANCODE_SLEEP, 258}, ScancodeCase{SDL_SCANCODE_AUDIOREWIND, 266},
                      ScancodeCase{SDL_SCANCODE_AUDIOFASTFORWARD, 265}, ScancodeCase{SDL_SCANCODE_ENDCALL, 290},
                      ScancodeCase{SDL_NUM_SCANCODES, 0}, ScancodeCase{-1, 0}),
    [](const auto& info) { return "sdl2_" + std::to_string(info.param.sdl2 < 0 ? 0 : info.param.sdl2) +
                                  (info.param.sdl2 < 0 ? "_negative" : ""); });

TEST(Sdl3Flags, renumbered_flags_move_both_ways) {
    // SDL_WINDOW_SHOWN has no SDL3 flag and is dropped. The whole value is compared, so a stray
    // bit would fail the test.
    EXPECT_EQ(Sdl3_FlagsFromSdl2(SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_INPUT_FOCUS),
              sdl3::WINDOW_RESIZABLE | sdl3::WINDOW_INPUT_FOCUS);
    EXPECT_EQ(Sdl3_FlagsFromSdl2(SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR), sdl3::WINDOW_ALWAYS_ON_TOP);
    // SDL2's desktop fullscreen is the fullscreen bit plus one more. Both must fold into SDL3's
    // single flag, and the way back must set both again.
    EXPECT_EQ(Sdl3_FlagsFromSdl2(SDL_WINDOW_FULLSCREEN_DESKTOP), sdl3::WINDOW_FULLSCREEN);
    EXPECT_EQ(Sdl3_FlagsToSdl2(sdl3::WINDOW_HIDDEN | sdl3::WINDOW_BORDERLESS | sdl3::WINDOW_OPENGL),
              Uint32(SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL));
    EXPECT_EQ(Sdl3_FlagsToSdl2(sdl3::WINDOW_FULLSCREEN), Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    // None of these has an SDL2 flag to go to, so nothing may be left.
    EXPECT_EQ(Sdl3_FlagsToSdl2(sdl3::WINDOW_MOUSE_RELATIVE_MODE | sdl3::WINDOW_MODAL | sdl3::WINDOW_OCCLUDED), 0u);
}

TEST(Sdl3Events, window_events_are_no_longer_nested) {
    SDL_Event in = {};
    in.type = SDL_WINDOWEVENT;
    in.window.event = SDL_WINDOWEVENT_MINIMIZED;
    in.window.windowID = 3;
    in.window.timestamp = 7;
    sdl3::Event out;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.type, uint32_t{sdl3::EVENT_WINDOW_MINIMIZED});
    EXPECT_EQ(out.window.windowID, 3u);
    // SDL2 counts milliseconds and SDL3 nanoseconds: 7 becomes 7 * 1000000.
    EXPECT_EQ(out.window.timestamp, 7000000u);
    in.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.type, uint32_t{sdl3::EVENT_WINDOW_CLOSE_REQUESTED});
    // A window event can be refused for its inner kind alone, while the outer type is still one
    // that is translated.
    in.window.event = SDL_WINDOWEVENT_TAKE_FOCUS;
    EXPECT_FALSE(Sdl3_TranslateEvent(in, &out));
    in.type = SDL_TEXTINPUT;
    EXPECT_FALSE(Sdl3_TranslateEvent(in, &out));
}

TEST(Sdl3Events, keys_take_sdl3_scancodes_and_keycodes) {
    SDL_Event in = {};
    in.type = SDL_KEYDOWN;
    in.key.state = SDL_PRESSED;
    in.key.repeat = 1;
    in.key.keysym.scancode = SDL_SCANCODE_SLEEP;
    in.key.keysym.sym = SDLK_SLEEP;
    in.key.keysym.mod = KMOD_LSHIFT;
    sdl3::Event out;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.type, uint32_t{sdl3::EVENT_KEY_DOWN});
    EXPECT_EQ(out.key.scancode, sdl3::SCANCODE_SLEEP);
    // SDL2 builds this keycode from its own scancode, 282, so copying it would be wrong. It has to
    // be made again from SDL3's 258.
    EXPECT_EQ(out.key.key, sdl3::K_SCANCODE_MASK | 258u);
    EXPECT_TRUE(out.key.down);
    EXPECT_TRUE(out.key.repeat);
    EXPECT_EQ(out.key.mod, KMOD_LSHIFT);
    in.type = SDL_KEYUP;
    in.key.state = SDL_RELEASED;
    in.key.keysym.scancode = SDL_SCANCODE_Q;
    in.key.keysym.sym = 'q';
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.type, uint32_t{sdl3::EVENT_KEY_UP});
    // A key that stands for a character has that character as its keycode, which passes through
    // unchanged.
    EXPECT_EQ(out.key.key, uint32_t{'q'});
    EXPECT_FALSE(out.key.down);
}

TEST(Sdl3Events, mouse_coordinates_become_floats) {
    SDL_Event in = {};
    in.type = SDL_MOUSEMOTION;
    in.motion.windowID = 2;
    in.motion.x = 10;
    in.motion.y = -4;
    in.motion.xrel = 3;
    in.motion.state = SDL_BUTTON_LMASK;
    sdl3::Event out;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.motion.x, 10.0f);
    EXPECT_EQ(out.motion.y, -4.0f);
    EXPECT_EQ(out.motion.xrel, 3.0f);
    EXPECT_EQ(out.motion.state, 1u);

    in = {};
    // SDL_Event is a union, so it is cleared before each new kind. Otherwise bytes of the motion
    // event would turn up as button fields.
    in.type = SDL_MOUSEBUTTONUP;
    in.button.button = SDL_BUTTON_X2;
    in.button.state = SDL_RELEASED;
    in.button.x = 5;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    EXPECT_EQ(out.type, uint32_t{sdl3::EVENT_MOUSE_BUTTON_UP});
    EXPECT_EQ(out.button.button, 5);
    EXPECT_FALSE(out.button.down);
    EXPECT_EQ(out.button.x, 5.0f);

    in = {};
    in.type = SDL_MOUSEWHEEL;
    in.wheel.y = 1;
    in.wheel.preciseY = 1.5f;
    in.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.wheel.mouseX = 30;
    ASSERT_TRUE(Sdl3_TranslateEvent(in, &out));
    // The float comes from preciseY and not from the whole number y, which is kept apart in
    // integer_y. Taking y would lose the half notch.
    EXPECT_EQ(out.wheel.y, 1.5f);
    EXPECT_EQ(out.wheel.integer_y, 1);
    EXPECT_EQ(out.wheel.direction, sdl3::MOUSEWHEEL_FLIPPED);
    EXPECT_EQ(out.wheel.mouse_x, 30.0f);
}

}  // namespace
