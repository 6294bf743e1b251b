// The characters the two text fields can take, read from the keyboard state.
#include "ui/textfit/kor_textfit.h"

#include <cstdint>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"

namespace {

struct KorKeyChar {
    uint8_t bScan;  // keyboard scan code
    char cChar;
};

// Searched in this order: an earlier key wins when several are down.
const KorKeyChar s_aKeyChars[] = {
    {16, 'q'}, {17, 'w'}, {18, 'e'}, {19, 'r'}, {20, 't'}, {44, 'z'}, {22, 'u'}, {23, 'i'},
    {24, 'o'}, {25, 'p'}, {30, 'a'}, {31, 's'}, {32, 'd'}, {33, 'f'}, {34, 'g'}, {35, 'h'},
    {36, 'j'}, {37, 'k'}, {38, 'l'}, {21, 'y'}, {45, 'x'}, {46, 'c'}, {47, 'v'}, {48, 'b'},
    {49, 'n'}, {50, 'm'}, {2, '1'},  {3, '2'},  {4, '3'},  {5, '4'},  {6, '5'},  {7, '6'},
    {8, '7'},  {9, '8'},  {10, '9'}, {11, '0'}, {57, ' '}, {12, '_'},
};
static_assert(sizeof(s_aKeyChars) / sizeof(s_aKeyChars[0]) == 38, "38 typed keys");

}  // namespace

char App_ReadTypedChar(CMyD3DApplication* app) {
    if (!app) return KOR_TYPED_NONE;
    for (const KorKeyChar& key : s_aKeyChars) {
        if (!(app->abKeyState[key.bScan] & 0x80)) continue;
        // Unsigned times either side of g_tNow: the distance, whichever is later.
        uint32_t last = app->adwKeyTime[key.bScan];
        uint32_t now = static_cast<uint32_t>(g_tNow);
        uint32_t since = now >= last ? now - last : last - now;
        if (since <= KOR_TYPED_REPEAT_MS) continue;
        app->adwKeyTime[key.bScan] = now;
        app->abKeyState[key.bScan] = 0;
        return key.cChar;
    }
    return KOR_TYPED_NONE;
}
