// What the sandbox panel's files share: the page's shown time, the preview budget and
// the pictures.
#pragma once

#include <cstdint>

#include "seafloor/sandbox/kor_sandbox.h"

struct IDirect3DDevice8;
struct IDirect3DTexture8;

// --- kor_sandbox_view_cells.cpp ---
// Every panel or cell request: the page is shown now; one not asked for in 700 ms
// was left and shows its rows again.
void SbView_Touch(void);

// --- kor_sandbox_view_panel.cpp ---
// Bit k set when icon k is lit for the wildlife depth.
uint32_t SbView_LitIcons(int depth);

// --- kor_sandbox_view_pictures.cpp ---
// The icon table: rectangle in "wide-environment.bmp" and the model prefixes that
// light it.
struct SbViewIcon {
    int x, y, w, h;
    const char* pszPrefixes;
};
extern const SbViewIcon g_aSbViewIcons[12];

// Re-armed by every panel or cell request; building one preview spends it.
void SbView_ArmBudget(void);
// A setting's text read as a whole number within 10..400, else 100.
int SbView_Percent(const char* name);
// The preview of terrain shape 0..12 for the choices (its old picture, or null, while
// the budget is spent).
IDirect3DTexture8* SbView_TerrainPreview(IDirect3DDevice8* device, int shape, const KorSandboxChoice& choice);
// The four land pictures of the prefix in one texture; null until made.
IDirect3DTexture8* SbView_FloorPreview(IDirect3DDevice8* device, const char* land);
// The caustic frame of the prefix due now; null when none loaded.
IDirect3DTexture8* SbView_CausticFrame(IDirect3DDevice8* device, const char* caustics);
// The icon sheet: coloured icons on the left half, grey on the right; null when the
// game's bitmap is missing.
IDirect3DTexture8* SbView_Icons(IDirect3DDevice8* device);
