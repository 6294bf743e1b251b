// The sandbox options' word tables: settings, save words, the words and labels of each
// option, the texture sets, the kinds of water and the funds steps.
#include <cstring>

#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"

// In the same order as g_aSandboxDefs, as the position is the option's mask bit. These words stand
// in saved games: changing one makes TakePair drop that pair from older saves. None may contain a
// space.
const char* const g_apszSandboxTag[KOR_SANDBOX_SETTINGS] = {
    "size", "funds", "deposits", "seed",    "wildlife", "land", "caustics",
    "surface", "fog", "terrain", "relief", "layout", "edge",
};

// The position is the value of nDeposits, and 1, "normal", is the preset.
const char* const g_apszSandboxDeposit[5] = {"scarce", "normal", "rich", "very rich",
                                             "plentiful"};
// These words serve as setting text, save word and display text alike, so rewording one changes
// all three. Position 2 is the preset.
const char* const g_apszSandboxRelief[5] = {"flat", "low", "normal", "high", "extreme"};
// Position 0 is what the preset stands for, here and in the edge keys below.
const char* const g_apszSandboxLayoutKey[2] = {"original", "terrain"};
const char* const g_apszSandboxLayoutLabel[2] = {"Original", "Follow the terrain"};
const char* const g_apszSandboxEdgeKey[2] = {"border", "full"};
const char* const g_apszSandboxEdgeLabel[2] = {"Level border", "Shape to the edge"};

// The keys go into settings and saves, the labels below onto the page. Both are read by the same
// number, so they must keep the same order: 6 is "canyons" and "Canyon slope", and
// KorSandbox_MapModel makes it 106.
const char* const g_apszSandboxTerrainKey[13] = {
    "original", "rolling", "ridges",    "basins",  "mesas", "mixed",     "canyons",
    "rift",     "vents",   "sandwaves", "caldera", "banks", "escarpment",
};
const char* const g_apszSandboxTerrainLabel[13] = {
    "Original",   "Rolling hills", "Ridges",     "Basins",  "Mesas", "Mixed",     "Canyon slope",
    "Rift valley", "Vent field",   "Sand waves", "Caldera", "Banks", "Escarpment",
};

// The first text is the texture prefix that the setting stores, the second its name on the page.
// Plus and minus follow the order of the rows. A change in their number must also be made in
// KorSandbox_LookTable.
const KorSandboxLook g_aSandboxLand[15] = {
    {"Tx_c_", "Caribbean"},      {"Tx_r1_", "Barrier Reef"}, {"Tx_p1_", "Atlantic"},
    {"Tx_p2_", "Pacific"},       {"Tx_d1_", "Trench"},       {"Tx_p3_", "Volcano"},
    {"Tx_ar1_", "Arctic"},       {"Tx_ar2_", "Antarctic"},   {"Tx_b_", "Blue Dream"},
    {"Tx_at2_", "Loch Ness"},    {"Tx_d2_", "Deep Mystery"}, {"Tx_at1_", "Atlantis"},
    {"TX_", "Extra 1"},          {"Tx_c2_", "Extra 2"},      {"Tx_c3_", "Extra 3"},
};

const KorSandboxLook g_aSandboxCaustics[12] = {
    {"caus1_", "Pattern 1"},   {"caus2_", "Pattern 2"},   {"caus3_", "Pattern 3"},
    {"caus4_", "Pattern 4"},   {"caus5_", "Pattern 5"},   {"caus6_", "Pattern 6"},
    {"caus7_", "Pattern 7"},   {"caus8_", "Pattern 8"},   {"caus9_", "Pattern 9"},
    {"caus10_", "Pattern 10"}, {"caus11_", "Pattern 11"}, {"caus12_", "Pattern 12"},
};

const KorSandboxLook g_aSandboxSurface[3] = {
    {"COST", "Standard"}, {"COST2_", "Second set"}, {"arctic1_", "Arctic"}};

// Each row gives the lowest and highest depth, the depth that stepping stores, and the name. The
// ranges join without gaps from 5 to 124. The stored depth must lie inside its own range, or
// stepping would land on another kind.
const KorSandboxWater g_aSandboxWater[14] = {
    {5, 9, 5, "Polar sea"},           {10, 14, 10, "Cold sea"},
    {15, 19, 15, "Open shallows"},    {20, 39, 35, "Coral reef"},
    {40, 54, 50, "Temperate ocean"},  {55, 74, 55, "Open ocean"},
    {75, 89, 80, "Deep ocean"},       {90, 94, 90, "Monster loch"},
    {95, 99, 95, "Dolphin swarm"},    {100, 104, 100, "Whale gathering"},
    {105, 109, 105, "Stingray swarm"}, {110, 114, 110, "Mermaid lagoon"},
    {115, 119, 115, "Shark waters"},  {120, 124, 120, "Ship graveyard"},
};

// Only the stops of plus and minus; the setting may hold other amounts.
const int g_anSandboxFunds[11] = {25000,  50000,  75000,  100000,  120000, 150000,
                                  200000, 300000, 500000, 1000000, 5000000};

// The result doubles as the mask bit. The name must match exactly, and null or an unknown name
// gives -1.
int KorSandbox_SettingIndex(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < KOR_SANDBOX_SETTINGS; ++i) {
        if (strcmp(name, g_aSandboxDefs[i].pszName) == 0) return i;
    }
    return -1;
}

int KorSandbox_WordIndex(const char* const* words, int n, const char* text) {
    for (int i = 0; i < n; ++i) {
        if (KorWords_Same(words[i], text)) return i;
    }
    return -1;
}

const KorSandboxWater* KorSandbox_WaterOf(int depth) {
    for (const KorSandboxWater& w : g_aSandboxWater) {
        // Both ends belong to the range: 39 is still "Coral reef", 40 is "Temperate ocean".
        if (depth >= w.nLow && depth <= w.nHigh) return &w;
    }
    return nullptr;
}

// For an option without a table the count is 0, so a loop over the rows does nothing with the null
// pointer. pCount itself must not be null.
const KorSandboxLook* KorSandbox_LookTable(int i, int* pCount) {
    switch (i) {
    case KOR_SB_LAND:
        *pCount = 15;
        return g_aSandboxLand;
    case KOR_SB_CAUSTICS:
        *pCount = 12;
        return g_aSandboxCaustics;
    case KOR_SB_SURFACE:
        *pCount = 3;
        return g_aSandboxSurface;
    default:
        *pCount = 0;
        return nullptr;
    }
}
