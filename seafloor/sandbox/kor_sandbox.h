// Sandbox options: the choices a sandbox game is made from (size, funds, deposits,
// seed, wildlife, look, water colour, terrain shape, relief, layout, edge), held as
// string settings that read "preset" or a value; the running game's values with the
// queries map generation reads; their save block; what the sandbox page and panel call.
#pragma once

#include <cstdint>

#include "colony/saves/save_ext.h"
#include "platform/runtime/kor_settings.h"

struct CMenu;

// The current choices the sandbox panel draws from. Both texts are zero-filled past
// their end.
struct KorSandboxChoice {
    int nMapSize;          // tiles a side
    int nTerrain;          // shape 0..12
    int nRelief;           // 0..4
    int nEdge;             // 0 level border, 1 shape to the edge
    int nDepth;            // wildlife depth
    int bSeedFixed;        // 1 when the seed setting holds a number
    uint32_t nSeed;        // that number, else 0
    uint32_t dwFog;        // water colour 0xFFRRGGBB
    char szLand[48];       // land texture prefix
    char szCaustics[48];   // caustic frames prefix
};

// --- kor_sandbox_queries.cpp: queries on the running game's values ---
// 1 only when a layered terrain model (1..12) is chosen and the map edge is "full";
// else 0 (a level border).
int KorSandbox_TerrainEdge(void);
// The chosen relief 0..4; 2 while the relief is left at its preset.
int KorSandbox_TerrainRelief(void);
// When a layered terrain model (1..12) is chosen: stores the model, the relief (2 at
// its preset) and the map seed through the pointers that are not null and returns 1;
// else returns 0 and stores nothing.
int KorSandbox_TerrainModel(int* pModel, int* pRelief, uint32_t* pSeed);
// The map type for new-map generation: 100 + the layered model (101..112) when one
// is chosen, else 1 (hills and valleys).
int KorSandbox_MapModel(void);
// The deposit richness 0..4 of a new map; 1 when the sandbox sets none.
int KorSandbox_MapRichness(void);
// The seed of this map: the sandbox's fixed seed when it has one, else the given
// seed, which a game with a layered model then keeps as its own (saved with it).
// Either way it becomes the seed of the last generated map.
uint32_t KorSandbox_MapSeed(uint32_t seed);
// 1 when deposits are to follow the terrain's shape, else 0.
int KorSandbox_DepositLayout(void);
// When the game has a fixed seed: stores it through pSeed (when not null) and returns
// 1; else 0.
int KorSandbox_GameSeed(uint32_t* pSeed);

// --- kor_sandbox_game.cpp: game start and loading ---
// Every new game, after the scenario or mission was applied: clears the game's and
// the pending values, starts the sea height and the raised tubes, and for a sandbox
// game (bSandbox 1) reads the settings and applies them to the map size, money,
// depth, look and water colour; then hands the backdrop and outer land their key.
void KorSandbox_StartNewGame(int bSandbox);
// While a save loads, once its scenario (bSandbox 1) or mission (0) was selected:
// adopts the values read from its "sandbox" block for a sandbox save (size and funds
// come from the save itself), clears them for a mission save; then the backdrop key.
void KorSandbox_AfterSelect(int bSandbox);

// --- kor_sandbox_settings.cpp: the thirteen settings ---
// Registers the thirteen sandbox settings.
void KorSandbox_RegisterSettings(void);
// The display text of one of the thirteen settings ("Preset (61 x 61)", "Random",
// "Rich"); an empty text for any other definition. Returns the text's length.
int KorSandbox_Fmt(const KorSettingDef* def, char* buf, int size);
// Steps one of the thirteen settings to its next (dir 1) or previous (dir -1) value,
// wrapping through "preset"; the result of the store, 0 for any other definition.
int KorSandbox_Step(const KorSettingDef* def, int dir);

// --- kor_sandbox_panel.cpp: what the sandbox page, panel and presets call ---
// Fills out from the settings: each value, else its preset value, else size 65,
// depth 50, relief 2, colour 0xFF0060A0, the game's land and caustic prefixes.
// Nothing for a null out.
void KorSandbox_Choice(KorSandboxChoice* out);
// The label of terrain shape 0..12; "" for any other value.
const char* KorSandbox_TerrainName(int shape);
// The name of the first kind of water whose depths hold depth; null when none does.
const char* KorSandbox_WaterName(int depth);
// Sets sandbox.terrain to the key of shape 0..12; nothing for other values.
void KorSandbox_PickTerrain(int shape);
// 1 when the definition has a page beginning with "Sandbox/" and a label (the
// settings of every module on the sandbox pages); 0 otherwise and for null.
int KorSandbox_OnPage(const KorSettingDef* def);
// 1 when any setting on the sandbox pages is not at its default.
int KorSandbox_IsCustom(void);
// "" when every setting on the sandbox pages is at its default; else "Custom: "
// with the lowered label and display text of the first three that are not, and
// ", N more" for the rest ("Custom: map size 100 x 100, relief high, 2 more").
void KorSandbox_Summary(char* buf, int size);
// Sets every setting on the sandbox pages to its default.
void KorSandbox_ResetAll(void);
// On the menu that receives the sandbox page's open button: moves the buttons
// "level-desc1" and "sandbox_desc" to their places. Nothing for a null menu.
void KorSandbox_Install(CMenu* menu);

// --- kor_sandbox_save.cpp: the "sandbox" block of saved games ---
// The block's record: version 1, among the head blocks; written while the game has
// any sandbox value, read into the pending values.
const SaveExtension* KorSandbox_SaveExt(void);

// --- kor_sandbox_save_register.cpp ---
// Registers the "sandbox" block with the saved games (SaveFile_RegisterExt); its
// result. Called in the saved games' order of blocks: first of all.
int KorSandbox_RegisterSaveExt(void);
