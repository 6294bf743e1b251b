// Message boxes: buttons, default and escape buttons, icons, answers.
#include "platform/window/window_fixture.h"

#include <string>

namespace {

// Every row is shown twice through sdlw_MessageBoxA, first with the fake's initial answer,
// expected to be the default button, and then with Escape. Both calls leave a box in fake.boxes,
// and the first of them is compared with the row's labels, ids and icon flag. A separate window
// test covers null texts, the parent window and a box that SDL fails to show.
struct BoxCase {
    const char* name;
    UINT type;
    std::vector<std::string> labels;
    std::vector<int> ids;
    int returnAnswer;  // the default button
    int escapeAnswer;  // 0: Escape has no button
    uint32_t kind;
};

class MessageBoxes : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, offer_the_type_buttons_and_answer_by_key) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(sdlw_MessageBoxA(nullptr, "text", "caption", c.type), c.returnAnswer);
    fake.boxAnswer = FakeBoxAnswer::Escape;
    EXPECT_EQ(sdlw_MessageBoxA(nullptr, "text", "caption", c.type), c.escapeAnswer);
    // An ASSERT, because boxes[0] is read right after it and must exist.
    ASSERT_EQ(fake.boxes.size(), 2u);
    const FakeSdlBox& box = fake.boxes[0];
    EXPECT_EQ(box.labels, c.labels);
    std::vector<int> ids;
    for (const auto& b : box.buttons)
        ids.push_back(b.buttonID);
    EXPECT_EQ(ids, c.ids);
    // The icon flag is 0 for a box without an icon, but the left-to-right flag is expected even
    // then, so the order of the ids is the order of the buttons.
    EXPECT_EQ(box.flags, c.kind | sdl3::MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT);
    EXPECT_EQ(box.title, "caption");
    EXPECT_EQ(box.message, "text");
}

// Escape answers 0 where the type has no Cancel button, as in abort/retry/ignore and yes/no, while
// a lone OK also answers IDOK to Escape. A default number beyond the last button falls back to the
// first.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxes,
    ::testing::Values(
        BoxCase{"ok", MB_OK, {"OK"}, {IDOK}, IDOK, IDOK, 0},
        BoxCase{"ok_cancel_warning", MB_OKCANCEL | MB_ICONWARNING, {"OK", "Cancel"}, {IDOK, IDCANCEL}, IDOK,
                IDCANCEL, sdl3::MESSAGEBOX_WARNING},
        BoxCase{"abort_retry_ignore_third_default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
                {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0, 0},
        BoxCase{"yes_no_cancel_error", MB_YESNOCANCEL | MB_ICONERROR, {"Yes", "No", "Cancel"},
                {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL, sdl3::MESSAGEBOX_ERROR},
        BoxCase{"yes_no_second_default", MB_YESNO | MB_DEFBUTTON2, {"Yes", "No"}, {IDYES, IDNO}, IDNO, 0, 0},
        BoxCase{"retry_cancel_question", MB_RETRYCANCEL | MB_ICONQUESTION, {"Retry", "Cancel"},
                {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, sdl3::MESSAGEBOX_INFORMATION},
        BoxCase{"default_past_the_buttons_is_the_first", MB_OKCANCEL | MB_DEFBUTTON4, {"OK", "Cancel"},
                {IDOK, IDCANCEL}, IDOK, IDCANCEL, 0},
        BoxCase{"types_above_five_are_ok_alone", 7 | MB_DEFBUTTON2 | MB_ICONINFORMATION, {"OK"}, {IDOK}, IDOK,
                IDOK, sdl3::MESSAGEBOX_INFORMATION}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, message_box_defaults_parent_and_failure) {
    HWND h = Create();
    EXPECT_EQ(sdlw_MessageBoxA(h, nullptr, nullptr, MB_OK), IDOK);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].title, "Error");
    EXPECT_EQ(fake.boxes[0].message, "");
    EXPECT_EQ(fake.boxes[0].window, sdlw_window_of(h));
    EXPECT_NE(fake.boxes[0].window, nullptr);
    // A box that could not be shown answers 0, which is no button's id.
    fake.boxAnswer = FakeBoxAnswer::Fail;
    EXPECT_EQ(sdlw_MessageBoxA(nullptr, "x", "y", MB_OK), 0);
}

}  // namespace
