// The menus of the main menu ("menu.txt", "button.txt") and their pictures in
// "menu_graphics": panels and buttons drawn by code, lettered with a small pixel font.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

// The main menu's screens: each one panel with its buttons in a column, every button
// on by default so that it shows when its menu opens.
struct DemoMenu {
    const char* name;
    const char* texture;
    float x, y, w, h;
    int clickable, onByDefault;
    const char* buttons[4][2];  // name and tooltip; a null name ends the list
};
const DemoMenu kMenus[] = {
    {"_title", "title.bmp", 0.2f, 0.3f, 0.6f, 0.25f, 0, 0, {}},
    {"_mainmenu", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 0, 1,
     {{"mainmenu_start", "Choose a player and start a colony"},
      {"loadgame", "Load a saved colony"},
      {"mainmenu_options", "Sound and game options"},
      {"mainmenu_exit", "Leave the game"}}},
    {"_player", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 1, 0,
     {{"start_sandbox", "Start a colony on a new sea floor"},
      {"ID_mission1", "Choose the first mission"},
      {"start_mission", "Start the chosen mission"},
      {"button_x", "Back to the main menu"}}},
    {"_tutorial", "panel.bmp", 0.2f, 0.1f, 0.6f, 0.8f, 1, 0, {{"button_x", "Back to the main menu"}}},
    {"load_save", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 1, 0,
     {{"ls_item_0", "The newest saved colony"},
      {"load", "Load the chosen colony"},
      {"save", "Save the colony under the typed name"},
      {"button_x", "Back"}}},
    {"options", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 1, 0,
     {{"options_music_enable", "Music on or off"},
      {"options_effects_enable", "Sound effects on or off"},
      {"button_x", "Back to the main menu"}}},
    // In a game: the colony's own bar, a special request and a won mission.
    {"game", "panel.bmp", 0.7f, 0.22f, 0.3f, 0.45f, 0, 1,
     {{"gamespeed_4", "The highest game speed"},
      {"loadsave", "Save the colony"},
      {"back_main", "Leave for the main menu"}}},
    {"special_requests", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.34f, 0, 0,
     {{"special_yes", "Accept"}, {"special_no", "Refuse"}}},
    {"mission_complete", "panel.bmp", 0.02f, 0.22f, 0.3f, 0.34f, 0, 0,
     {{"save", "Save the colony under the typed name"}, {"back_main", "Leave for the main menu"}}},
};

// "menu.txt" as the game writes it back. Black is the transparent colour of menu
// pictures, so none of the pictures below uses it.
std::string MenuTxt(void) {
    std::string out;
    char line[256];
    for (const DemoMenu& m : kMenus) {
        snprintf(line, sizeof line,
                 "[MENU]\nNAME %s\nTEXTURE %s\nPOSITION %f %f\nDIMENSION %f %f\nCLICKABLE %d\nON_BY_DEFAULT %d\n"
                 "ENABLE_TOOLTIP_TEXT 1\nTOOLTIP_TEXT_POSITION 0.030000 0.500000\nTOOLTIP_TEXT_COLOR 200 230 255\n\n",
                 m.name, m.texture, m.x, m.y, m.w, m.h, m.clickable, m.onByDefault);
        out += line;
        for (int i = 0; i < 4 && m.buttons[i][0]; ++i) {
            snprintf(line, sizeof line,
                     "[BUTTON]\nNAME %s\nPOSITION 0.030000 %f\nDIMENSION 0.240000 0.080000\nCLICKABLE 1\n"
                     "ON_BY_DEFAULT 1\nENABLE_DATA 0\nTOOLTIP_TEXT_START %s TOOLTIP_TEXT_END\n[BUTTON_END]\n\n",
                     m.buttons[i][0], 0.06f + 0.11f * (float)i, m.buttons[i][1]);
            out += line;
        }
    }
    return out + "[END]\n";
}

const char kButtonTxt[] =
    "[ACTION_BUTTON] mainmenu_start\n"
    "[ENABLE_MENU] _player [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] loadgame\n"
    "[ENABLE_MENU] load_save [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] mainmenu_options\n"
    "[ENABLE_MENU] options [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] loadsave\n"
    "[ENABLE_MENU] load_save [ENABLE_MENU_END]\n"
    "[END]\n";

// 5 by 7 letters, one row a byte (bit 4 the left column).
struct Glyph {
    char c;
    uint8_t rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
};

const Glyph* Find(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;  // a blank
}

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int width, int height, uint32_t fill) : w(width), h(height), px((size_t)width * height, fill) {}
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[(size_t)y * w + x] = c;
    }
    void Frame(int inset, uint32_t c) {
        for (int x = inset; x < w - inset; ++x) Set(x, inset, c), Set(x, h - 1 - inset, c);
        for (int y = inset; y < h - inset; ++y) Set(inset, y, c), Set(w - 1 - inset, y, c);
    }
    // The text centred, each font pixel scale by scale.
    void Letter(const char* text, int scale, uint32_t c) {
        const int n = (int)strlen(text), tw = n * 6 * scale - scale, th = 7 * scale;
        const int x0 = (w - tw) / 2, y0 = (h - th) / 2;
        for (int i = 0; i < n; ++i) {
            const Glyph* g = Find(text[i]);
            for (int row = 0; g && row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (!(g->rows[row] & (0x10 >> col))) continue;
                    for (int s = 0; s < scale * scale; ++s) {
                        Set(x0 + (i * 6 + col) * scale + s % scale, y0 + row * scale + s / scale, c);
                    }
                }
            }
        }
    }
    std::string Bmp() const { return Bmp_Write(w, h, px, BmpSpec()); }
};

// A panel shading from sea blue at the top to deep blue, with a light border.
Picture Panel(int w, int h) {
    Picture p(w, h, 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t g = (uint32_t)(0x50 - 0x30 * y / h), b = (uint32_t)(0x78 - 0x38 * y / h);
        for (int x = 0; x < w; ++x) p.Set(x, y, 0xFF000000u | 0x0C0000u | (g << 8) | b);
    }
    p.Frame(0, 0xFF7FB8D8);
    p.Frame(1, 0xFF3C7090);
    return p;
}

Picture Button(const char* label, bool on) {
    Picture p(128, 32, on ? 0xFF3A86B4 : 0xFF22587A);
    p.Frame(0, on ? 0xFFE8F4FF : 0xFF78AED0);
    p.Letter(label, 2, on ? 0xFFFFFFC8 : 0xFFD8ECFA);
    return p;
}

struct ButtonArt {
    const char* name;
    const char* label;
};
const ButtonArt kButtons[] = {
    {"mainmenu_start", "NEW COLONY"}, {"loadgame", "LOAD"},          {"mainmenu_options", "OPTIONS"},
    {"mainmenu_exit", "EXIT"},         {"start_sandbox", "SANDBOX"},  {"start_mission", "START"},
    {"button_x", "BACK"},              {"load", "LOAD"},              {"options_music_enable", "MUSIC"},
    {"options_effects_enable", "SOUND"}, {"ID_mission1", "MISSION I"},
    {"ls_item_0", "SAVED"},            {"save", "SAVE"},              {"gamespeed_4", "FAST"},
    {"loadsave", "SAVE"},              {"back_main", "MENU"},         {"special_yes", "YES"},
    {"special_no", "NO"},
};

}  // namespace

bool Demo_WriteMenus(const DemoFolders& folders) {
    const std::string& g = folders.game;
    if (!Demo_WriteFile(g, "menu.txt", MenuTxt()) || !Demo_WriteFile(g, "button.txt", kButtonTxt)) return false;
    Picture title = Panel(256, 64);
    title.Letter("KORVELLAN", 3, 0xFFF0F8FF);
    if (!Demo_WriteFile(g, "menu_graphics/title.bmp", title.Bmp()) ||
        !Demo_WriteFile(g, "menu_graphics/panel.bmp", Panel(128, 256).Bmp())) {
        return false;
    }
    for (const ButtonArt& b : kButtons) {
        if (!Demo_WriteFile(g, std::string("menu_graphics/") + b.name + "_on.bmp", Button(b.label, true).Bmp()) ||
            !Demo_WriteFile(g, std::string("menu_graphics/") + b.name + "_off.bmp", Button(b.label, false).Bmp())) {
            return false;
        }
    }
    return true;
}
