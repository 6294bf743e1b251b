// The renderer's three calls: the outer land, built when the view needs more of it
// and drawn in the map's textures with the ground layers; the water surface over it;
// and the decor in view.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/object/app_object.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/exitlog/kor_exitlog.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/outer/kor_outer_local.h"
#include "seafloor/terrain/kor_terrain.h"

using namespace kor_outer;

namespace {

const uint32_t kFnvBasis = 0x811c9dc5u;
const uint32_t kFnvPrime = 0x01000193u;
// The most triangles passed to one draw call; draw_texture splits longer batches.
const int kMaxTriangles = 65535;

// The terrain parameters and cap the mesh's heights come from.
struct HeightSource {
    KorTerrainParams params;
    float cap;
};

float outer_height(void* user, float row, float col) {
    // The source is a local variable of build, so this pointer is valid only while KorOuter_Build
    // runs.
    const HeightSource* s = (const HeightSource*)user;
    return KorTerrain_OuterHeight(&s->params, row, col, s->cap);
}

float decor_height(void* user, float x, float z) { return KorOuter_HeightAt((const OuterMesh*)user, x, z); }
float decor_slope(void* user, float x, float z) { return KorOuter_SlopeAt((const OuterMesh*)user, x, z); }

bool map_ready(const CMyD3DApplication* app) {
    if (!app || !app->pTerrainVertices || g_nMapSize < 2) return false;
    const int64_t side = (int64_t)g_nMapSize + 1;
    return (int64_t)app->nTerrainVertices >= side * side;
}

// The tiles of land the view needs beyond the map's edge.
int tiles_needed(void) {
    // At least 120 world units, and 20 more than the view distance from 100 up: a distance of 150
    // gives 170.
    float minimum = g_fEffectsViewDistance < 100.0f ? 120.0f : g_fEffectsViewDistance + 20.0f;
    float aspect = KorApp_ModelAspect();
    // Written as a negated comparison so that a NaN aspect also falls back to 2.4; the test on
    // reach below works the same way.
    if (!(aspect >= 2.4f)) aspect = 2.4f;
    const float n = (float)g_nMapSize;
    // Half the view's diagonal at a distance of 3.9 n, less half the map's width, plus a margin.
    // With n = 50, aspect 2.4 and a half-angle tangent of 0.5 this is 253.5 - 75 + 10 = 188.5,
    // which gives 62 + 2 = 64 tiles.
    float reach = sqrtf(aspect * aspect + 1.0f) * 3.9f * n * tanf(KorApp_FovY() / 2.0f) - 1.5f * n + 10.0f;
    if (!(reach > minimum)) reach = minimum;
    return (int)(reach / 3.0f) + 2;
}

// The game's own terrain style when it has a layered one, else one made from the key.
KorTerrainParams params_for_game(void) {
    KorTerrainParams p;
    memset(&p, 0, sizeof p);
    if (KorTerrain_Current(&p)) return p;
    uint32_t h = kFnvBasis;
    // An FNV-1a hash: the same key and map size give the same land each time. The cast keeps
    // characters above 127 from being sign-extended into the upper bits.
    for (const char* c = g_outer.szKey; *c; ++c) h = (h ^ (uint8_t)*c) * kFnvPrime;
    h = (h ^ (uint32_t)g_nMapSize) * kFnvPrime;
    p.seed = h;
    p.model = 5;
    p.relief = 2;
    p.size = g_nMapSize;
    p.edge = 0;
    return p;
}

bool build(CMyD3DApplication* app, int needed, int textures) {
    // The old land goes first, so a failure further down leaves no mesh at all rather than a stale
    // one.
    ReleaseBuffers();
    FreeLand();
    const int n = g_nMapSize;
    if (n <= 1 || textures <= 0) {
        // The flag stays set until KorOuter_NewGame, which keeps KorOuter_DrawGround from retrying
        // a failed build on every frame.
        g_outer.bFailed = true;
        return false;
    }
    HeightSource source;
    source.params = params_for_game();
    // Converted from world units to levels: a sea level of 40 gives (40 - 8) / 1.6 = 20.
    source.cap = (g_fKorSeaLevel - 8.0f) / 1.6f;
    source.params.cap = source.cap;
    // A quarter more than needed, so that a slightly wider view does not force a rebuild: 64 tiles
    // become 80.
    int width = needed + needed / 4;
    if (width > KOR_OUTER_MAX_WIDTH) width = KOR_OUTER_MAX_WIDTH;
    if (!KorOuter_Build(&g_outer.mesh, n, width, textures, source.params.seed, outer_height, &source)) {
        KorExitLog("outer terrain: out of memory");
        g_outer.bFailed = true;
        return false;
    }
    g_outer.pDecor = (TerrainObject*)calloc(KOR_OUTER_DECOR, sizeof(TerrainObject));
    g_outer.pMatrices = (float*)calloc((size_t)KOR_OUTER_DECOR * 16u, sizeof(float));
    // Decor is optional. If either array or the object types are missing, the land is still built
    // and nDecor stays 0 from FreeLand.
    if (g_outer.pDecor && g_outer.pMatrices && g_TerrainObjects.ppTypes && g_TerrainObjects.nTypes > 0) {
        TerrainObjectsGround ground{decor_height, decor_slope, &g_outer.mesh};
        const int band = g_outer.mesh.nWidth < 32 ? g_outer.mesh.nWidth : 32;
        g_outer.nDecor = TerrainObjects_MakeOuter(&g_TerrainObjects, KorWildlife_Rules(), g_nMapDepth, n, band,
                                                  source.params.seed ^ 0x5eed0decu, &ground, g_outer.pDecor,
                                                  g_outer.pMatrices, KOR_OUTER_DECOR);
        if (g_outer.nDecor < 0) g_outer.nDecor = 0;
        if (g_outer.nDecor > KOR_OUTER_DECOR) g_outer.nDecor = KOR_OUTER_DECOR;
    }
    // Feeds KorOuter_Generation, through which other code can notice the new land.
    ++g_outer.nBuilds;
    KorExitLog("outer terrain: %d tiles out, %d vertices, %d decor objects (style %d, seed %u)", g_outer.mesh.nWidth,
               g_outer.mesh.nVertices, g_outer.nDecor, source.params.model, (unsigned)source.params.seed);
    g_outer.bUpload = true;
    (void)app;
    return true;
}

bool upload_vertices(IDirect3DDevice8* d) {
    const OuterMesh& m = g_outer.mesh;
    const UINT bytes = (UINT)m.nVertices * (UINT)sizeof(OuterVertex);
    if (!g_outer.pVB) {
        if (FAILED(d->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, KOR_OUTER_FVF, D3DPOOL_MANAGED, &g_outer.pVB))) {
            g_outer.pVB = nullptr;
            return false;
        }
        // A new buffer is empty even when the mesh has not changed, as after a device loss, so it
        // must be filled.
        g_outer.bUpload = true;
    }
    if (g_outer.bUpload) {
        BYTE* p = nullptr;
        // The upload flag is still set on this path, so the next draw tries again.
        if (FAILED(g_outer.pVB->Lock(0, bytes, &p, 0)) || !p) return false;
        memcpy(p, m.pVertices, bytes);
        g_outer.pVB->Unlock();
        g_outer.bUpload = false;
    }
    return true;
}

bool make_index_buffers(IDirect3DDevice8* d) {
    const OuterMesh& m = g_outer.mesh;
    for (int t = 0; t < m.nTextures; ++t) {
        // Indices depend on the mesh layout and not on its heights, so an existing buffer stays
        // valid until ReleaseBuffers drops it. Textures without triangles get no buffer.
        if (!m.anIndices[t] || g_outer.apIB[t]) continue;
        const UINT bytes = (UINT)m.anIndices[t] * 2u;
        IDirect3DIndexBuffer8* ib = nullptr;
        BYTE* p = nullptr;
        if (FAILED(d->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib)) || !ib) {
            return false;
        }
        if (FAILED(ib->Lock(0, bytes, &p, 0)) || !p) {
            ib->Release();
            return false;
        }
        memcpy(p, m.apIndices[t], bytes);
        ib->Unlock();
        // Stored only once filled, so no half-made buffer is ever drawn. Buffers finished before a
        // failure are kept, and the next call goes on from there.
        g_outer.apIB[t] = ib;
    }
    return true;
}

void draw_texture(IDirect3DDevice8* d, int t) {
    const OuterMesh& m = g_outer.mesh;
    for (int b = 0; b < m.anBatches[t]; ++b) {
        const OuterBatch& batch = m.apBatches[t][b];
        // The base vertex is added to each index, which lets 16-bit indices reach vertices beyond
        // 65535.
        d->SetIndices(g_outer.apIB[t], (UINT)batch.nBase);
        int first = batch.nFirst, left = batch.nTriangles;
        while (left > 0) {
            // A batch of 150000 triangles goes out as 65535, 65535 and 18930, with the start
            // moving three indices per triangle.
            int count = left < kMaxTriangles ? left : kMaxTriangles;
            d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)batch.nSpan, (UINT)first, (UINT)count);
            first += 3 * count;
            left -= count;
        }
    }
}

// The layer passes draw the same triangles again.
void draw_all(CMyD3DApplication* app) {
    // Sets no textures, because KorGround_Layers calls it while its own passes are set up.
    for (int t = 0; t < g_outer.mesh.nTextures; ++t) {
        if (g_outer.apIB[t]) draw_texture(app->pd3dDevice, t);
    }
}

}  // namespace

int KorOuter_DrawGround(CMyD3DApplication* app) {
    if (!OuterOn() || !g_outer.bGameSet || !map_ready(app) || !app->pd3dDevice) return 0;
    const int needed = tiles_needed();
    int textures = app->nLandTextures < KOR_LAND_TEXTURES ? app->nLandTextures : KOR_LAND_TEXTURES;
    if (textures > KOR_OUTER_TEXTURES) textures = KOR_OUTER_TEXTURES;
    const OuterMesh& m = g_outer.mesh;
    if (!m.pVertices) {
        // After an earlier failure no new attempt is made and the caller draws its flat ring.
        if (g_outer.bFailed || !build(app, needed, textures)) return 0;
    } else if (m.nMap != g_nMapSize || m.nTextures != textures ||
               (m.nWidth < needed && m.nWidth < KOR_OUTER_MAX_WIDTH)) {
        // Reached when the map size or texture count changed or the view outgrew the land. Land
        // already at the maximum width is not rebuilt for a still wider view.
        if (!build(app, needed, textures)) return 0;
    }
    // The stride is in floats: a terrain vertex holds 3 for position, 3 for the normal and 4
    // texture coordinates. This must precede the upload, since a new mesh has its edge at height
    // 0.
    if (KorOuter_SetSeam(&g_outer.mesh, &app->pTerrainVertices[0].vPos[1], 10)) g_outer.bUpload = true;
    IDirect3DDevice8* d = app->pd3dDevice;
    // Fails before any drawing state is set, so the caller can fall back to its own ring.
    if (!upload_vertices(d) || !make_index_buffers(d)) return 0;

    d->SetVertexShader(KOR_OUTER_FVF);
    d->SetStreamSource(0, g_outer.pVB, sizeof(OuterVertex));
    const int stage = KorGround_Begin(app);
    for (int t = 0; t < g_outer.mesh.nTextures; ++t) {
        if (!g_outer.apIB[t]) continue;
        d->SetTexture((DWORD)stage, app->apLandTextures[t]);
        draw_texture(d, t);
    }
    KorGround_Layers(app, draw_all);
    KorGround_End(app);
    // Unbinding makes the device let go of the last index buffer.
    d->SetIndices(nullptr, 0);
    d->SetTexture(0, app->apLandTextures[0]);
    return 1;
}

int KorOuter_DrawSurface(IDirect3DDevice8* device) {
    const OuterMesh& m = g_outer.mesh;
    if (!OuterOn() || !g_outer.bGameSet || !m.pVertices || m.nMap != g_nMapSize || !device) return 0;
    const float n = (float)m.nMap, half = 1.5f * n;
    OuterVertex corner[4];
    for (int k = 0; k < 4; ++k) {
        OuterVertex& v = corner[k];
        // Bit 0 of k picks the side in x and bit 1 the side in z. With 50 tiles and a width of 80,
        // both run from -240 to 390.
        v.x = (k & 1) ? 3.0f * (n + (float)m.nWidth) : -3.0f * (float)m.nWidth;
        v.z = (k & 2) ? 3.0f * (n + (float)m.nWidth) : -3.0f * (float)m.nWidth;
        v.y = g_fKorSeaLevel;
        v.nx = 0.0f;
        v.ny = 1.0f;
        v.nz = 0.0f;
        // Scaled by the map alone, so the land's width does not stretch the texture: with 50
        // tiles, x from 0 to 150 always maps to 1 to 3.
        v.u = (v.x + half) / half;
        v.v = (v.z + half) / half;
    }
    const OuterVertex tri[6] = {corner[0], corner[3], corner[2], corner[0], corner[1], corner[3]};
    device->SetVertexShader(KOR_OUTER_FVF);
    // Draws from caller memory, which leaves stream 0 unset; the next buffered draw has to set its
    // source again.
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, tri, sizeof(OuterVertex));
    return 1;
}

void KorOuter_DrawDecor(CMyD3DApplication* app, float eyeX, float eyeZ, float dx, float dz, float fogEnd) {
    if (!app || !OuterOn() || !KorSet_Int("graphics.outer_decor")) return;
    if (!g_outer.pDecor || g_outer.nDecor <= 0 || g_outer.mesh.nMap != g_nMapSize) return;
    const float len = sqrtf(dx * dx + dz * dz);
    // A zero direction is left as it is, and the test below then accepts objects on every side.
    if (len > 0.0f) {
        dx /= len;
        dz /= len;
    }
    bool any = false;
    for (int i = 0; i < g_outer.nDecor; ++i) {
        TerrainObject& o = g_outer.pDecor[i];
        const float ox = o.vPos[0] - eyeX, oz = o.vPos[2] - eyeZ;
        const float d = sqrtf(ox * ox + oz * oz);
        o.fCameraDistance = d;
        // Anything nearer than 12 units counts whatever its direction. Farther objects may lie up
        // to about 110 degrees off the view direction: at distance 100, that is less than 35 units
        // behind the eye.
        o.bVisible = d < fogEnd + 8.0f && (d < 12.0f || !(len > 0.0f) || ox * dx + oz * dz > -0.35f * d);
        any = any || o.bVisible;
    }
    // The whole array is passed, hidden objects included, so bVisible must be current for each of
    // them.
    if (any) TerrainObjects_DrawExtra(&g_TerrainObjects, g_outer.pDecor, g_outer.nDecor, &app->dwTweenShader);
}
