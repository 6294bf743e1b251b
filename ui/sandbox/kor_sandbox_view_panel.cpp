// The picture panel beside the sandbox page's rows: the terrain shape or the sea
// floor, the water with its light, and the animals that live at the chosen depth.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "colony/services/app_state.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/sandbox/kor_words.h"
#include "ui/art/kor_art.h"
#include "ui/options/kor_options.h"
#include "ui/sandbox/kor_sandbox_view.h"
#include "ui/sandbox/kor_sandbox_view_local.h"

namespace {

// Captions and draws the picture for one section of the page, reading the current sandbox choices
// afresh in each call. The caption call also marks the page as shown and re-arms the preview
// budget, and the draw call then takes its textures from the preview functions, which may still
// return an old picture or null. For animals, the object types that can appear at the chosen depth
// are turned into a mask of twelve bits, and each bit picks the coloured or the grey half of the
// icon sheet.
bool Is(const char* a, const char* b) { return a && strcmp(a, b) == 0; }

// Used by both the caption and the drawing, so title and picture agree on when the sea floor
// replaces the terrain shape.
bool IsLandRow(const KorSettingDef* row) { return row && Is(row->pszName, "sandbox.land"); }

// The model name lower-cased without a leading "theme-".
void ModelKey(const char* model, char* out, size_t size) {
    // Keeps one slot for the terminator and cuts longer names. The unsigned cast matters because
    // tolower is undefined for negative characters. "Theme-Shark1" becomes "shark1"; the move
    // overlaps, hence memmove, and its + 1 carries the terminator along.
    size_t n = 0;
    for (const char* p = model; *p && n + 1 < size; ++p) out[n++] = (char)tolower((unsigned char)*p);
    out[n] = '\0';
    if (strncmp(out, "theme-", 6) == 0) memmove(out, out + 6, strlen(out + 6) + 1);
}

// A group is switched off when its setting reads "off" in any letter case or is
// exactly "0" (a percentage such as "05" still counts).
bool GroupOff(const char* model) {
    const char* key = ToRules_GroupKey(ToRules_GroupOfModel(model));
    // A model without a group key has no setting to switch it off, so it counts as on; so does a
    // setting without text.
    if (!key) return false;
    char name[64];
    snprintf(name, sizeof name, "sandbox.%s", key);
    const char* text = KorSet_Str(name);
    return text && (KorWords_Same(text, "off") || strcmp(text, "0") == 0);
}

bool IconMatches(const SbViewIcon& icon, const char* key) {
    const char* p = icon.pszPrefixes;
    while (*p) {
        const char* end = strchr(p, ' ');
        const size_t len = end ? (size_t)(end - p) : strlen(p);
        // Tries the blank-separated prefixes in turn: for "dolf 3dol" the key "3dolphin" fails on
        // the first and matches the second. The length test matters because comparing zero
        // characters would match every key.
        if (len && strncmp(key, p, len) == 0) return true;
        p += len;
        while (*p == ' ') ++p;
    }
    return false;
}

void DrawAnimals(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, int depth) {
    IDirect3DTexture8* sheet = SbView_Icons(device);
    if (!sheet) return;
    const uint32_t lit = SbView_LitIcons(depth);
    const float cw = (x1 - x0) / 3.0f, ch = (y1 - y0) / 4.0f;
    for (int k = 0; k < 12; ++k) {
        const SbViewIcon& ic = g_aSbViewIcons[k];
        // Scales the icon from bitmap to screen pixels: at 1600 by 1200 the 82 by 101 icon becomes
        // 82 by about 100.7.
        const float pw = ic.w * (float)g_nScreenWidth / 1600.0f, ph = ic.h * (float)g_nScreenHeight * 0.49f / 590.0f;
        // Keeps a screen size of zero out of the divisions below.
        if (pw <= 0.0f || ph <= 0.0f) continue;
        const float fitW = 0.92f * cw / pw, fitH = 0.92f * ch / ph;
        // The smaller factor fits the icon into 92 percent of its grid cell without changing its
        // proportions; it may also enlarge it.
        const float f = fitW < fitH ? fitW : fitH;
        const float w = pw * f, h = ph * f;
        const float cx = x0 + cw * (k % 3) + cw / 2.0f, cy = y0 + ch * (k / 3) + ch / 2.0f;
        const bool on = lit >> k & 1u;
        // Tiles are 144 by 128 in a 1024 by 512 sheet, with the grey copies 512 to the right.
        // Unlit icon 7 starts at u (144 + 512) / 1024 = 0.640625 and v 256 / 512 = 0.5. The layout
        // must match the one the sheet is built with.
        const float u0 = (144.0f * (k % 3) + (on ? 0.0f : 512.0f)) / 1024.0f, v0 = 128.0f * (k / 3) / 512.0f;
        const float u1 = u0 + (ic.w < 144 ? ic.w : 144) / 1024.0f, v1 = v0 + (ic.h < 128 ? ic.h : 128) / 512.0f;
        KorArt_Picture(device, sheet, cx - w / 2.0f, cy - h / 2.0f, cx + w / 2.0f, cy + h / 2.0f, u0, v0, u1, v1,
                       on ? 0xFFFFFFFFu : 0xB4FFFFFFu, 0);
    }
}

}  // namespace

uint32_t SbView_LitIcons(int depth) {
    const TerrainObjects& store = g_TerrainObjects;
    // Without any object types every icon is lit rather than all of them grey.
    if (store.nTypes <= 0 || !store.ppTypes) return 0xFFFu;
    uint32_t lit = 0;
    for (int i = 0; i < store.nTypes; ++i) {
        const TerrainObjectType* t = store.ppTypes[i];
        if (!t || !t->bAutogenerate || t->bInsideBuilding || t->bDisabled) continue;
        // Both depth limits are inclusive.
        if (depth < t->nAppearAt || depth > t->nAppearAtMax || GroupOff(t->szModel)) continue;
        char key[64];
        ModelKey(t->szModel, key, sizeof key);
        // The search goes on after a match because icons share prefixes: a key starting with
        // "dive" sets bits 2, 5 and 8.
        for (int k = 0; k < 12; ++k) {
            if (IconMatches(g_aSbViewIcons[k], key)) lit |= 1u << k;
        }
    }
    return lit;
}

int KorSandboxView_Panel(const char* section, const KorSettingDef* row, KorPanelInfo* info) {
    // Both calls come before the returns, so a section without a panel still keeps the page shown.
    SbView_Touch();
    SbView_ArmBudget();
    if (!info) return 0;
    // Leaves every text empty until it is filled, as for a depth that has no water name.
    memset(info, 0, sizeof *info);
    KorSandboxChoice choice;
    KorSandbox_Choice(&choice);
    if (Is(section, "Terrain")) {
        info->fScale = 1.0f;
        if (IsLandRow(row)) {
            snprintf(info->szTitle, sizeof info->szTitle, "Sea floor");
            KorSet_Text(row, info->szText, sizeof info->szText);
        } else {
            snprintf(info->szTitle, sizeof info->szTitle, "%s", KorSandbox_TerrainName(choice.nTerrain));
            // The seed is named only when it is fixed; otherwise the preview is made from a
            // constant seed.
            if (choice.bSeedFixed) {
                snprintf(info->szText, sizeof info->szText, "Seed %u. Click for all shapes.", (unsigned)choice.nSeed);
            } else {
                snprintf(info->szText, sizeof info->szText, "Click for all shapes");
            }
        }
        return 1;
    }
    if (Is(section, "Water")) {
        info->fScale = 1.0f;
        snprintf(info->szTitle, sizeof info->szTitle, "Preview");
        snprintf(info->szText, sizeof info->szText, "Sea floor, water colour and light");
        return 1;
    }
    if (Is(section, "Animals")) {
        info->fScale = 1.16f;
        snprintf(info->szTitle, sizeof info->szTitle, "Lives here");
        const char* water = KorSandbox_WaterName(choice.nDepth);
        if (water) snprintf(info->szText, sizeof info->szText, "%s", water);
        return 1;
    }
    return 0;
}

void KorSandboxView_PanelDraw(const char* section, const KorSettingDef* row, IDirect3DDevice8* device, float x0,
                              float y0, float x1, float y1) {
    KorSandboxChoice choice;
    KorSandbox_Choice(&choice);
    if (Is(section, "Terrain")) {
        IDirect3DTexture8* t = IsLandRow(row) ? SbView_FloorPreview(device, choice.szLand)
                                              : SbView_TerrainPreview(device, choice.nTerrain, choice);
        KorArt_Picture(device, t, x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 0);
    } else if (Is(section, "Water")) {
        KorArt_Picture(device, SbView_FloorPreview(device, choice.szLand), x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f,
                       0xFFFFFFFFu, 0);
        // Order matters: the fog colour tints the floor at 120 of 255 opacity, and the light is
        // laid over both.
        KorArt_Flat(device, x0, y0, x1, y1, (choice.dwFog & 0x00FFFFFFu) | 0x78000000u);
        // The texture coordinates run to this value: 100 percent repeats the light twice, 400
        // shows half of it. The percentage is at least 10, so the division holds.
        const float tiles = 200.0f / (float)SbView_Percent("environment.caustic_size");
        KorArt_Picture(device, SbView_CausticFrame(device, choice.szCaustics), x0, y0, x1, y1, 0.0f, 0.0f, tiles,
                       tiles, 0x8CFFFFFFu, 1);
    } else if (Is(section, "Animals")) {
        DrawAnimals(device, x0, y0, x1, y1, choice.nDepth);
    }
}
