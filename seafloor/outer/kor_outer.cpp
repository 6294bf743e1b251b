// The game's outer land: its key from the new game, the buffers released on device
// loss, and what the ground layers ask of it.
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/kor_settings.h"
#include "seafloor/outer/kor_outer_local.h"

namespace kor_outer {

State g_outer;

bool OuterOn(void) { return KorSet_Int("graphics.outer_terrain") != 0; }

void ReleaseBuffers(void) {
    if (g_outer.pVB) g_outer.pVB->Release();
    g_outer.pVB = nullptr;
    for (IDirect3DIndexBuffer8*& ib : g_outer.apIB) {
        if (ib) ib->Release();
        ib = nullptr;
    }
}

void FreeLand(void) {
    KorOuter_Free(&g_outer.mesh);
    free(g_outer.pDecor);
    free(g_outer.pMatrices);
    g_outer.pDecor = nullptr;
    g_outer.pMatrices = nullptr;
    g_outer.nDecor = 0;
}

}  // namespace kor_outer

using namespace kor_outer;

void KorOuter_NewGame(const char* key) {
    ReleaseBuffers();
    FreeLand();
    snprintf(g_outer.szKey, sizeof g_outer.szKey, "%s", key ? key : "");
    g_outer.bGameSet = true;
    g_outer.bFailed = false;
}

void KorOuter_Release(void) { ReleaseBuffers(); }

int KorOuter_GroundHeightAt(float x, float z, float* out) {
    if (!out || !OuterOn() || !g_outer.mesh.pVertices) return 0;
    // Covered points are those whose steepness the mesh can tell.
    if (KorOuter_SlopeAt(&g_outer.mesh, x, z) >= 1e9f) return 0;
    *out = KorOuter_HeightAt(&g_outer.mesh, x, z);
    return 1;
}

uint32_t KorOuter_Generation(void) {
    return g_outer.nBuilds * 2u + (OuterOn() && g_outer.mesh.pVertices ? 1u : 0u);
}
