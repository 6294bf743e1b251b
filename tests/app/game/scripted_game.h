// The whole program on the demo data set, driven through the window layer's events:
// the demo set written into the game folder, the program created as WinMain creates
// it on a scripted Direct3D object, and the main loop's passes, clicks on the demo
// menus' buttons, keys and picks of map tiles on the screen.
#pragma once

#include <cstdint>
#include <utility>

#include "fixtures/d3d_app_env.h"

class ScriptedGame : public KorD3DAppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    sdl3::WindowID Id() const { return sdl.windows.back().id; }
    // One pass of the main loop: the messages, then a frame once the intro is over.
    void Frame(uint32_t ms = 16);
    // The cursor to a point given as fractions of the screen: into the top-left corner
    // first, then there (the cursor moves twice the mouse's motion).
    void MoveTo(float fx, float fy);
    // A left click: pressed in one frame, released in the next.
    void Click(float fx, float fy);
    // A click on the middle of a button of a shown menu, where the layout put it.
    void ClickButton(const char* menuName, const char* buttonName);
    // A key pressed in one frame and let go in the next, then a pause as between two
    // key strokes (the same key again so soon would count as held).
    void Key(int scancode);
    // Where on the screen (fractions) the cursor points at the middle of the tile: the
    // centre of the points of a grid over the screen whose pick gives it; (-1, -1)
    // when none does.
    std::pair<float, float> ScreenOf(int row, int col);
    // The building chosen in its build menu and put down on the tile with the map tool.
    void Build(const char* menu, const char* category, const char* button, int type, int row, int col);
    void StartSandbox();
    // The intro's sound ends, and a click leaves the title for the main menu.
    void LeaveTitle();
    static bool Shown(const char* name);
    // The index of the building type with that id; -1 when none has it.
    static int ById(int32_t id);

    bool created = false;
};
