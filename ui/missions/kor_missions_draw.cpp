// Drawing the custom-missions screen's items: which show, the list bars, the title
// and the open button in the menus' look (flat boxes when the art is missing).
#include <cstdio>
#include <cstring>

#include "colony/services/app_state.h"
#include "platform/runtime/kor_settings.h"
#include "ui/art/kor_art.h"
#include "ui/menu/menu.h"
#include "ui/missions/kor_missions.h"
#include "ui/missions/kor_missions_local.h"

namespace {

// Each item is recognised by its name and either drawn here, hidden, or left to the game. The
// answer 1 means nothing more is to be drawn, 0 asks for the button's own bitmaps. Drawing also
// writes the button's state, so what shows follows the list length, the top row and the current
// mission that the clicks set.
const char kTitle[] = "Custom Missions";

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

int Show(CButton* b, bool shown) {
    if (!shown) {
        b->nState = KOR_BUTTON_DISABLED;
        return 1;
    }
    // Only a negative state is raised to idle, so a hover already set survives the redraw.
    if (b->nState < 0) b->nState = KOR_BUTTON_IDLE;
    return 0;
}

// The title centred in a box at a share of its height, shrunk to fit its width.
void letter(IDirect3DDevice8* device, int kind, float x0, float y0, float x1, float y1, float share) {
    const float W = (float)g_nScreenWidth, H = (float)g_nScreenHeight;
    // The text's height at scale 1, which is 23 times the vertical factor passed to KorArt_Title
    // below; change the two together or the title is no longer centred.
    const float unit = H * 0.019101695f;
    if (unit <= 0.0f) return;
    float scale = (y1 - y0) * share / unit;
    float width = scale * W * 0.000625f * KorArt_TitleWidth(kTitle, 0.78f);
    // Height decides the scale first, then width may reduce it: in a box 200 wide the limit is
    // 172, so a title 215 wide is scaled by 0.8.
    if (width > 0.86f * (x1 - x0) && width > 0.0f) {
        scale *= 0.86f * (x1 - x0) / width;
        width = 0.86f * (x1 - x0);
    }
    KorArt_Title(device, (x0 + x1 - width) / 2.0f, (y0 + y1 - unit * scale) / 2.0f, W * 0.000625f * scale,
                 H * 0.00083050847f * scale, kTitle, 0.78f, kind == 1 ? 1 : 0);
}

int DrawOpen(CButton* b, IDirect3DDevice8* device, float x0, float y0, float x1, float y1) {
    if (g_bKorHideModMenus) return Show(b, false);
    Show(b, true);
    const bool hover = b->nState >= KOR_BUTTON_HOVER;
    if (!device || !KorArt_Ready(device)) {
        KorArt_Flat(device, x0, y0, x1, y1, hover ? 0xf0e89030u : 0xe0286cb0u);
        return 1;
    }
    // When the blank art could not be drawn, the pill takes its place under the title.
    if (!KorArt_Blank(device, hover ? 1 : 0, x0, y0, x1, y1, 0xffffffffu)) {
        KorArt_Pill(device, x0, y0, x1, y1, hover ? 1 : 0, 0xffffffffu);
    }
    letter(device, 1, x0, y0, x1, y1, 0.56f);
    return 1;
}

}  // namespace

int KorMissions_Draw(CButton* b, IDirect3DDevice8* device, float x0, float y0, float x1, float y1) {
    if (!b) return 1;
    const char* name = b->szName;
    if (Is(name, "kor_cm_title")) {
        if (device && KorArt_Ready(device)) {
            KorArt_Blank(device, 2, x0, y0, x1, y1, 0xffffffffu);
            letter(device, 0, x0, y0, x1, y1, 0.98f);
        }
        return 1;
    }
    const int n = KorCm_RowIndex(name);
    if (n >= 0) {
        const int r = n + g_nKorCmTop;
        if (r >= g_nKorCustom) return Show(b, false);
        Show(b, true);
        const Mission* cur = g_MissionList.pCurrent;
        // The selected row is tested before hover, so it keeps its opaque bar under the mouse;
        // hover alone gives the same colour at a lower alpha.
        if (cur && strcmp(cur->szId, g_aKorCustom[r].szId) == 0) {
            KorArt_Flat(device, x0 - 4.0f, y0, x1, y1, 0xff82009eu);
        } else if (b->nState >= KOR_BUTTON_HOVER) {
            KorArt_Flat(device, x0 - 4.0f, y0, x1, y1, 0x6082009eu);
        }
        return 1;
    }
    // Both arrows show together from the ninth mission on, also on the first and last page.
    if (Is(name, "kor_cm_up") || Is(name, "kor_cm_down")) return Show(b, g_nKorCustom > KOR_CM_ROWS);
    if (Is(name, "kor_cm_go")) {
        const Mission* m = KorCm_CurrentCustom();
        // The same condition as in the click, so the button shows just when it would start
        // something.
        return Show(b, m && MissionList_IsUnlocked(&g_MissionList, m->szId));
    }
    if (Is(name, "kor_cm_back")) {
        // The game draws this button, and with hover turned into idle it does so in the idle look.
        if (b->nState == KOR_BUTTON_HOVER) b->nState = KOR_BUTTON_IDLE;
        return 0;
    }
    if (Is(name, "kor_cm_open")) return DrawOpen(b, device, x0, y0, x1, y1);
    return 1;
}
