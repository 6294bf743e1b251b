// Message boxes through SDL3, with the buttons, keys and icon of the Win32 type.
#include "platform/window/sdlw_local.h"

namespace {

// Shows a Win32-style message box through SDL and returns the Win32 id of the pressed button. The
// low four bits of the type pick the button set, the next four the icon and the four after those
// the default button. The Win32 ids serve as SDL's button ids, so the answer needs no translation
// back. When SDL can't be loaded the system's own box is used, which lets even that failure be
// reported.
struct BoxButton {
    int id;
    const char* label;
};

struct ButtonSet {
    int count;
    BoxButton buttons[3];
};

// By the low four bits of the type; values above 5 offer OK alone.
const ButtonSet kButtonSets[6] = {
    {1, {{IDOK, "OK"}}},
    {2, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
    {3, {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}}},
    {3, {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}}},
    {2, {{IDYES, "Yes"}, {IDNO, "No"}}},
    {2, {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}},
};

// SDL has no question icon, so 0x20 shares the information icon with 0x40.
uint32_t BoxKind(UINT type) {
    switch (type & 0xF0) {
    case 0x10: return sdl3::MESSAGEBOX_ERROR;
    case 0x30: return sdl3::MESSAGEBOX_WARNING;
    case 0x20:
    case 0x40: return sdl3::MESSAGEBOX_INFORMATION;
    default: return 0;
    }
}

}  // namespace

int sdlw_MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    if (!sdlw_load())
        return MessageBoxA(nullptr, lpText, lpCaption, uType);
    UINT setIndex = uType & 0xF;
    // Type 0x104 gives set 4 and default 1: Yes and No, with No as the default. A default past the
    // end of the set falls back to the first button.
    UINT defIndex = (uType >> 8) & 0xF;
    if (setIndex > 5) {
        setIndex = 0;
        defIndex = 0;
    }
    const ButtonSet& set = kButtonSets[setIndex];
    if (defIndex >= static_cast<UINT>(set.count))
        defIndex = 0;

    sdl3::MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < set.count; ++i) {
        buttons[i].buttonID = set.buttons[i].id;
        buttons[i].text = set.buttons[i].label;
        if (static_cast<UINT>(i) == defIndex)
            buttons[i].flags |= sdl3::MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape presses Cancel, or a lone OK. Abort/Retry/Ignore and Yes/No get no Escape button.
        if (set.buttons[i].id == IDCANCEL || set.count == 1)
            buttons[i].flags |= sdl3::MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    sdl3::MessageBoxData data = {};
    data.flags = BoxKind(uType) | sdl3::MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = sdlw_window_of(hWnd);
    data.title = lpCaption ? lpCaption : "Error";
    data.message = lpText ? lpText : "";
    data.numbuttons = set.count;
    data.buttons = buttons;
    int pressed = 0;
    // A negative id means the box was closed without a button; it gives 0, as a failure does.
    if (!sdlw_sdl.SDL_ShowMessageBox(&data, &pressed) || pressed < 0)
        return 0;
    return pressed;
}
