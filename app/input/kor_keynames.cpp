// Key codes and the names that "settings.ini" and the options page show for them.
#include <cstdio>

#include "app/input/kor_controls.h"
#include "platform/window/sdlw_dinput.h"

namespace {

// Translates between key codes and their texts in both directions, using one constant table. Codes
// 1 to 255 with a name use it, the others are written in hex, and 0 stands for no key, written
// "none". What KorControls_KeyName writes into a large enough buffer, KorControls_KeyFromName
// reads back as the same code. Nothing here changes at run time, so the two can be called in any
// order.
struct KorKeyName {
    uint8_t bCode;  // DirectInput key code
    // Must be unique regardless of case, since a search by name stops at the first match.
    const char* pszName;
};

// In ascending code order.
const KorKeyName s_aKeyNames[] = {
    {DIK_ESCAPE, "Escape"},
    {DIK_1, "1"},
    {DIK_2, "2"},
    {DIK_3, "3"},
    {DIK_4, "4"},
    {DIK_5, "5"},
    {DIK_6, "6"},
    {DIK_7, "7"},
    {DIK_8, "8"},
    {DIK_9, "9"},
    {DIK_0, "0"},
    {DIK_MINUS, "Minus"},
    {DIK_EQUALS, "Equals"},
    {DIK_BACK, "Backspace"},
    {DIK_TAB, "Tab"},
    {DIK_Q, "Q"},
    {DIK_W, "W"},
    {DIK_E, "E"},
    {DIK_R, "R"},
    {DIK_T, "T"},
    {DIK_Y, "Y"},
    {DIK_U, "U"},
    {DIK_I, "I"},
    {DIK_O, "O"},
    {DIK_P, "P"},
    {DIK_LBRACKET, "Left bracket"},
    {DIK_RBRACKET, "Right bracket"},
    {DIK_RETURN, "Return"},
    {DIK_LCONTROL, "Left Ctrl"},
    {DIK_A, "A"},
    {DIK_S, "S"},
    {DIK_D, "D"},
    {DIK_F, "F"},
    {DIK_G, "G"},
    {DIK_H, "H"},
    {DIK_J, "J"},
    {DIK_K, "K"},
    {DIK_L, "L"},
    {DIK_SEMICOLON, "Semicolon"},
    {DIK_APOSTROPHE, "Apostrophe"},
    {DIK_GRAVE, "Grave"},
    {DIK_LSHIFT, "Left Shift"},
    {DIK_BACKSLASH, "Backslash"},
    {DIK_Z, "Z"},
    {DIK_X, "X"},
    {DIK_C, "C"},
    {DIK_V, "V"},
    {DIK_B, "B"},
    {DIK_N, "N"},
    {DIK_M, "M"},
    {DIK_COMMA, "Comma"},
    {DIK_PERIOD, "Period"},
    {DIK_SLASH, "Slash"},
    {DIK_RSHIFT, "Right Shift"},
    {DIK_MULTIPLY, "Numpad *"},
    {DIK_LMENU, "Left Alt"},
    {DIK_SPACE, "Space"},
    {DIK_CAPITAL, "Caps Lock"},
    {DIK_F1, "F1"},
    {DIK_F2, "F2"},
    {DIK_F3, "F3"},
    {DIK_F4, "F4"},
    {DIK_F5, "F5"},
    {DIK_F6, "F6"},
    {DIK_F7, "F7"},
    {DIK_F8, "F8"},
    {DIK_F9, "F9"},
    {DIK_F10, "F10"},
    {DIK_NUMLOCK, "Num Lock"},
    {DIK_SCROLL, "Scroll Lock"},
    {DIK_NUMPAD7, "Numpad 7"},
    {DIK_NUMPAD8, "Numpad 8"},
    {DIK_NUMPAD9, "Numpad 9"},
    {DIK_SUBTRACT, "Numpad -"},
    {DIK_NUMPAD4, "Numpad 4"},
    {DIK_NUMPAD5, "Numpad 5"},
    {DIK_NUMPAD6, "Numpad 6"},
    {DIK_ADD, "Numpad +"},
    {DIK_NUMPAD1, "Numpad 1"},
    {DIK_NUMPAD2, "Numpad 2"},
    {DIK_NUMPAD3, "Numpad 3"},
    {DIK_NUMPAD0, "Numpad 0"},
    {DIK_DECIMAL, "Numpad ."},
    {DIK_OEM_102, "OEM 102"},
    {DIK_F11, "F11"},
    {DIK_F12, "F12"},
    {DIK_NUMPADENTER, "Numpad Enter"},
    {DIK_RCONTROL, "Right Ctrl"},
    {DIK_DIVIDE, "Numpad /"},
    {DIK_SYSRQ, "Print Screen"},
    {DIK_RMENU, "Right Alt"},
    {DIK_PAUSE, "Pause"},
    {DIK_HOME, "Home"},
    {DIK_UP, "Up"},
    {DIK_PRIOR, "Page Up"},
    {DIK_LEFT, "Left"},
    {DIK_RIGHT, "Right"},
    {DIK_END, "End"},
    {DIK_DOWN, "Down"},
    {DIK_NEXT, "Page Down"},
    {DIK_INSERT, "Insert"},
    {DIK_DELETE, "Delete"},
    {DIK_LWIN, "Left Windows"},
    {DIK_RWIN, "Right Windows"},
    {DIK_APPS, "Menu"},
};
// Stops the build when a row is lost or added by accident; change the number along with the table.
static_assert(sizeof(s_aKeyNames) / sizeof(s_aKeyNames[0]) == 105, "105 named keys");

// ASCII letters alike in either case; the names hold nothing else that differs.
bool SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Adding 32 turns an ASCII capital into its small letter: 'Q' (81) becomes 'q' (113).
        char x = (*a >= 'A' && *a <= 'Z') ? char(*a + 32) : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? char(*b + 32) : *b;
        // Also settles unequal lengths: "F1" against "F10" ends here, when the terminator meets
        // '0'.
        if (x != y) return false;
        if (!x) return true;
    }
}

// Value 0 to 15 of a hex digit in either case, so 'b' and 'B' give 11; -1 for anything else.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void KorControls_KeyName(int code, char* buffer, int size) {
    // A negative size would turn into a huge one in the casts to size_t below.
    if (!buffer || size < 1) return;
    if (code <= 0 || code > 255) {
        snprintf(buffer, (size_t)size, "none");
        return;
    }
    for (const KorKeyName& k : s_aKeyNames) {
        if (k.bCode == code) {
            snprintf(buffer, (size_t)size, "%s", k.pszName);
            return;
        }
    }
    // For codes without a name. The code is 1 to 255 here, so the text has exactly two digits,
    // such as "0xFF", and needs five bytes with its terminator.
    snprintf(buffer, (size_t)size, "0x%02X", code);
}

// Returns 1 to 255 for a key, 0 for "none" and -1 for text that names nothing, so callers can tell
// a cleared key from a bad entry.
int KorControls_KeyFromName(const char* text) {
    if (!text || !*text) return -1;
    if (SameName(text, "none")) return 0;
    // Names go before hex, and a bare digit is a name: "1" means the 1 key, not code 1, which
    // would have to be written "0x01".
    for (const KorKeyName& k : s_aKeyNames)
        if (SameName(text, k.pszName)) return k.bCode;
    // The tests run left to right and stop at the terminator, so short texts like "0" are not read
    // past their end. "0x" without digits is refused.
    if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || !text[2]) return -1;
    int value = 0;
    for (const char* p = text + 2; *p; ++p) {
        int digit = HexDigit(*p);
        // One bad character, even a trailing space, refuses the whole text.
        if (digit < 0) return -1;
        // Past 255 the text cannot name a key; stop growing so nothing overflows.
        if (value <= 255) value = value * 16 + digit;
    }
    // "0x1E" gives 1 * 16 + 14 = 30. "0x100" reaches 256 and is refused, and so is "0x0", which
    // leaves "none" as the one text for no key.
    return (value >= 1 && value <= 255) ? value : -1;
}
