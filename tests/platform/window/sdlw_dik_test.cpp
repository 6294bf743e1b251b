// SDL3 scancodes to DirectInput key codes.
#include "platform/window/sdlw_dinput.h"

#include <gtest/gtest.h>

namespace {

// One expected mapping. A dik of 0 means that the scancode has no DirectInput code.
struct KeyCase {
    int scancode;
    int dik;
};

class ScancodeToDik : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScancodeToDik, maps_the_scancode) {
    EXPECT_EQ(sdlw_scancode_to_dik(GetParam().scancode), GetParam().dik) << "scancode " << GetParam().scancode;
    // The table is indexed only inside its bounds, so a case such as -1 is checked through the
    // function alone, which has to answer 0 for it. Scancode 0 also skips the table check.
    if (GetParam().scancode > 0 && GetParam().scancode < kSdlwDikCount) {
        EXPECT_EQ(sdlw_dik[GetParam().scancode], GetParam().dik);
    }
}

// The values sit on the edges of the mapped runs, where an off-by-one would show: 257 gives 0 and
// 258 a code, 259 a code and 260 none, 272 a code and 273 none, 286 a code and 287 none. The
// mapping is not one to one, as 49 and 50 both give DIK_BACKSLASH, so it can't be inverted without
// choosing between them.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScancodeToDik,
    ::testing::Values(
        // Letters, digits, the main block.
        KeyCase{4, DIK_A}, KeyCase{5, DIK_B}, KeyCase{26, DIK_W}, KeyCase{29, DIK_Z}, KeyCase{30, DIK_1},
        KeyCase{39, DIK_0}, KeyCase{40, DIK_RETURN}, KeyCase{41, DIK_ESCAPE}, KeyCase{44, DIK_SPACE},
        KeyCase{49, DIK_BACKSLASH}, KeyCase{50, DIK_BACKSLASH}, KeyCase{57, DIK_CAPITAL},
        // Function keys, navigation and the keypad.
        KeyCase{58, DIK_F1}, KeyCase{67, DIK_F10}, KeyCase{68, DIK_F11}, KeyCase{69, DIK_F12},
        KeyCase{70, DIK_SYSRQ}, KeyCase{72, DIK_PAUSE}, KeyCase{75, DIK_PRIOR}, KeyCase{79, DIK_RIGHT},
        KeyCase{82, DIK_UP}, KeyCase{83, DIK_NUMLOCK}, KeyCase{88, DIK_NUMPADENTER}, KeyCase{89, DIK_NUMPAD1},
        KeyCase{98, DIK_NUMPAD0}, KeyCase{99, DIK_DECIMAL}, KeyCase{100, DIK_OEM_102}, KeyCase{103, 0x59},
        KeyCase{104, DIK_F13}, KeyCase{114, 0x6E}, KeyCase{115, 0x76},
        // Editing, volume, international and language keys.
        KeyCase{117, 0xBB}, KeyCase{123, 0x97}, KeyCase{125, 0x8A}, KeyCase{127, DIK_MUTE},
        KeyCase{129, DIK_VOLUMEDOWN}, KeyCase{133, 0x7E}, KeyCase{135, DIK_ABNT_C1}, KeyCase{136, DIK_KANA},
        KeyCase{140, 0x5C}, KeyCase{144, 0x72}, KeyCase{147, 0x77},
        // Modifiers.
        KeyCase{224, DIK_LCONTROL}, KeyCase{226, DIK_LMENU}, KeyCase{228, DIK_RCONTROL},
        KeyCase{230, DIK_RMENU}, KeyCase{231, DIK_RWIN},
        // SDL3's own numbering from 258 up.
        KeyCase{258, DIK_SLEEP}, KeyCase{259, DIK_WAKE}, KeyCase{267, DIK_NEXTTRACK},
        KeyCase{268, DIK_PREVTRACK}, KeyCase{269, DIK_MEDIASTOP}, KeyCase{270, 0xAC},
        KeyCase{271, DIK_PLAYPAUSE}, KeyCase{272, DIK_MEDIASELECT}, KeyCase{280, DIK_WEBSEARCH},
        KeyCase{281, DIK_WEBHOME}, KeyCase{282, DIK_WEBBACK}, KeyCase{286, DIK_WEBFAVORITES},
        // Keys without a code, and scancodes out of the table.
        KeyCase{0, 0}, KeyCase{1, 0}, KeyCase{3, 0}, KeyCase{116, 0}, KeyCase{126, 0}, KeyCase{134, 0},
        KeyCase{148, 0}, KeyCase{232, 0}, KeyCase{257, 0}, KeyCase{260, 0}, KeyCase{273, 0}, KeyCase{279, 0},
        KeyCase{287, 0}, KeyCase{511, 0}, KeyCase{-1, 0}, KeyCase{100000, 0}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so a minus sign
        // can't appear. Names must also be unique: a second negative scancode, or a repeated one,
        // would clash.
        int s = info.param.scancode;
        return s < 0 ? std::string("negative") : "scancode_" + std::to_string(s);
    });

}  // namespace
