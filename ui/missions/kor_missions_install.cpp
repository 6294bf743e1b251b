// The custom-missions screen's menus: a copy of the game's tutorial menu without its
// own missions and buttons, with the list rows, arrows, description and go and back
// buttons, opened by a button on the player menu.
#include <cstdio>
#include <cstring>

#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"
#include "ui/options/kor_options.h"

// The screen is built by cloning a menu through a name filter and adding items to it, then linking
// it to a new button on the player menu. The item names tie the module together: clicks, drawing
// and texts find their item by them, so a renamed item must be renamed there too.
CMenu** g_ppKorCmMenus = nullptr;

namespace {

// One height for each row; if KOR_CM_ROWS grows without new values here, the added rows get 0 and
// land at the top.
const float s_rowY[KOR_CM_ROWS] = {0.214061f, 0.24073f, 0.27f, 0.299271f, 0.328541f, 0.357813f, 0.384478f, 0.41375f};

// The tutorial's own missions and buttons have no place on the copy.
int keep_tutorial(const char* name) {
    // Comparing ten characters drops every item whose name starts with ID_mission, whatever
    // follows.
    if (!name || strncmp(name, "ID_mission", 10) == 0) return 0;
    static const char* const kDropped[] = {"title-tutorial", "start_mission", "mission_desc", "back2player",
                                           "back_main"};
    for (const char* d : kDropped) {
        if (strcmp(name, d) == 0) return 0;
    }
    return 1;
}

}  // namespace

int KorMissions_Install(CMenu** menus) {
    g_ppKorCmMenus = menus;
    // An existing menu or button of the same name is returned as it is, so a repeated install
    // makes no duplicates.
    CMenu* custom = KorOptions_CloneMenu(menus, "_tutorial", "kor_custom", keep_tutorial);
    if (!custom) return 0;
    KorOptions_AddButton(custom, "kor_cm_title", 0.226563f, 0.03125f, 0.555f, 0.061667f, 0);
    for (int n = 0; n < KOR_CM_ROWS; ++n) {
        char name[32];
        snprintf(name, sizeof name, "kor_cm_row%d", n);
        KorOptions_AddButton(custom, name, 0.324219f, s_rowY[n], 0.345f, 0.025f, 1);
    }
    KorOptions_AddButton(custom, "kor_cm_up", 0.679766f, 0.211f, 0.02f, 0.023333f, 1);
    KorOptions_AddButton(custom, "kor_cm_down", 0.679766f, 0.462f, 0.02f, 0.023333f, 1);
    KorOptions_AddButton(custom, "kor_cm_desc", 0.247111f, 0.532f, 0.512f, 0.092f, 0);
    KorOptions_AddButton(custom, "kor_cm_go", 0.360626f, 0.745416f, 0.2875f, 0.076667f, 1);
    KorOptions_AddButton(custom, "kor_cm_back", 0.011718f, 0.015104f, 0.15f, 0.113333f, 1);
    CMenu* player = KorOptions_FindMenu(menus, "_player");
    if (!player) return 0;
    CButton* open = KorOptions_AddButton(player, "kor_cm_open", 0.3604f, 0.822f, 0.2875f, 0.064f, 1);
    // The click on this button answers -1, and the menus then open the custom menu through this
    // target.
    KorOptions_EnableOn(custom, "kor_cm_open");
    return open ? 1 : 0;
}

int KorCm_RowIndex(const char* name) {
    int n = -1;
    char tail = 0;
    // The extra %c must find nothing: "kor_cm_row3" converts one value and gives 3, "kor_cm_row3x"
    // converts two and gives -1, and "kor_cm_row9" is out of range.
    return name && sscanf(name, "kor_cm_row%d%c", &n, &tail) == 1 && n >= 0 && n < KOR_CM_ROWS ? n : -1;
}

// The pairs let own items borrow the game's bitmaps; items not in the table get null.
const char* KorCm_Art(const char* name) {
    if (!name) return nullptr;
    static const char* const kArt[4][2] = {{"kor_cm_go", "start_mission"},
                                           {"kor_cm_back", "back2player"},
                                           {"kor_cm_up", "ls_scroll_up"},
                                           {"kor_cm_down", "ls_scroll_down"}};
    for (const auto& a : kArt) {
        if (strcmp(name, a[0]) == 0) return a[1];
    }
    return nullptr;
}
