// The sandbox page's picture panel and its two pages of cells (the terrain shapes and
// the presets): the callbacks the page record points to. Previews are small textures
// computed from the terrain generators and the game's bitmaps, at most one new
// texture a frame.
#pragma once

struct IDirect3DDevice8;
struct KorCell;
struct KorPanelInfo;
struct KorSettingDef;

// --- kor_sandbox_view_panel.cpp ---
// 1 when the section ("Terrain", "Water", "Animals") has a panel, with its caption.
int KorSandboxView_Panel(const char* section, const KorSettingDef* row, KorPanelInfo* info);
// Draws the section's picture inside the pixel rectangle.
void KorSandboxView_PanelDraw(const char* section, const KorSettingDef* row, IDirect3DDevice8* device, float x0,
                              float y0, float x1, float y1);
// "Terrain" opens the terrain shapes page.
void KorSandboxView_PanelClick(const char* section);

// --- kor_sandbox_view_cells.cpp ---
// Opens the presets page (its list read again, nothing armed or said).
void KorSandboxView_OpenPresets(void);
// Fills the cells of the page shown; 0 keeps the setting rows.
int KorSandboxView_Cells(KorCell* cells, int max);
// Cells 1 to 13 of the shapes page draw the preview of shape index - 1.
void KorSandboxView_CellDraw(int index, IDirect3DDevice8* device, float x0, float y0, float x1, float y1);
void KorSandboxView_CellClick(int index);
// A typed character on the presets page.
void KorSandboxView_Key(int ch);

// --- kor_sandbox_view_pictures.cpp ---
// Frees every preview texture and forgets what they were made for (device loss).
void KorSandboxView_Release(void);
