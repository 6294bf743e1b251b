// The running game's sandbox values: made from the settings at a new sandbox game,
// adopted from a save once its scenario is known, and applied to the map's globals.
#include <cstdio>
#include <cstring>

#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/missions/mission.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/outer/kor_outer.h"
#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"
#include "seafloor/sea/kor_sea.h"

SandboxValues g_SandboxGame = {};
SandboxValues g_SandboxPending = {};
uint32_t g_nSandboxLastSeed = 0;
int g_bSandboxHaveLast = 0;

namespace {

bool Has(const SandboxValues& v, int bit) { return (v.nMask >> bit) & 1u; }

// Puts the values on the game: with all, the map size and the money too (a loaded
// game has its own). Values whose bit is clear leave what the scenario set.
void Apply(int all) {
    const SandboxValues& v = g_SandboxGame;
    if (all && Has(v, KOR_SB_SIZE)) g_nMapSize = v.nMapSize;
    if (all && Has(v, KOR_SB_FUNDS)) g_fMoney = (float)v.nFunds;
    if (Has(v, KOR_SB_WILDLIFE)) g_nMapDepth = v.nDepth;
    if (Has(v, KOR_SB_LAND)) KorWords_Copy(g_szLandTextures, sizeof g_szLandTextures, v.szLand);
    if (Has(v, KOR_SB_CAUSTICS)) {
        KorWords_Copy(g_szCausticTextures, sizeof g_szCausticTextures, v.szCaustics);
    }
    if (Has(v, KOR_SB_SURFACE)) {
        KorWords_Copy(g_szSurfaceTextures, sizeof g_szSurfaceTextures, v.szSurface);
    }
    if (Has(v, KOR_SB_FOG)) g_dwFogColor = v.dwFog;
}

void HandBackdropKey(int bSandbox) {
    char key[KOR_SANDBOX_PREFIX];
    KorSandbox_BackdropKey(bSandbox, key, sizeof key);
    KorBackdrop_NewGame(key);
    KorOuter_NewGame(key);
}

}  // namespace

void KorSandbox_BackdropKey(int bSandbox, char* buf, int size) {
    if (!buf || size < 1) return;
    char key[KOR_SANDBOX_PREFIX];
    if (bSandbox) {
        const Mission* m = g_SandboxList.pCurrent;
        char id[sizeof m->szId];
        KorWords_Copy(id, sizeof id, m ? m->szId : "");
        KorWords_Copy(key, sizeof key, id);
    } else {
        char land[KOR_SANDBOX_PREFIX - 5];
        KorWords_Copy(land, sizeof land, g_szLandTextures);
        snprintf(key, sizeof key, "land:%s", land);
    }
    KorWords_Copy(buf, size, key);
}

void KorSandbox_StartNewGame(int bSandbox) {
    g_SandboxGame = SandboxValues{};
    g_SandboxPending = SandboxValues{};
    KorSea_StartNewGame(bSandbox);
    KorRaise_StartNewGame();
    if (bSandbox) {
        SandboxValues& v = g_SandboxGame;
        for (int i = 0; i < KOR_SANDBOX_SETTINGS; ++i) KorSandbox_GetValue(i, &v);
        // Relief and edge belong to the layered shapes only; an "original" shape is
        // the default and is not recorded. A layout that follows the terrain stays
        // with either kind of shape.
        uint32_t drop = 0;
        if (Has(v, KOR_SB_TERRAIN) && v.nTerrain >= 1 && v.nTerrain <= 12) {
            if (v.nEdge == 0) drop |= 1u << KOR_SB_EDGE;
        } else {
            drop |= 1u << KOR_SB_TERRAIN | 1u << KOR_SB_RELIEF | 1u << KOR_SB_EDGE;
        }
        if (v.nLayout == 0) drop |= 1u << KOR_SB_LAYOUT;
        v.nMask &= ~drop;
        Apply(1);
    }
    HandBackdropKey(bSandbox);
}

void KorSandbox_AfterSelect(int bSandbox) {
    if (bSandbox) {
        g_SandboxGame = g_SandboxPending;
        Apply(0);
    } else {
        g_SandboxGame = SandboxValues{};
    }
    g_SandboxPending = SandboxValues{};
    HandBackdropKey(bSandbox);
}
