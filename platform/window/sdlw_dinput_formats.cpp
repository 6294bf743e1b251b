// DirectInput identifiers and the standard mouse and keyboard data formats.
#include "platform/window/sdlw_dinput.h"

#include <cstddef>

// Defines the DirectInput identifiers and the three data formats that tell a device where to write
// each axis, button and key inside a state buffer. Each format points at a table whose entries
// pair a kind of object with a byte offset. The two mouse formats share one table and differ in
// how many entries they use and how large a buffer they describe. The keyboard table is built by a
// function at start-up, and its format points straight into it.
const GUID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID IID_IDirectInputDevice8A = {0x54D41080, 0xDC15, 0x4833, {0xA4, 0x1B, 0x74, 0x8F, 0x73, 0xA3, 0x81, 0x79}};
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_XAxis = {0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_YAxis = {0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_ZAxis = {0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_Key = {0x55728220, 0xD33C, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

// DIDFT_ANYINSTANCE lets an entry match whichever axis or button of the device fits, rather than
// one fixed instance number.
constexpr DWORD kAxis = DIDFT_AXIS | DIDFT_ANYINSTANCE;
constexpr DWORD kButton = DIDFT_BUTTON | DIDFT_ANYINSTANCE;
constexpr DWORD kOptional = DIDFT_OPTIONAL;

// x, y and wheel axes, then the buttons (the wheel and the buttons past the second
// are optional).
DIOBJECTDATAFORMAT g_MouseObjects[] = {
    {&GUID_XAxis, offsetof(DIMOUSESTATE2, lX), kAxis, 0},
    {&GUID_YAxis, offsetof(DIMOUSESTATE2, lY), kAxis, 0},
    {&GUID_ZAxis, offsetof(DIMOUSESTATE2, lZ), kAxis | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 0, kButton, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 1, kButton, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 2, kButton | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 3, kButton | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 4, kButton | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 5, kButton | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 6, kButton | kOptional, 0},
    {nullptr, offsetof(DIMOUSESTATE2, rgbButtons) + 7, kButton | kOptional, 0},
};

// The array sits in a struct because a function can't return a bare array by value.
struct KeyboardObjects {
    DIOBJECTDATAFORMAT obj[256];
};

// One optional button per key code.
KeyboardObjects BuildKeyboardObjects() {
    KeyboardObjects k{};
    // The index is both the byte offset and the instance number, so key code 30 is reported in
    // byte 30 of the state.
    for (DWORD i = 0; i < 256; ++i)
        k.obj[i] = DIOBJECTDATAFORMAT{&GUID_Key, i, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(i) | kOptional, 0};
    return k;
}
KeyboardObjects g_KeyboardObjects = BuildKeyboardObjects();

}  // namespace

// The count of 7 takes the three axes and the first four buttons of the shared table, which is
// what DIMOUSESTATE holds. Its fields lie at the same offsets as in DIMOUSESTATE2, so the table's
// order and offsets must stay as they are for both formats.
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS,
                                  sizeof(DIMOUSESTATE), 7, g_MouseObjects};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS,
                                   sizeof(DIMOUSESTATE2), 11, g_MouseObjects};
// One byte per key: 256 entries fill a buffer of 256 bytes.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256, 256,
                                     g_KeyboardObjects.obj};
