// The user32 stand-in: border metrics, procedures kept per handle, console message
// boxes.
#include "compat/win32/win32.h"

#include <gtest/gtest.h>

namespace {

struct BorderCase {
    const char* name;
    DWORD style;
    BOOL menu;
    DWORD exStyle;
    // Because the rectangle starts empty, these four numbers are the border widths themselves,
    // negative at the left and top.
    RECT expected;  // the widened empty rectangle
};

class Borders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(Borders, widen_the_rectangle_by_the_style) {
    RECT r = {0, 0, 0, 0};
    ASSERT_TRUE(AdjustWindowRectEx(&r, GetParam().style, GetParam().menu, GetParam().exStyle));
    EXPECT_EQ(r.left, GetParam().expected.left);
    EXPECT_EQ(r.top, GetParam().expected.top);
    EXPECT_EQ(r.right, GetParam().expected.right);
    EXPECT_EQ(r.bottom, GetParam().expected.bottom);
}

// The expected tops add up from parts: a sizing frame of 8 and a caption of 23 make 31, a fixed
// frame of 3 and the same caption make 26, and a client edge of 2 and a menu of 20 make 22.
INSTANTIATE_TEST_SUITE_P(
    Styles, Borders,
    ::testing::Values(BorderCase{"popup", WS_POPUP, FALSE, 0, {0, 0, 0, 0}},
                      BorderCase{"sizing_caption", WS_CAPTION | WS_THICKFRAME, FALSE, 0, {-8, -31, 8, 8}},
                      BorderCase{"fixed_caption", WS_CAPTION, FALSE, 0, {-3, -26, 3, 3}},
                      BorderCase{"thin_border", WS_BORDER, FALSE, 0, {-1, -1, 1, 1}},
                      BorderCase{"menu_and_client_edge", WS_POPUP, TRUE, WS_EX_CLIENTEDGE, {-2, -22, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers 42 to WM_USER alone, so that number in a result proves that the message reached this
// procedure.
LRESULT CALLBACK Answer42(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_USER ? 42 : 0; }

TEST(Win32User, procedures_are_kept_per_handle_until_cleared) {
    // An invented handle without a window behind it; procedures are stored under its value.
    HWND h = reinterpret_cast<HWND>(uintptr_t{0x1234});
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    // Returns the value it replaces, which is 0 the first time and Answer42 when the entry is
    // cleared below.
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Answer42)), 0);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Answer42));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 42);
    EXPECT_EQ(CallWindowProcA(&Answer42, nullptr, WM_USER, 0, 0), 42);
    // The procedure passed in decides here, not the one kept for h, so a null procedure gives 0
    // although h still has Answer42.
    EXPECT_EQ(CallWindowProcA(nullptr, h, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_WNDPROC, 0), reinterpret_cast<LONG_PTR>(&Answer42));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetWindowLongPtrA(nullptr, GWLP_WNDPROC, 1), 0);
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE), 0);
    // In Win32 a zero answer to WM_NCCREATE stops the creation of the window, so the default must
    // be TRUE here and 0 for ordinary messages.
    EXPECT_EQ(DefWindowProcA(h, WM_NCCREATE, 0, 0), TRUE);
    EXPECT_EQ(DefWindowProcA(h, WM_PAINT, 0, 0), 0);
}

TEST(Win32User, message_boxes_answer_their_default_button) {
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_ICONERROR), IDOK);
    // The second of the two buttons is No. The null text and caption must be accepted.
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    // This box has two buttons, so a default of the fourth falls back to the first, which is
    // Retry.
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_RETRYCANCEL | MB_DEFBUTTON4), IDRETRY);
    // 9 is none of the defined button sets, and such a box answers OK whatever default is asked
    // for.
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", 9 | MB_DEFBUTTON2), IDOK);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_NE(LoadIconA(nullptr, "named"), nullptr);
}

}  // namespace
