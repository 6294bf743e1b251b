// Start-up registration of the "Mod buildings" pages: one on each build menu, opened
// from the game, showing cells only.
#include "colony/buildings/kor_mod_buildings.h"
#include "colony/services/kor_pages.h"

namespace {

KorOwnPage MakePage(const char* menu, const char* button, float y) {
    KorOwnPage p = {};
    p.pszTitle = "Mod buildings";
    p.pszMenu = menu;
    p.pszOpenButton = button;
    p.pszCaption = "Mods";
    p.afButtonRect[0] = 0.204766f;
    p.afButtonRect[1] = y;
    p.afButtonRect[2] = 0.05f;
    p.afButtonRect[3] = 0.0467f;
    p.pfnCells = KorBuildings_Cells;
    p.pfnCellClick = KorBuildings_Click;
    p.bInGame = 1;
    return p;
}

KorOwnPage s_aPages[3] = {MakePage("b1", "kor_buildings_open", 0.3531f),
                          MakePage("b3", "kor_buildings_open3", 0.2258f),
                          MakePage("b4", "kor_buildings_open4", 0.2697f)};

}  // namespace

void KorBuildings_Register(void) {
    for (KorOwnPage& p : s_aPages) KorOptions_AddOwnPage(&p);
}
