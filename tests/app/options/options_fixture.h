// The options screen installed into a small set of game menus, driven through the
// menu engine's mouse: the main menu with the sandbox screen and the load menu, an
// in-game options menu and a build menu, a recording device and a measuring font.
#pragma once

#include <string>
#include <vector>

#include "app/fonts/d3d_font.h"
#include "ui/menu/menu_fixture.h"
#include "ui/options/kor_options.h"

// The menu's button of that name, or null.
CButton* KorTest_Button(CMenu* menu, const char* name);
// A released left click at the middle of the named button, through the menu engine.
int KorTest_Click(CMenu** head, CMenu* menu, const char* name);

class OptionsTest : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CMenu* Opt() { return Menu_Find(head, "kor_options"); }
    CButton* Button(CMenu* menu, const char* name);
    // One frame: the options menu (when shown) and the given menu drawn, buttons and
    // texts, with the mouse at pixel (x, y) offered to the menu first (no click).
    void Frame(CMenu* menu = nullptr, int x = -1, int y = -1);
    // A released left click on the named button of the menu, then a frame.
    int Click(CMenu* menu, const char* name);
    int Click(const char* name) { return Click(Opt(), name); }
    // The section tabs' names and the rows of the page shown.
    std::vector<std::string> Sections();
    std::vector<std::string> Rows();
    // The texts drawn last frame, and whether one contains the text.
    bool Drew(const std::string& text) const;
    bool DrewAnyCase(std::string text) const;
    // One keyboard poll with these keys newly down (DirectInput codes).
    void Keys(std::initializer_list<int> codes);
    std::string SettingsFile() const;
    // A row's index on the page shown, -1 when absent.
    int RowOf(const char* setting);
    // Goes to the section and page holding the setting; false when none does.
    bool GoTo(const char* setting);

    CMenu* mainMenu = nullptr;
    CMenu* sandbox = nullptr;
    CMenu* loadSave = nullptr;
    CMenu* gameOptions = nullptr;
    CMenu* build = nullptr;
    CD3DFont font = {};
    CD3DFont* pFont = &font;
    unsigned char keys[256] = {};
    uint32_t keyTimes[256] = {};
};
