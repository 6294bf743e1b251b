// The sandbox module's own records, tables and helpers, shared by its files.
#pragma once

#include <cstdint>

#include "seafloor/sandbox/kor_sandbox.h"

#define KOR_SANDBOX_SETTINGS 13  // settings, save words and mask bits
#define KOR_SANDBOX_PREFIX 48    // a prefix or label keeps at most 47 characters
#define KOR_SANDBOX_FOG_MAX 32   // entries of the fog list

// Mask bits of SandboxValues, one per setting in registration order.
enum {
    KOR_SB_SIZE,
    KOR_SB_FUNDS,
    KOR_SB_DEPOSITS,
    KOR_SB_SEED,
    KOR_SB_WILDLIFE,
    KOR_SB_LAND,
    KOR_SB_CAUSTICS,
    KOR_SB_SURFACE,
    KOR_SB_FOG,
    KOR_SB_TERRAIN,
    KOR_SB_RELIEF,
    KOR_SB_LAYOUT,
    KOR_SB_EDGE,
};

// The sandbox values of a game; a field means something only while its bit is set.
struct SandboxValues {
    uint32_t nMask;        // bit i: value i is present (KOR_SB_*)
    int nMapSize;          // tiles a side
    int nFunds;            // starting money
    int nDeposits;         // richness 0..4
    int nDepth;            // wildlife depth 0..124
    int nTerrain;          // shape 0..12; 1..12 are the layered models
    int nRelief;           // 0..4
    int nLayout;           // 0 original, 1 follow the terrain
    int nEdge;             // 0 level border, 1 shape to the edge
    uint32_t nSeed;        // map seed
    uint32_t dwFog;        // water colour 0xFFRRGGBB
    char szLand[KOR_SANDBOX_PREFIX];
    char szCaustics[KOR_SANDBOX_PREFIX];
    char szSurface[KOR_SANDBOX_PREFIX];
};

// A texture set of the look tables: file-name prefix and label.
struct KorSandboxLook {
    const char* pszPrefix;
    const char* pszLabel;
};

// A kind of water: the depths it covers and the depth a step chooses.
struct KorSandboxWater {
    int nLow, nHigh, nStep;
    const char* pszName;
};

// --- kor_sandbox_settings.cpp ---
extern const KorSettingDef g_aSandboxDefs[KOR_SANDBOX_SETTINGS];  // row i: mask bit i

// --- kor_sandbox_tables.cpp: the word tables ---
extern const char* const g_apszSandboxTag[KOR_SANDBOX_SETTINGS];      // save words
extern const char* const g_apszSandboxDeposit[5];
extern const char* const g_apszSandboxRelief[5];
extern const char* const g_apszSandboxLayoutKey[2];
extern const char* const g_apszSandboxLayoutLabel[2];
extern const char* const g_apszSandboxEdgeKey[2];
extern const char* const g_apszSandboxEdgeLabel[2];
extern const char* const g_apszSandboxTerrainKey[13];
extern const char* const g_apszSandboxTerrainLabel[13];
extern const KorSandboxLook g_aSandboxLand[15];
extern const KorSandboxLook g_aSandboxCaustics[12];
extern const KorSandboxLook g_aSandboxSurface[3];
extern const KorSandboxWater g_aSandboxWater[14];
extern const int g_anSandboxFunds[11];
// The index of the setting of that name among the thirteen, -1 for any other.
int KorSandbox_SettingIndex(const char* name);
// The index of the word equal to text with A..Z folded among n words, -1 when none.
int KorSandbox_WordIndex(const char* const* words, int n, const char* text);
// The first kind of water whose depths hold depth, null when none.
const KorSandboxWater* KorSandbox_WaterOf(int depth);
// The look table of setting i (land, caustics or surface) and its row count;
// null for any other setting.
const KorSandboxLook* KorSandbox_LookTable(int i, int* pCount);

// --- kor_sandbox_values.cpp: setting texts, value texts, preset values ---
// 1 when the text is a prefix: 1 to 39 characters, each a letter, digit or "_".
int KorSandbox_PrefixOk(const char* text);
// Reads setting i (KOR_SB_*) into rec: 1 and the field and its bit set when the text
// is a valid value; 0 and rec unchanged for "preset", an empty or invalid text.
int KorSandbox_GetValue(int i, SandboxValues* rec);
// Stores value i from text by the rules settings and saves share (funds, wildlife,
// the three prefixes, terrain, relief, layout, edge): 1 and the field and bit set;
// 0 and rec unchanged for any other value or a text not accepted.
int KorSandbox_SharedValue(int i, const char* text, SandboxValues* rec);
// The display text of value i of rec, cut to the buffer.
void KorSandbox_ValueText(int i, const SandboxValues* rec, char* buf, int size);
// The value "preset" stands for in setting i: 1 and the field (and bit) stored in rec;
// 0 and rec unchanged when there is none (the seed always; size, funds, wildlife,
// look and colour while no sandbox scenario is current).
int KorSandbox_PresetValue(int i, SandboxValues* rec);
// Rebuilds the fog list from the sandbox scenarios and returns its count (0..32).
int KorSandbox_FogList(void);
// Colour text and label of fog list entry i (0 <= i < count of the last rebuild).
const char* KorSandbox_FogValue(int i);
const char* KorSandbox_FogLabel(int i);

// --- kor_sandbox_game.cpp: the running game's values ---
extern SandboxValues g_SandboxGame;     // the running game's values
extern SandboxValues g_SandboxPending;  // read from a save, not yet adopted
extern uint32_t g_nSandboxLastSeed;     // seed of the last generated map
extern int g_bSandboxHaveLast;          // a map has been generated in this run
// The key that picks and seeds the backdrop and the outer land: the current sandbox
// scenario's id for a sandbox game ("" without one), "land:" and the land prefix for
// a mission; cut to 47 characters.
void KorSandbox_BackdropKey(int bSandbox, char* buf, int size);
