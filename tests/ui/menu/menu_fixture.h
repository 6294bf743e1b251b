// A menu world for one test: temporary game and user folders (the game folder
// current), the recording device, an 800 by 600 screen, every global of the menus and
// of what they read set back, the application's services in the table replaced by
// recording stand-ins, and a menu list built by the test and freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "ui/menu/menu.h"

// The texture loader's calls: the file names asked for, in order.
extern std::vector<std::string> g_KorTextureLoads;
HRESULT KorFake_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                      D3DCOLOR key, UINT mips);
// The in-game click handler's calls: the clicked button names, and what to answer.
extern std::vector<std::string> g_KorInGameClicks;
extern int g_nKorInGameResult;
int KorFake_InGameClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head);
// The texts drawn, in order.
struct KorDrawnText {
    CD3DFont* font;
    float x, y;
    uint32_t colour;
    std::string text;
    uint32_t flags;
};
extern std::vector<KorDrawnText> g_KorDrawnTexts;
HRESULT KorFake_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags);

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A menu appended at the tail of the list, shown.
    CMenu* AddMenu(const char* name, float x = 0.1f, float y = 0.1f, float w = 0.5f, float h = 0.5f);
    // A button of the menu, idle.
    CButton* AddButton(CMenu* menu, const char* name, float x = 0.0f, float y = 0.0f, float w = 0.1f,
                       float h = 0.1f);
    // The list of names from the head.
    std::vector<std::string> Order() const;
    // A picture file in the game's "menu_graphics" folder.
    void WritePicture(const std::string& name);
    void FreeMenus();

    KorTestDir dir;
    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    CMenu* head = nullptr;
};
