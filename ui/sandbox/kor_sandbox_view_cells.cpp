// The sandbox page's two pages of cells: the thirteen terrain shapes to pick from,
// and the presets with a name field and Save, Load and Delete.
#include <cstdio>
#include <cstring>

#include "colony/services/app_state.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/sandbox/kor_words.h"
#include "ui/art/kor_art.h"
#include "ui/options/kor_options.h"
#include "ui/presets/kor_presets.h"
#include "ui/sandbox/kor_sandbox_view.h"
#include "ui/sandbox/kor_sandbox_view_local.h"

namespace {

// Fills, draws and answers clicks and keys for two pages of cells that share one mode variable; in
// the rows mode draws, clicks and keys are ignored. Opening a page only sets the mode, and the
// next fill call lays its cells out. Clicks come back as cell indices, so the numbers in the fill
// functions and the click handlers have to change together. Each fill call first stamps the time,
// which drops a page left for a while, and re-arms the preview budget that drawing then spends.
#define SB_MODE_ROWS 0
#define SB_MODE_SHAPES 1
#define SB_MODE_PRESETS 2
#define SB_NAMES 64
#define SB_PAGE 8

int s_mode = SB_MODE_ROWS;
// Far enough in the past that the first touch counts as a return and starts with the rows.
double s_tShown = -1e9;
char s_names[SB_NAMES][KOR_PRESET_NAME];
int s_nNames = 0;
int s_first = 0;
char s_typed[KOR_PRESET_NAME];
char s_message[100];
// Set by a first Delete click; other clicks and typed keys on the page clear it, so the second
// click deletes the name that was asked about.
bool s_bArmed = false;

// 0.000625 is 1/1600: a letter width of 64 gives 0.04 + 0.0332 = 0.0732 of the screen width.
float PillWidth(const char* text) { return KorArt_LetterWidth(text) * 0.000625f + 0.0332f; }

void Relist() {
    // A shorter list can leave the page start past its end; the view then goes back to the first
    // name, also when the list is empty.
    s_nNames = KorPresets_List(s_names, SB_NAMES);
    if (s_first >= s_nNames) s_first = 0;
}

// The format needs exactly one %s; fixed sentences are passed as the name. Text past 99 characters
// is cut.
void Say(const char* format, const char* name) { snprintf(s_message, sizeof s_message, format, name); }

int ShapeCells(KorCell* cells) {
    KorSandboxChoice choice;
    KorSandbox_Choice(&choice);
    // Heights are shares of the screen height, so the aspect ratio makes this part square in
    // pixels: at 1600 by 1200, 0.0703 x 1600 and 0.0937 x 1200 are both about 112.
    const float s = g_nScreenHeight > 0 ? 0.0703f * (float)g_nScreenWidth / (float)g_nScreenHeight : 0.0703f;
    KorCell_Set(&cells[0], KOR_CELL_LETTERS, 0.11f, 0.0161f, 0.44f, 0.0286f, "Terrain shapes", false);
    for (int j = 0; j < 13; ++j) {
        // Seven to a row: shape 8 falls in column 1 of row 1, at x 0.1007 and y 0.235.
        KorCell_Set(&cells[1 + j], KOR_CELL_PICTURE, 0.0245f + 0.0762f * (j % 7), 0.085f + 0.15f * (j / 7), 0.0703f,
             s + 0.026f, KorSandbox_TerrainName(j), j == choice.nTerrain);
    }
    KorCell_Set(&cells[14], KOR_CELL_HELP, 0.0318f, 0.3964f, 0.5176f, 0.05f,
         "Click a shape to use it. The pictures follow the map size, relief, edge and seed.", false);
    KorCell_Set(&cells[15], KOR_CELL_PILL, 0.0318f, 0.4523f, PillWidth("Back"), 0.0286f, "Back", false);
    return 16;
}

int PresetCells(KorCell* cells) {
    KorCell_Set(&cells[0], KOR_CELL_LETTERS, 0.11f, 0.0161f, 0.44f, 0.0286f, "Presets", false);
    for (int j = 0; j < SB_PAGE; ++j) {
        const int k = s_first + j;
        // Slots past the last name become blank help cells, so the cells after them keep their
        // indices. A bar is marked when its name matches the field, whether clicked or typed.
        if (k < s_nNames) {
            KorCell_Set(&cells[1 + j], KOR_CELL_BAR, 0.0318f, 0.072f + 0.0335f * j, 0.3f, 0.03f, s_names[k],
                 KorWords_Same(s_names[k], s_typed) != 0);
        } else {
            KorCell_Set(&cells[1 + j], KOR_CELL_HELP, 0.0318f, 0.072f + 0.0335f * j, 0.3f, 0.03f, "", false);
        }
    }
    const bool more = s_nNames > SB_PAGE;
    KorCell_Set(&cells[9], more ? KOR_CELL_PILL : KOR_CELL_HELP, 0.0318f, 0.344f, PillWidth("More"), 0.0286f,
         more ? "More" : "", false);
    KorCell_Set(&cells[10], KOR_CELL_HELP, 0.36f, 0.076f, 0.19f, 0.026f, "Name of the preset:", false);
    KorCell_Set(&cells[11], KOR_CELL_FIELD, 0.36f, 0.104f, 0.19f, 0.0299f, s_typed, true);
    KorCell_Set(&cells[12], KOR_CELL_PILL, 0.36f, 0.15f, 0.092f, 0.0286f, "Save", false);
    KorCell_Set(&cells[13], KOR_CELL_PILL, 0.458f, 0.15f, 0.092f, 0.0286f, "Load", false);
    KorCell_Set(&cells[14], KOR_CELL_PILL, 0.36f, 0.19f, 0.19f, 0.0286f, s_bArmed ? "Really delete" : "Delete", s_bArmed);
    const char* text = s_message[0] ? s_message
                       : s_nNames   ? "Click a preset, then Load. Save keeps the sandbox options as they are set "
                                      "now under the name typed."
                                    : "No presets yet. Type a name and click Save to keep the sandbox options as "
                                      "they are set now.";
    KorCell_Set(&cells[15], KOR_CELL_HELP, 0.0318f, 0.3964f, 0.5176f, 0.05f, text, false);
    KorCell_Set(&cells[16], KOR_CELL_PILL, 0.0318f, 0.4523f, PillWidth("Back"), 0.0286f, "Back", false);
    return 17;
}

void SavePreset() {
    s_bArmed = false;
    if (!KorPresets_NameOk(s_typed)) {
        Say("%s", "Type a name first: letters, digits, spaces, - and _.");
        return;
    }
    // Asked before the write, since after a successful one the file exists in both cases.
    const bool existed = KorPresets_Exists(s_typed) != 0;
    if (!KorPresets_Save(s_typed, KorSandbox_OnPage)) Say("%s could not be written.", s_typed);
    else Say(existed ? "Saved %s, in place of the one there was." : "Saved %s.", s_typed);
    Relist();
}

void DeletePreset() {
    if (!KorPresets_Exists(s_typed)) {
        s_bArmed = false;
        Say("%s", "Click a preset in the list first.");
    } else if (!s_bArmed) {
        // The first click only arms; the file is touched when the next click finds the flag still
        // set.
        s_bArmed = true;
        Say("Click again to delete %s. It cannot be brought back.", s_typed);
    } else {
        s_bArmed = false;
        if (KorPresets_Delete(s_typed)) {
            Say("Deleted %s.", s_typed);
            // Cleared only after the message has taken the name from it; a failed delete keeps the
            // name for another try.
            s_typed[0] = '\0';
        } else {
            Say("%s could not be deleted.", s_typed);
        }
    }
    Relist();
}

void LoadPreset() {
    if (!s_typed[0]) {
        Say("%s", "Click a preset in the list first.");
    } else if (!KorPresets_Exists(s_typed)) {
        Say("There is no preset called %s.", s_typed);
    } else if (!KorPresets_Load(s_typed, KorSandbox_OnPage)) {
        Say("%s could not be read.", s_typed);
    } else {
        // Only a preset that was read is stored and closes the page; each failure leaves its
        // message and the page open.
        KorSettings_Save();
        s_mode = SB_MODE_ROWS;
    }
}

void PresetClick(int index) {
    // Handled before the disarming below, or the second click would never find the flag set.
    if (index == 14) {
        DeletePreset();
        return;
    }
    s_bArmed = false;
    if (index >= 1 && index <= SB_PAGE) {
        // With the page starting at name 8, cell 3 picks name 10.
        const int k = s_first + index - 1;
        if (k < s_nNames) {
            snprintf(s_typed, sizeof s_typed, "%s", s_names[k]);
            s_message[0] = '\0';
        }
    } else if (index == 9 && s_nNames > SB_PAGE) {
        // Wraps round: with 20 names the pages start at 0, 8, 16 and then 0 again.
        s_first += SB_PAGE;
        if (s_first >= s_nNames) s_first = 0;
    } else if (index == 12) {
        SavePreset();
    } else if (index == 13) {
        LoadPreset();
    } else if (index == 16) {
        s_mode = SB_MODE_ROWS;
    }
}

}  // namespace

// A page not asked for in 700 ms was left: it shows its rows when it comes back.
void SbView_Touch(void) {
    const double now = kor_time_ms();
    if (now - s_tShown > 700.0) s_mode = SB_MODE_ROWS;
    s_tShown = now;
}

void KorSandboxView_PanelClick(const char* section) {
    if (section && strcmp(section, "Terrain") == 0) s_mode = SB_MODE_SHAPES;
}

void KorSandboxView_OpenPresets(void) {
    s_mode = SB_MODE_PRESETS;
    s_first = 0;
    s_bArmed = false;
    s_message[0] = '\0';
    Relist();
}

int KorSandboxView_Cells(KorCell* cells, int max) {
    // Comes first because it may change the mode tested below; it runs even when there are no
    // cells to fill.
    SbView_Touch();
    SbView_ArmBudget();
    if (!cells) return 0;
    // A page is filled whole or not at all: the shapes need 16 slots, the presets 17.
    if (s_mode == SB_MODE_SHAPES && max > 15) return ShapeCells(cells);
    if (s_mode == SB_MODE_PRESETS && max > 16) return PresetCells(cells);
    return 0;
}

void KorSandboxView_CellDraw(int index, IDirect3DDevice8* device, float x0, float y0, float x1, float y1) {
    if (s_mode != SB_MODE_SHAPES || index < 1 || index > 13) return;
    KorSandboxChoice choice;
    // Once the budget is spent the preview call hands back the old picture or null, so thirteen
    // outdated shapes need thirteen re-armings to catch up.
    KorSandbox_Choice(&choice);
    KorArt_Picture(device, SbView_TerrainPreview(device, index - 1, choice), x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f,
                   0xFFFFFFFFu, 0);
}

void KorSandboxView_CellClick(int index) {
    if (s_mode == SB_MODE_SHAPES) {
        if (index >= 1 && index <= 13) {
            KorSandbox_PickTerrain(index - 1);
            KorSettings_Save();
            s_mode = SB_MODE_ROWS;
        } else if (index == 15) {
            s_mode = SB_MODE_ROWS;
        }
    } else if (s_mode == SB_MODE_PRESETS) {
        PresetClick(index);
    }
}

void KorSandboxView_Key(int ch) {
    if (s_mode != SB_MODE_PRESETS) return;
    // The key may change the name, so a pending delete must not carry over to it.
    s_bArmed = false;
    const size_t len = strlen(s_typed);
    if (ch == 27) {
        s_mode = SB_MODE_ROWS;
    } else if (ch == 13) {
        SavePreset();
    } else if (ch == 8) {
        if (len) s_typed[len - 1] = '\0';
        s_message[0] = '\0';
    } else if (ch >= 32 && ch <= 126 && len < KOR_PRESET_NAME - 1 && !(ch == ' ' && len == 0)) {
        // At length 23 this fills slots 23 and 24, the last of the 25. Characters that the name
        // rule refuses can still be typed; saving checks them.
        s_typed[len] = (char)ch;
        s_typed[len + 1] = '\0';
        s_message[0] = '\0';
    }
}
