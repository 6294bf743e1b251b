// Queries on the running game's sandbox values, read while a map is made and drawn.
#include "seafloor/sandbox/kor_sandbox_local.h"

namespace {

bool Has(int bit) { return (g_SandboxGame.nMask >> bit) & 1u; }

// A layered terrain model (1..12) is chosen; shape 0 is the hills and valleys.
bool Layered(void) {
    return Has(KOR_SB_TERRAIN) && g_SandboxGame.nTerrain >= 1 && g_SandboxGame.nTerrain <= 12;
}

int Relief(void) { return Has(KOR_SB_RELIEF) ? g_SandboxGame.nRelief : 2; }

}  // namespace

int KorSandbox_MapModel(void) { return Layered() ? 100 + g_SandboxGame.nTerrain : 1; }

int KorSandbox_MapRichness(void) { return Has(KOR_SB_DEPOSITS) ? g_SandboxGame.nDeposits : 1; }

uint32_t KorSandbox_MapSeed(uint32_t seed) {
    if (Has(KOR_SB_SEED)) {
        seed = g_SandboxGame.nSeed;
    } else if (Layered()) {
        // Kept as the game's own seed: its saves, the layered generator's later calls
        // and the backdrop all see the map's seed from now on.
        g_SandboxGame.nSeed = seed;
        g_SandboxGame.nMask |= 1u << KOR_SB_SEED;
    }
    g_nSandboxLastSeed = seed;
    g_bSandboxHaveLast = 1;
    return seed;
}

int KorSandbox_DepositLayout(void) { return Has(KOR_SB_LAYOUT) && g_SandboxGame.nLayout == 1 ? 1 : 0; }

int KorSandbox_TerrainEdge(void) {
    return Layered() && Has(KOR_SB_EDGE) && g_SandboxGame.nEdge == 1 ? 1 : 0;
}

int KorSandbox_TerrainRelief(void) { return Relief(); }

int KorSandbox_GameSeed(uint32_t* pSeed) {
    if (!Has(KOR_SB_SEED)) return 0;
    if (pSeed) *pSeed = g_SandboxGame.nSeed;
    return 1;
}

int KorSandbox_TerrainModel(int* pModel, int* pRelief, uint32_t* pSeed) {
    if (!Layered()) return 0;
    if (pModel) *pModel = g_SandboxGame.nTerrain;
    if (pRelief) *pRelief = Relief();
    if (pSeed) *pSeed = g_SandboxGame.nSeed;
    return 1;
}
