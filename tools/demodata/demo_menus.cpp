// The menus ("menu.txt", "button.txt") and their pictures in "menu_graphics": the main
// menu with the mission and sea floor choice, the save and load list, and the game's
// bar, build menus, request and mission result boxes; panels and buttons drawn by
// code, lettered with a small pixel font.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

// A button of a menu: its rectangle relative to the menu, whether it shows when its
// menu opens, and whether the game writes its text on it (titles, rows, typed names).
struct DemoButton {
    const char* name;
    float x, y, w, h;
    int onByDefault, data;
    const char* tooltip;
};
const float kRow = 0.05f;  // a button's usual height

// One menu: a panel with its buttons.
struct DemoMenu {
    const char* name;
    const char* texture;
    float x, y, w, h;
    int clickable, onByDefault;
    std::vector<DemoButton> buttons;
};

// The main menu's column of buttons, every one shown when its menu opens.
std::vector<DemoButton> Column(std::vector<std::pair<const char*, const char*>> names) {
    std::vector<DemoButton> out;
    for (size_t i = 0; i < names.size(); ++i)
        out.push_back({names[i].first, 0.03f, 0.06f + 0.11f * (float)i, 0.24f, 0.08f, 1, 0, names[i].second});
    return out;
}

// A build menu: the list button (which lists the category's buildings), the
// buildings, "Build" (which takes the chosen one for placing) and the close button.
// The list button is on by default: opening the menu puts its buttons back, which
// enables it (the layout reader disables every "mc" button at first).
DemoMenu BuildMenu(const char* name, const char* category, std::vector<const char*> buildings) {
    DemoMenu m{name, "panel.bmp", 0.01f, 0.2f, 0.27f, 0.6f, 0, 0, {}};
    m.buttons.push_back({category, 0.02f, 0.02f, 0.18f, kRow, 1, 0, "List the buildings of this kind"});
    for (size_t i = 0; i < buildings.size(); ++i)
        m.buttons.push_back({buildings[i], 0.02f, 0.08f + 0.06f * (float)i, 0.18f, kRow, 0, 0, "Choose this building"});
    m.buttons.push_back({"desc_build", 0.02f, 0.46f, 0.18f, kRow, 1, 0, "Place the chosen building"});
    m.buttons.push_back({"button_x", 0.21f, 0.46f, 0.05f, kRow, 1, 0, "Close"});
    return m;
}

// The in-game bar along the bottom of the screen: the four build menus, the tools, the
// game speeds, saving and leaving.
DemoMenu Bar(void) {
    const char* const names[][2] = {
        {"b1", "Homes and laboratories"}, {"b2", "Tubes, power, water and oxygen"},
        {"b3", "Mines and farms"},        {"b4", "Defence"},
        {"mm16", "Demolish"},             {"rotate", "Turn the building being placed"},
        {"gamespeed_0", "Pause"},         {"gamespeed_1", "Slow"},
        {"gamespeed_2", "Normal speed"},  {"gamespeed_3", "Fast"},
        {"gamespeed_4", "Fastest"},       {"loadsave", "Save or load the colony"},
        {"back_main", "Leave for the main menu"},
    };
    DemoMenu m{"bar", "panel.bmp", 0.0f, 0.93f, 1.0f, 0.07f, 0, 1, {}};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        m.buttons.push_back({names[i][0], 0.005f + 0.0765f * (float)i, 0.01f, 0.072f, kRow, 1, 0, names[i][1]});
    return m;
}

// The save and load list: the typed name, ten rows of saves, their scroll buttons and
// the actions. "save" only shows in a game.
DemoMenu LoadSave(void) {
    DemoMenu m{"load_save", "panel.bmp", 0.3f, 0.08f, 0.4f, 0.8f, 0, 0, {}};
    m.buttons.push_back({"ls_enter", 0.02f, 0.02f, 0.36f, kRow, 1, 1, "The name to save as"});
    static const char* const kRows[] = {"ls_item_0", "ls_item_1", "ls_item_2", "ls_item_3", "ls_item_4",
                                        "ls_item_5", "ls_item_6", "ls_item_7", "ls_item_8", "ls_item_9"};
    for (int r = 0; r < 10; ++r)
        m.buttons.push_back({kRows[r], 0.02f, 0.09f + 0.055f * (float)r, 0.30f, kRow, 1, 1, "Choose this save"});
    m.buttons.push_back({"ls_scroll_up", 0.33f, 0.09f, 0.05f, kRow, 1, 0, "Scroll up"});
    m.buttons.push_back({"ls_scroll_down", 0.33f, 0.585f, 0.05f, kRow, 1, 0, "Scroll down"});
    m.buttons.push_back({"save", 0.02f, 0.68f, 0.11f, 0.06f, 1, 0, "Save the colony under the typed name"});
    m.buttons.push_back({"load", 0.145f, 0.68f, 0.11f, 0.06f, 1, 0, "Load the chosen colony"});
    m.buttons.push_back({"button_x", 0.27f, 0.68f, 0.11f, 0.06f, 1, 0, "Back"});
    return m;
}

// The date and the funds at the top right, always shown.
DemoMenu Status(void) {
    return {"status", "panel.bmp", 0.74f, 0.09f, 0.25f, 0.1f, 0, 1,
            {{"colony_time", 0.01f, 0.01f, 0.23f, 0.04f, 1, 1, "The date"},
             {"colony_funds", 0.01f, 0.055f, 0.23f, 0.04f, 1, 1, "The colony's funds"}}};
}

// The tile information below it, which the game shows while the cursor is on a
// building: its name and state, then its figures, the words beside them lettered on
// the panel's picture at the rows of kInfoRows, what it does, and "make", which
// launches the vehicle a working building makes.
const float kInfoH = 0.48f, kInfoRow0 = 0.1f, kInfoStep = 0.04f;
const char* const kInfoRows[][3] = {
    {"inf_power", "POWER", "Power it needs"},   {"inf_water", "WATER", "Water it needs"},
    {"inf_oxygen", "OXYGEN", "Oxygen it needs"}, {"inf_people", "PEOPLE", "Workers it needs"},
    {"inf_life", "LIFE", "Years of service left"},
};
DemoMenu Inf(void) {
    DemoMenu m{"inf", "inf.bmp", 0.74f, 0.2f, 0.25f, kInfoH, 0, 0,
               {{"inf_name", 0.01f, 0.01f, 0.23f, 0.04f, 1, 1, "The building under the cursor"},
                {"inf_status", 0.01f, 0.05f, 0.23f, 0.04f, 1, 1, "Being built, working or not"}}};
    for (size_t i = 0; i < sizeof kInfoRows / sizeof kInfoRows[0]; ++i)
        m.buttons.push_back({kInfoRows[i][0], 0.16f, kInfoRow0 + kInfoStep * (float)i, 0.08f, 0.035f, 1, 1,
                             kInfoRows[i][2]});
    m.buttons.push_back({"inf_details", 0.01f, kInfoRow0 + kInfoStep * 5.0f, 0.23f, 0.08f, 1, 1, "What it does"});
    m.buttons.push_back({"make", 0.01f, kInfoRow0 + kInfoStep * 7.25f, 0.23f, 0.04f, 1, 0, "Launch its vehicle"});
    return m;
}

std::vector<DemoMenu> Menus(void) {
    std::vector<DemoMenu> menus = {
        {"_title", "title.bmp", 0.2f, 0.3f, 0.6f, 0.25f, 0, 0, {}},
        {"_mainmenu", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 0, 1,
         Column({{"mainmenu_start", "Choose a mission or a sea floor"},
                 {"loadgame", "Load a saved colony"},
                 {"mainmenu_options", "Sound and game options"},
                 {"mainmenu_exit", "Leave the game"}})},
        // The chosen mission's and sea floor's descriptions across the top, the
        // sandbox sea floors on the left, the missions in the middle (the first where
        // the main menu's second button was): a click on a title chooses it.
        {"_player", "panel.bmp", 0.05f, 0.22f, 0.9f, 0.56f, 0, 0,
         {{"mission_desc", 0.02f, 0.015f, 0.86f, 0.06f, 1, 1, ""},
          {"sandbox_desc", 0.02f, 0.085f, 0.86f, 0.035f, 1, 1, ""},
          {"ID_sandbox1", 0.02f, 0.13f, 0.26f, kRow, 1, 1, "Choose this sea floor"},
          {"ID_sandbox2", 0.02f, 0.185f, 0.26f, kRow, 1, 1, "Choose this sea floor"},
          {"start_sandbox", 0.02f, 0.29f, 0.26f, 0.08f, 1, 0, "Start a colony on the chosen sea floor"},
          {"ID_mission1", 0.30f, 0.18f, 0.30f, 0.05f, 1, 1, "Choose this mission"},
          {"ID_mission2", 0.30f, 0.232f, 0.30f, 0.05f, 1, 1, "Choose this mission"},
          {"start_mission", 0.30f, 0.29f, 0.30f, 0.08f, 1, 0, "Start the chosen mission"},
          {"button_x", 0.30f, 0.39f, 0.30f, 0.08f, 1, 0, "Back to the main menu"}}},
        {"_tutorial", "panel.bmp", 0.2f, 0.1f, 0.6f, 0.8f, 1, 0, Column({{"button_x", "Back to the main menu"}})},
        LoadSave(),
        {"options", "panel.bmp", 0.35f, 0.22f, 0.3f, 0.56f, 1, 0,
         Column({{"options_music_enable", "Music on or off"},
                 {"options_effects_enable", "Sound effects on or off"},
                 {"button_x", "Back to the main menu"}})},
        BuildMenu("b1", "mc01", {"t20", "t40"}),
        BuildMenu("b2", "mc02", {"t1", "t2", "t3", "t10", "t11", "t12"}),
        BuildMenu("b3", "mc03", {"t30", "t100"}),
        BuildMenu("b4", "mc04", {"t50"}),
        Bar(),
        Status(),
        Inf(),
        // A request waits for its answer; a won or lost mission holds the game until
        // it is left.
        {"special_requests", "request.bmp", 0.3f, 0.08f, 0.4f, 0.46f, 0, 0,
         {{"special_text", 0.02f, 0.02f, 0.36f, 0.17f, 1, 1, ""},
          {"special_yes", 0.05f, 0.20f, 0.3f, 0.08f, 1, 0, "Yes"},
          {"special_no", 0.05f, 0.31f, 0.3f, 0.08f, 1, 0, "No"}}},
        {"mission_complete", "complete.bmp", 0.02f, 0.12f, 0.3f, 0.44f, 0, 0,
         {{"back_main", 0.03f, 0.27f, 0.24f, 0.08f, 1, 0, "Leave for the main menu"}}},
        {"mission_failed", "failed.bmp", 0.02f, 0.12f, 0.3f, 0.44f, 0, 0,
         {{"back_main", 0.03f, 0.27f, 0.24f, 0.08f, 1, 0, "Leave for the main menu"}}},
    };
    return menus;
}

// Where a menu writes the tooltip of the button under the cursor: along the bottom of
// a panel, below its buttons, and above a bar.
float TooltipY(const DemoMenu& m) { return m.h > 0.1f ? m.h - 0.045f : -0.035f; }

// "menu.txt" as the game writes it back. Black is the transparent colour of menu
// pictures, so none of the pictures below uses it.
std::string MenuTxt(const std::vector<DemoMenu>& menus) {
    std::string out;
    char line[768];
    for (const DemoMenu& m : menus) {
        snprintf(line, sizeof line,
                 "[MENU]\nNAME %s\nTEXTURE %s\nPOSITION %f %f\nDIMENSION %f %f\nCLICKABLE %d\nON_BY_DEFAULT %d\n"
                 "ENABLE_TOOLTIP_TEXT 1\nTOOLTIP_TEXT_POSITION 0.030000 %f\nTOOLTIP_TEXT_COLOR 200 230 255\n\n",
                 m.name, m.texture, m.x, m.y, m.w, m.h, m.clickable, m.onByDefault, TooltipY(m));
        out += line;
        for (const DemoButton& b : m.buttons) {
            snprintf(line, sizeof line,
                     "[BUTTON]\nNAME %s\nPOSITION %f %f\nDIMENSION %f %f\nCLICKABLE 1\n"
                     "ON_BY_DEFAULT %d\nENABLE_DATA %d\nTOOLTIP_TEXT_START %s TOOLTIP_TEXT_END\n[BUTTON_END]\n\n",
                     b.name, b.x, b.y, b.w, b.h, b.onByDefault, b.data, b.tooltip);
            out += line;
        }
    }
    return out + "[END]\n";
}

// Which buttons open which menus and buttons. Each block has its own action button.
const char kButtonTxt[] =
    "[ACTION_BUTTON] mainmenu_start\n"
    "[ENABLE_MENU] _player [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] loadgame\n"
    "[ENABLE_MENU] load_save [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] mainmenu_options\n"
    "[ENABLE_MENU] options [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] loadsave\n"
    "[ENABLE_MENU] load_save [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] b1\n[ENABLE_MENU] b1 [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] b2\n[ENABLE_MENU] b2 [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] b3\n[ENABLE_MENU] b3 [ENABLE_MENU_END]\n"
    "[ACTION_BUTTON] b4\n[ENABLE_MENU] b4 [ENABLE_MENU_END]\n"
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
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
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
    // The text centred across (or from column left), at row top (centred up and down
    // when top is -1), each font pixel scale by scale.
    void Letter(const char* text, int scale, uint32_t c, int top = -1, int left = -1) {
        const int n = (int)strlen(text), tw = n * 6 * scale - scale, th = 7 * scale;
        const int x0 = left >= 0 ? left : (w - tw) / 2, y0 = top >= 0 ? top : (h - th) / 2;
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

// The words on a button's pictures; buttons the game writes on are left blank.
struct ButtonArt {
    const char* name;
    const char* label;
};
const ButtonArt kLabels[] = {
    {"mainmenu_start", "NEW COLONY"}, {"loadgame", "LOAD"},         {"mainmenu_options", "OPTIONS"},
    {"mainmenu_exit", "EXIT"},         {"start_sandbox", "START"},   {"start_mission", "START"},
    {"button_x", "BACK"},              {"load", "LOAD"},             {"save", "SAVE"},
    {"options_music_enable", "MUSIC"}, {"options_effects_enable", "SOUND"},
    {"ls_scroll_up", "UP"},            {"ls_scroll_down", "DN"},     {"b1", "HOMES"},
    {"b2", "UTILITY"},                 {"b3", "INDUSTRY"},           {"b4", "DEFENCE"},
    {"mc01", "LIST"},                  {"mc02", "LIST"},             {"mc03", "LIST"},
    {"mc04", "LIST"},                  {"t1", "TUBE"},               {"t2", "JUNCTION"},
    {"t3", "RELAY"},                   {"t10", "POWER"},             {"t11", "WATER"},
    {"t12", "OXYGEN"},                 {"t20", "DOME"},              {"t30", "GOLD"},
    {"t40", "LAB"},                    {"t50", "TOWER"},             {"t100", "KELP"},
    {"desc_build", "BUILD"},           {"mm16", "DEMOLISH"},         {"rotate", "ROTATE"},
    {"gamespeed_0", "PAUSE"},          {"gamespeed_1", "SLOW"},      {"gamespeed_2", "NORMAL"},
    {"gamespeed_3", "FAST"},           {"gamespeed_4", "FASTEST"},   {"loadsave", "SAVE"},
    {"back_main", "MENU"},             {"special_yes", "YES"},       {"special_no", "NO"},
    {"make", "MAKE"},
};

const char* Label(const char* name) {
    for (const ButtonArt& b : kLabels)
        if (strcmp(b.name, name) == 0) return b.label;
    return "";
}

// A lettered panel for a menu that says what it is, the words at row top (-1: in the
// middle).
bool WritePanel(const std::string& game, const char* file, int w, int h, const char* text, int top = -1) {
    Picture p = Panel(w, h);
    p.Letter(text, w >= 256 ? 3 : 2, 0xFFF0F8FF, top);
    return Demo_WriteFile(game, std::string("menu_graphics/") + file, p.Bmp());
}

}  // namespace

bool Demo_WriteMenus(const DemoFolders& folders) {
    const std::string& g = folders.game;
    const std::vector<DemoMenu> menus = Menus();
    if (!Demo_WriteFile(g, "menu.txt", MenuTxt(menus)) || !Demo_WriteFile(g, "button.txt", kButtonTxt)) return false;
    if (!WritePanel(g, "title.bmp", 256, 64, "KORVELLAN") ||
        !Demo_WriteFile(g, "menu_graphics/panel.bmp", Panel(128, 256).Bmp()) ||
        !WritePanel(g, "request.bmp", 256, 128, "") || !WritePanel(g, "complete.bmp", 256, 256, "WELL DONE", 24) ||
        !WritePanel(g, "failed.bmp", 256, 256, "MISSION LOST", 24)) {
        return false;
    }
    Picture inf = Panel(128, 256);
    for (size_t i = 0; i < sizeof kInfoRows / sizeof kInfoRows[0]; ++i)
        inf.Letter(kInfoRows[i][1], 2, 0xFFF0F8FF, (int)((kInfoRow0 + kInfoStep * (float)i) / kInfoH * 256.0f) + 4, 6);
    if (!Demo_WriteFile(g, "menu_graphics/inf.bmp", inf.Bmp())) return false;
    std::vector<std::string> written;
    for (const DemoMenu& m : menus)
        for (const DemoButton& b : m.buttons) {
            if (std::find(written.begin(), written.end(), b.name) != written.end()) continue;
            written.push_back(b.name);
            const std::string base = std::string("menu_graphics/") + b.name;
            if (!Demo_WriteFile(g, base + "_on.bmp", Button(Label(b.name), true).Bmp()) ||
                !Demo_WriteFile(g, base + "_off.bmp", Button(Label(b.name), false).Bmp())) {
                return false;
            }
        }
    return true;
}
