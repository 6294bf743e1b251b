// Drawing the menus: each backdrop and button is one screen quad written into the
// shared quad buffer; many buttons show or hide, or change picture, with the game.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/profiles/profile.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/info/info_panel.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_local.h"
#include "ui/options/kor_options.h"

namespace {

// Draws a shown menu in a fixed order: CMenu_Draw sets the render states for flat pictures, draws
// the backdrop, passes each button to CButton_Draw, restores states for the scene and only then
// writes the texts. Quads share the one buffer g_pMenuVB, so a Quad call must be followed by its
// DrawQuad before the next Quad overwrites the vertices. CButton_Draw also writes the state of
// some buttons from the game, and the hit test later relies on that state. Pictures come from the
// texture cache by index and are loaded on demand while drawing.
const float kSpeeds[5] = {100000000.0f, 6000.0f, 1500.0f, 500.0f, 100.0f};  // ms a game day
// Lowest value at which each green bar shows, from bar 4 down to bar 0. The values must fall,
// because effect_hides stops at the first one the effect reaches; kRed must rise for the same
// reason.
const int32_t kGreen[5] = {24, 18, 12, 6, 1};
const int32_t kRed[5] = {-25, -19, -13, -7, -1};
// Part of the backdrop texture, along the shortened side, that a minimized menu shows.
const float kMinimizedStrip = 0.025f;

bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

bool StartsWith(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

// Corners run clockwise from the top left, as the triangle fan in DrawQuad expects. Positions are
// in pixels; umax and vmax below 1 show only the left or upper part of the texture.
void Quad(float left, float top, float right, float bottom, D3DCOLOR diffuse, float umax, float vmax) {
    const MenuVertex quad[4] = {
        {left, top, 0.0f, 0.5f, diffuse, 0, 0.0f, 0.0f},
        {right, top, 0.0f, 0.5f, diffuse, 0, umax, 0.0f},
        {right, bottom, 0.0f, 0.5f, diffuse, 0, umax, vmax},
        {left, bottom, 0.0f, 0.5f, diffuse, 0, 0.0f, vmax},
    };
    quad_upload(quad);
}

// Draws whatever Quad uploaded last. The texture is bound even when there is no buffer to draw
// from; a null texture unbinds the stage.
void DrawQuad(IDirect3DDevice8* d, IDirect3DTexture8* texture) {
    d->SetTexture(0, texture);
    if (!g_pMenuVB) return;
    d->SetVertexShader(KOR_MENU_FVF);
    d->SetStreamSource(0, g_pMenuVB, sizeof(MenuVertex));
    d->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

// The entry the index refers to exists but has lost (or never got) its texture; an
// index left over from a cache since emptied counts the same.
bool EntryWithoutTexture(int index) { return index >= 0 && !MenuTex_Texture(index); }

const Building* SelectedType(void) {
    // -1 means no selection, and the entry itself may be null, so callers must test the result.
    if (g_nSelectedBuilding < 0 || g_nSelectedBuilding >= g_nBuildings || !g_ppBuildings) return nullptr;
    return g_ppBuildings[g_nSelectedBuilding];
}

// Smileys "smiley_X_N": 0 below -40, 2 above 40, 1 in between. True when hidden.
bool SmileyHides(const char* name) {
    // The length test makes the fixed positions valid: in "smiley_m_2" the statistic is at index 7
    // and the picture number at index 9. Other names are never hidden here.
    if (!StartsWith(name, "smiley_") || strlen(name) != 10 || name[8] != '_') return false;
    float value;
    switch (name[7]) {
        case 'a': value = g_ColonyStats.fAttraction; break;
        case 'e': value = g_ColonyStats.fEnvironment; break;
        case 'm': value = g_ColonyStats.fMorale; break;
        default: return false;
    }
    switch (name[9]) {
        case '0': return !(value < -40.0f);
        case '1': return !(value >= -40.0f && value <= 40.0f);
        case '2': return !(value > 40.0f);
        default: return false;
    }
}

// A build button: 't' and at most four more characters, with a type index.
bool BuildButtonRefused(const CButton* b) {
    // The short length keeps longer names that merely begin with 't' out of the test. A refused
    // button is still drawn, but with red vertices.
    return b->szName[0] == 't' && strlen(b->szName) <= 5 && b->nValue >= 0 && !IsBuildingAvailable(b->nValue);
}

IDirect3DTexture8* SkillTexture(const char* name) {
    static const char* const kSkills[5] = {"charm_level", "smarts_level", "compassion_level", "strength_level",
                                           "leadership_level"};
    for (int i = 0; i < 5; ++i) {
        if (!Is(name, kSkills[i])) continue;
        const PlayerProfile* p = g_pPlayerProfile;
        if (!p) return nullptr;
        // Must keep the order of kSkills, since the index of the matching name picks the level.
        // Levels outside 0 to 9 have no picture and give null.
        const int levels[5] = {p->nCharm, p->nSmarts, p->nCompassion, p->nStrength, p->nLeadership};
        return levels[i] >= 0 && levels[i] <= 9 ? g_apSkillLevelTex[levels[i]] : nullptr;
    }
    return nullptr;
}

// Must name the same five buttons as kSkills: a name found only here would get a null texture from
// SkillTexture.
bool IsSkillButton(const char* name) {
    return Is(name, "charm_level") || Is(name, "smarts_level") || Is(name, "compassion_level") ||
           Is(name, "strength_level") || Is(name, "leadership_level");
}

}  // namespace

void quad_upload(const void* vertices) {
    // Callers pass exactly four MenuVertex records; the copy below reads that many bytes whatever
    // the pointer refers to.
    if (!g_pMenuVB || !vertices) return;
    BYTE* data = nullptr;
    if (FAILED(g_pMenuVB->Lock(0, 4 * sizeof(MenuVertex), &data, 0)) || !data) return;
    memcpy(data, vertices, 4 * sizeof(MenuVertex));
    g_pMenuVB->Unlock();
}

MapTile* DrawMenu_CursorTile(int* type) {
    if (!g_ppMapRows) return nullptr;
    // The range is tested on the float before the cast, because truncation would turn -0.5 into
    // row 0. Written as a negated range, the test also rejects NaN. A position of 12.7 gives row
    // 12.
    if (!(g_fCursorTileRow >= 0.0f && g_fCursorTileRow < (float)g_nMapSize)) return nullptr;
    if (!(g_fCursorTileCol >= 0.0f && g_fCursorTileCol < (float)g_nMapSize)) return nullptr;
    const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    if (!g_ppMapRows[row]) return nullptr;
    MapTile* tile = &g_ppMapRows[row][col];
    if (tile->nBuilding < 0 || tile->nBuilding >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[tile->nBuilding]) {
        return nullptr;
    }
    if (type) *type = tile->nBuilding;
    return tile;
}

// Bars fill up from 0. A value of 12 is below 24 and 18, so green bars 4 and 3 are hidden and 2, 1
// and 0 stay, while all red bars are hidden. A value of -13 leaves red bars 2, 1 and 0. A value of
// 0 hides all ten.
BOOL effect_hides(const char* name, int32_t value, const char* effect) {
    if (!name || !effect) return FALSE;
    char bar[96];
    for (int i = 0; i < 5 && value < kGreen[i]; ++i) {
        snprintf(bar, sizeof bar, "desc_%s_g_%d", effect, 4 - i);
        if (Is(name, bar)) return TRUE;
    }
    for (int i = 0; i < 5 && value > kRed[i]; ++i) {
        snprintf(bar, sizeof bar, "desc_%s_r_%d", effect, 4 - i);
        if (Is(name, bar)) return TRUE;
    }
    return FALSE;
}

void CButton_Draw(CButton* b, IDirect3DDevice8** ppDevice, float menuX, float menuY) {
    if (!b || !ppDevice || !*ppDevice) return;
    IDirect3DDevice8* d = *ppDevice;
    const char* name = b->szName;
    // A true result means the options code has dealt with the button, so none of the rules below
    // apply to it. At the main menu every button is offered to it first.
    if ((KorOptions_IsOurs(name) || g_bAtMainMenu) && KorOptions_DrawButton(b, ppDevice, menuX, menuY)) return;

    // Buttons whose state follows the game.
    if (Is(name, "summary_gold") || Is(name, "summary_silver") || Is(name, "summary_bronze")) {
        const int rating = Is(name, "summary_gold") ? 1 : Is(name, "summary_silver") ? 2 : 3;
        // This must run before the test for a negative state below: the hit test skips disabled
        // buttons, so drawing is what enables such a button again when the game changes.
        b->nState = g_Colony.nSummaryRating == rating ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
        b->nOpenOrder = 0;
    } else if (Is(name, "enter_bld") || Is(name, "make")) {
        int type = -1;
        MapTile* tile = DrawMenu_CursorTile(&type);
        // With no building under the cursor the button keeps the state it had.
        if (tile) {
            const Building* t = g_ppBuildings[type];
            bool on = tile->bWorking != 0;
            if (Is(name, "enter_bld")) {
                on = on && t->nWeapon > 0;
            } else {
                // A building can make its child object again once 16000 has passed on the g_tNow
                // clock; "NONE" marks a type without one. The difference is taken in 64 bits, so a
                // last make later than now counts as negative and keeps the button disabled.
                on = on && (int64_t)g_tNow - tile->tLastMake >= 16000 && strcmp(t->szChildObject, "NONE") != 0;
            }
            b->nState = on ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
        }
    } else if (Is(name, "desc_build") || Is(name, "details")) {
        b->nState = g_nSelectedBuilding >= 0 ? KOR_BUTTON_IDLE : KOR_BUTTON_DISABLED;
    }
    if (b->nState < 0) return;
    if (g_bAtMainMenu && (Is(name, "save") || Is(name, "options_video") || Is(name, "options_audio") ||
                          Is(name, "colony_help"))) {
        return;
    }
    if (SmileyHides(name)) return;
    if (StartsWith(name, "desc_")) {
        const Building* t = SelectedType();
        // Every "desc_" button, "desc_build" and "desc_p" included, needs a valid selected type to
        // be drawn.
        if (!t) return;
        if (effect_hides(name, t->lEffectAttraction, "attraction") ||
            effect_hides(name, t->lEffectEnvironment, "environment") || effect_hides(name, t->lEffectMorale, "morale")) {
            return;
        }
    }

    const float W = (float)g_nScreenWidth, H = (float)g_nScreenHeight;
    // Button offsets are fractions of the whole screen, not of the menu. On a screen 800 wide, a
    // menu at 0.25 and a button at 0.125 give a left edge of 300.
    const float left = W * (menuX + b->fX), top = H * (menuY + b->fY);
    Quad(left, top, left + W * b->fWidth, top + H * b->fHeight, BuildButtonRefused(b) ? 0xFFFF0000 : 0xFFFFFFFF,
         1.0f, 1.0f);
    // An index of -1 does not count as a lost texture, so a button without a picture is not looked
    // up every frame. This comes before the textures are fetched, so a reloaded picture is used at
    // once.
    if (EntryWithoutTexture(b->nTexture) || EntryWithoutTexture(b->nOffTexture)) CButton_LoadTextures(b, ppDevice);

    IDirect3DTexture8* on = MenuTex_Texture(b->nTexture);
    IDirect3DTexture8* off = MenuTex_Texture(b->nOffTexture);
    // Disabled buttons have already returned, so hovered, held and clicked buttons share the "_on"
    // picture. The names below may replace this choice.
    IDirect3DTexture8* tex = b->bClickable && b->nState != KOR_BUTTON_IDLE ? on : off;
    const Mission* mission = g_MissionList.pCurrent;
    const Mission* scenario = g_SandboxList.pCurrent;
    if (Is(name, "desc_p")) {
        if (const Building* t = SelectedType()) tex = t->pPicture;
    } else if (Is(name, "personnel_pic")) {
        if (g_nSelectedPersonnel < 0 || g_nSelectedPersonnel >= g_nPersonnelTypes || !g_pPersonnel) return;
        // A button named after the current mission or scenario stays lit whether or not the mouse
        // is over it.
        tex = g_pPersonnel[g_nSelectedPersonnel].pPicture;
    } else if ((mission && Is(name, mission->szId)) || (scenario && Is(name, scenario->szId))) {
        tex = on;
    } else if (StartsWith(name, "gamespeed_") && name[10] >= '0' && name[10] <= '4' && name[11] == '\0') {
        // The digit indexes kSpeeds, so "gamespeed_1" is lit at a day length of 6000. The
        // comparison is exact: a day length that is not in the table lights none of the five.
        if (g_fDayLength == kSpeeds[name[10] - '0']) tex = on;
    } else if (Is(name, "x_r0_p")) {
        // Without a selection the button keeps its own picture; a selection without a picture
        // draws nothing.
        if (g_nSelectedResearch >= 0) {
            if (g_nSelectedResearch >= g_nResearch || !g_pResearch || !g_pResearch[g_nSelectedResearch].pPicture) return;
            tex = g_pResearch[g_nSelectedResearch].pPicture;
        }
    } else if (Is(name, "character_pic")) {
        const PlayerProfile* p = g_pPlayerProfile;
        if (p && g_pCharacters && p->nCharacter >= 0 && p->nCharacter < g_nCharacters) {
            tex = g_pCharacters[p->nCharacter].pPicture;
            // A known character without a picture draws nothing, while a missing profile or an
            // index out of range leaves the button's own picture.
            if (!tex) return;
        }
    } else if (IsSkillButton(name)) {
        tex = SkillTexture(name);
    } else if (Is(name, "comments_summary")) {
        if (g_SpecialComments.bHistory == 1) tex = on;
    } else if (Is(name, "comments_latest")) {
        if (g_SpecialComments.bHistory == 0) tex = on;
    } else if (Is(name, "camera_lock")) {
        // Shows the setting alone, so hovering does not change the picture. The two audio switches
        // below work the same way.
        tex = g_bCameraLock ? on : off;
    } else if (Is(name, "options_music_enable")) {
        tex = g_bMusicEnabled ? on : off;
    } else if (Is(name, "options_effects_enable")) {
        tex = g_bSfxEnabled ? on : off;
    }
    DrawQuad(d, tex);
}

void CMenu_Draw(CMenu* menu, IDirect3DDevice8** ppDevice, CD3DFont** ppFont, CD3DFont** ppFontNarrow) {
    if (!menu || menu->nState <= 0 || !ppDevice || !*ppDevice) return;
    if (!menu->bTexturesLoaded) CMenu_LoadTextures(menu, ppDevice);
    IDirect3DDevice8* d = *ppDevice;
    d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    // Opacity comes from the texture alone; the vertex alpha plays no part.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // Depth is ignored, so drawing order decides what lies on top: backdrop first, then the
    // buttons in list order.
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);

    const float W = (float)g_nScreenWidth, H = (float)g_nScreenHeight;
    const float left = W * menu->fX, top = H * menu->fY;
    float umax = 1.0f, vmax = 1.0f;
    if (menu->bMinimized) {
        // The saved size is compared because the current one is already the strip: a 0.6 by 0.4
        // menu is now 0.025 by 0.4 and would pick the wrong axis.
        if (menu->fSavedWidth >= menu->fSavedHeight) {
            umax = kMinimizedStrip;
        } else {
            vmax = kMinimizedStrip;
        }
    }
    Quad(left, top, left + W * menu->fWidth, top + H * menu->fHeight, 0xFFFFFFFF, umax, vmax);
    IDirect3DTexture8* backdrop = nullptr;
    if (!MenuTex_Entry(menu->nTexture)) {
        // The backdrop stays null for this frame. An entry that exists but has no texture is
        // instead retried below and used immediately.
        CMenu_LoadMenuTexture(menu, ppDevice);  // for later frames
    } else {
        if (!MenuTex_Texture(menu->nTexture)) CMenu_LoadMenuTexture(menu, ppDevice);
        backdrop = MenuTex_Texture(menu->nTexture);
    }
    DrawQuad(d, backdrop);

    for (CMenuItem* item = menu->pButtons; item; item = item->pNext) {
        // Only the buttons that change the size remain on a minimized menu.
        if (menu->bMinimized && !Is(item->szName, "maximize") && !Is(item->szName, "minimize")) continue;
        CButton_Draw((CButton*)item, ppDevice, menu->fX, menu->fY);
    }

    // These are fixed values, not the ones found on entry. Fog and the blend factors are left as
    // set above.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);

    // A minimized menu leaves the pending tooltip text untouched for another menu to draw.
    if (menu->bMinimized) return;
    if (menu->bTooltip) CMenu_DrawTooltip(menu, ppFont);
    // A second pass, so that texts lie over all the button pictures. The button's state is not
    // tested here, so disabled buttons are passed on too.
    for (CMenuItem* item = menu->pButtons; item; item = item->pNext) {
        CButton* b = (CButton*)item;
        if (b->bEnableData) {
            CButton_DrawInfoText(b, ppDevice, menu->fX, menu->fY, ppFont, ppFontNarrow, menu->nListRows,
                                 menu->nListScroll, menu);
        }
    }
}
