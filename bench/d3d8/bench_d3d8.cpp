// Frames of 800 by 600 on SDL's offscreen driver: a 254 by 254 terrain (65,025
// vertices in 17 lists of 16-bit indices, one texture each) and 1,000 small indexed
// meshes, each with a texture change. Argument 0 draws unlit; 1 adds a light, table
// fog and a second texture stage. The goal is 60 frames a second or more.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d8.h"

namespace {

// Draws a synthetic terrain and many small boxes through the Direct3D 8 interface and times whole
// frames, and separately times software vertex processing of the same terrain. Scene owns the
// window, the device and the resources: Open creates them, States sets the camera and the shading,
// Frame draws and presents, and Close releases them. Both benchmarks follow that order and call
// Close after a failed Open too, since Scene has no destructor to do it.
const UINT kWidth = 800, kHeight = 600;
// A side of 255 corners gives 65,025 vertices, which 16-bit indices can still reach; 257 corners a
// side would not fit.
const int kTiles = 254, kCorners = kTiles + 1, kLists = 17, kMeshes = 1000, kMeshTextures = 10;

// The field order and the size of 32 bytes must match vertex format 0x112: position, normal, then
// one pair of texture coordinates.
struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
};

D3DMATRIX Identity() {
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Left-handed look-at and perspective, as the game builds them.
D3DMATRIX LookAt(const float eye[3], const float at[3]) {
    // The eye and the target must differ, and the view must not be straight up or down, or a
    // length below becomes zero and is divided by. For the camera in States, z becomes (0, -0.707,
    // 0.707), x (1, 0, 0) and y (0, 0.707, 0.707).
    float z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    float l = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (float& c : z)
        c /= l;
    float x[3] = {z[2], 0.0f, -z[0]};  // up (0, 1, 0) cross z
    l = std::sqrt(x[0] * x[0] + x[2] * x[2]);
    x[0] /= l, x[2] /= l;
    float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    D3DMATRIX m = Identity();
    // Direct3D multiplies row vectors from the left, so the axes fill the columns and the
    // translation goes into the fourth row.
    m._11 = x[0], m._21 = x[1], m._31 = x[2];
    m._12 = y[0], m._22 = y[1], m._32 = y[2];
    m._13 = z[0], m._23 = z[1], m._33 = z[2];
    m._41 = -(x[0] * eye[0] + x[1] * eye[1] + x[2] * eye[2]);
    m._42 = -(y[0] * eye[0] + y[1] * eye[1] + y[2] * eye[2]);
    m._43 = -(z[0] * eye[0] + z[1] * eye[1] + z[2] * eye[2]);
    return m;
}

D3DMATRIX Perspective(float fovY, float aspect, float zn, float zf) {
    D3DMATRIX m = {};
    float h = 1.0f / std::tan(fovY * 0.5f);
    m._11 = h / aspect;
    m._22 = h;
    // Maps depth zn to 0 and zf to 1 after the division by w, which _34 fills with the view depth.
    // With 1 and 180, _33 is 1.0056 and _43 is -1.0056, so depth 180 gives (181.0056 - 1.0056) /
    // 180 = 1. The two planes must differ.
    m._33 = zf / (zf - zn);
    m._34 = 1.0f;
    m._43 = -zn * zf / (zf - zn);
    return m;
}

// Render states take a DWORD, so a float state needs its bit pattern and not a converted number:
// 1.0f must arrive as 0x3F800000, where a cast would give 1.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, 4);
    return d;
}

IDirect3DTexture8* MakeTexture(IDirect3DDevice8* dev, DWORD seed) {
    IDirect3DTexture8* t = nullptr;
    // A level count of 0 asks for the full mip chain, seven levels from 64 down to 1. The caller
    // owns the texture and gets null if it could not be made.
    if (FAILED(dev->CreateTexture(64, 64, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &t)))
        return nullptr;
    // Each level needs its own pixels because the filters set in States blend between levels. Rows
    // are found by the pitch in bytes, which may be more than the width times four.
    for (DWORD level = 0; level < t->GetLevelCount(); ++level) {
        D3DSURFACE_DESC d;
        D3DLOCKED_RECT lr;
        t->GetLevelDesc(level, &d);
        t->LockRect(level, &lr, nullptr, 0);
        for (UINT y = 0; y < d.Height; ++y)
            for (UINT x = 0; x < d.Width; ++x)
                ((DWORD*)((BYTE*)lr.pBits + y * lr.Pitch))[x] = 0xFF000000u | ((seed * 0x9E3779B9u) ^ (x * 8) ^ (y << 12));
        t->UnlockRect(level);
    }
    return t;
}

// Serves vertex and index buffers alike, as both have the same Lock call. The buffer must hold at
// least the given bytes; if the lock fails, its contents stay as they were.
template <class T>
void Fill(T* buffer, const void* data, UINT bytes) {
    BYTE* p = nullptr;
    if (SUCCEEDED(buffer->Lock(0, 0, &p, 0))) {
        memcpy(p, data, bytes);
        buffer->Unlock();
    }
}

struct Scene {
    // Each pointer starts as null so that Close can tell what was created when Open stops halfway.
    SDL_Window* window = nullptr;
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* dev = nullptr;
    IDirect3DVertexBuffer8* terrainVB = nullptr;
    IDirect3DIndexBuffer8* terrainIB[kLists] = {};
    UINT terrainCount[kLists] = {};
    IDirect3DTexture8* land[kLists] = {};
    IDirect3DVertexBuffer8* meshVB = nullptr;
    IDirect3DIndexBuffer8* meshIB = nullptr;
    IDirect3DTexture8* meshTex[kMeshTextures] = {};
    IDirect3DTexture8* caustic = nullptr;
    std::vector<D3DMATRIX> meshWorld;

    bool Open() {
        typedef IDirect3D8*(WINAPI * CreateFn)(UINT);
        HMODULE lib = LoadLibraryA("d3d8.dll");
        CreateFn create = lib ? reinterpret_cast<CreateFn>(reinterpret_cast<void*>(GetProcAddress(lib, "Direct3DCreate8")))
                              : nullptr;
        if (!create || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        window = SDL_CreateWindow("bench", 0, 0, (int)kWidth, (int)kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        d3d = window ? create(D3D_SDK_VERSION) : nullptr;
        if (!d3d)
            return false;
        D3DPRESENT_PARAMETERS pp = {};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        // The window handle here carries the SDL window's number, not a pointer.
        HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(SDL_GetWindowID(window)));
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &dev)))
            return false;
        return BuildTerrain() && BuildMeshes();
    }

    bool BuildTerrain() {
        // Corners are stored row by row, so corner (r, c) has index r * 255 + c. They lie 3 units
        // apart, which makes the terrain 762 units wide.
        std::vector<Vertex> v((size_t)kCorners * kCorners);
        for (int r = 0; r < kCorners; ++r)
            for (int c = 0; c < kCorners; ++c)
                v[(size_t)r * kCorners + c] = {3.0f * c, 2.0f * std::sin(c * 0.3f) * std::cos(r * 0.2f), 3.0f * r,
                                               0, 1, 0, (float)c, (float)r};
        UINT bytes = (UINT)(v.size() * sizeof(Vertex));
        if (FAILED(dev->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED, &terrainVB)))
            return false;
        Fill(terrainVB, v.data(), bytes);
        std::vector<WORD> lists[kLists];
        for (int r = 0; r < kTiles; ++r)
            for (int c = 0; c < kTiles; ++c) {
                // The four corners of a tile: a and b on its row, d and e on the next. The last
                // tile gives 64768, 64769, 65023 and 65024, so the casts to WORD lose nothing.
                WORD a = (WORD)(r * kCorners + c), b = (WORD)(a + 1), d = (WORD)(a + kCorners), e = (WORD)(d + 1);
                // Neighbouring tiles go to different lists, so the triangles of each texture are
                // scattered over the whole map. Tile (1, 2) gives 45 % 17, list 11; each list ends
                // up with 3795 or 3796 tiles.
                std::vector<WORD>& l = lists[(r * 31 + c * 7) % kLists];
                // Two triangles that share the diagonal from b to d.
                l.insert(l.end(), {a, d, b, b, d, e});
            }
        for (int i = 0; i < kLists; ++i) {
            terrainCount[i] = (UINT)lists[i].size();
            // The buffer size is in bytes, two for each index.
            UINT n = terrainCount[i] * 2;
            if (FAILED(dev->CreateIndexBuffer(n, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &terrainIB[i])))
                return false;
            Fill(terrainIB[i], lists[i].data(), n);
            land[i] = MakeTexture(dev, (DWORD)i + 1);
        }
        caustic = MakeTexture(dev, 99);
        return true;
    }

    bool BuildMeshes() {
        // A box one unit across, of 24 vertices and 12 triangles, like the game's small models.
        std::vector<Vertex> v;
        std::vector<WORD> idx;
        const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int f = 0; f < 6; ++f) {
            // Rotating the normal's components gives two directions at right angles to it, which
            // span the face. The normal (1, 0, 0) gives a = (0, 0, 1) and b = (0, 1, 0).
            float a[3] = {n[f][1], n[f][2], n[f][0]}, b[3] = {n[f][2], n[f][0], n[f][1]};
            // Taken before the face's corners are added, so it is the index of the first: 0, 4, 8
            // and so on.
            WORD base = (WORD)v.size();
            for (int k = 0; k < 4; ++k) {
                // The low two bits of k choose the corner. On the first face, k = 1 gives s = 1
                // and t = -1, the point (0.5, -0.5, 0.5).
                float s = (k & 1) ? 1.0f : -1.0f, t = (k & 2) ? 1.0f : -1.0f;
                v.push_back({0.5f * (n[f][0] + s * a[0] + t * b[0]), 0.5f * (n[f][1] + s * a[1] + t * b[1]),
                             0.5f * (n[f][2] + s * a[2] + t * b[2]),
                             n[f][0], n[f][1], n[f][2], (k & 1) ? 1.0f : 0.0f, (k & 2) ? 1.0f : 0.0f});
            }
            // Corners 0, 1, 2 and 2, 1, 3 make up the face. Six faces give the 24 vertices and 12
            // triangles that Frame passes as fixed numbers, so a change of shape must be made
            // there too.
            idx.insert(idx.end(), {base, (WORD)(base + 1), (WORD)(base + 2), (WORD)(base + 2), (WORD)(base + 1),
                                   (WORD)(base + 3)});
        }
        if (FAILED(dev->CreateVertexBuffer((UINT)(v.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY, 0x112,
                                           D3DPOOL_MANAGED, &meshVB)) ||
            FAILED(dev->CreateIndexBuffer((UINT)(idx.size() * 2), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &meshIB)))
            return false;
        Fill(meshVB, v.data(), (UINT)(v.size() * sizeof(Vertex)));
        Fill(meshIB, idx.data(), (UINT)(idx.size() * 2));
        for (int i = 0; i < kMeshTextures; ++i)
            meshTex[i] = MakeTexture(dev, 200 + (DWORD)i);
        for (int i = 0; i < kMeshes; ++i) {
            D3DMATRIX m = Identity();
            // The x offsets repeat after 160 meshes and the z offsets after 140, so a pair repeats
            // only after 1120 and no two of the 1000 boxes share a place. Mesh 1 stands at x 338,
            // z 393.
            m._41 = 301.0f + (float)((i * 37) % 160);
            m._42 = 3.0f;
            m._43 = 340.0f + (float)((i * 53) % 140);
            meshWorld.push_back(m);
        }
        return true;
    }

    void States(bool bFull) {
        // The game's camera: above the map centre, looking down ahead, seeing as far as its
        // view distance (180 units, the far plane), fogged from 15 to 165.
        const float eye[3] = {381, 60, 321}, at[3] = {381, 0, 381};
        D3DMATRIX view = LookAt(eye, at), proj = Perspective(0.8f, 4.0f / 3.0f, 1.0f, 180.0f), world = Identity();
        dev->SetTransform(D3DTS_VIEW, &view);
        dev->SetTransform(D3DTS_PROJECTION, &proj);
        dev->SetTransform(D3DTS_WORLD, &world);
        // Set in both modes, because Direct3D starts with lighting switched on.
        dev->SetRenderState(D3DRS_LIGHTING, bFull);
        dev->SetRenderState(D3DRS_FOGENABLE, bFull);
        for (DWORD s = 0; s < 2; ++s) {
            dev->SetTextureStageState(s, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
            dev->SetTextureStageState(s, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
            dev->SetTextureStageState(s, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
        }
        // The unlit mode leaves stage 1 at its default, which is disabled, so just one texture is
        // drawn.
        if (!bFull)
            return;
        D3DLIGHT8 sun = {};
        sun.Type = D3DLIGHT_DIRECTIONAL;
        sun.Diffuse = {1, 1, 1, 1};
        sun.Ambient = {0.2f, 0.2f, 0.2f, 1};
        sun.Direction = {0.4f, -1.0f, 1.0f};
        dev->SetLight(0, &sun);
        dev->LightEnable(0, TRUE);
        D3DMATERIAL8 mat = {};
        mat.Diffuse = {1, 1, 1, 0.5f};
        mat.Ambient = {0.5f, 0.5f, 0.5f, 0.5f};
        dev->SetMaterial(&mat);
        dev->SetRenderState(D3DRS_AMBIENT, 0x666666);
        // The same colour as the clear in Frame, so distant ground fades into the background.
        dev->SetRenderState(D3DRS_FOGCOLOR, 0x00204060);
        dev->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP2);
        // Squared exponential fog leaves exp(-(distance * density)^2) of the colour. At 165 units
        // that is exp(-5.29), about 0.5 percent, and at 15 units still about 96 percent.
        dev->SetRenderState(D3DRS_FOGDENSITY, FloatBits(2.3f / 165.0f));
        // Frame changes the texture of stage 0 alone, so this one stays bound for each draw of the
        // run.
        dev->SetTexture(1, caustic);
        // Multiplies by the texture and doubles the result, so a texture value of one half leaves
        // the colour as it was.
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        // A vertex has one coordinate pair, so stage 1 must share set 0; by default it would read
        // set 1.
        dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    }

    void Frame() {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0);
        dev->BeginScene();
        // The previous frame ended with the matrix of its last box, which would otherwise move the
        // terrain.
        D3DMATRIX world = Identity();
        dev->SetTransform(D3DTS_WORLD, &world);
        dev->SetVertexShader(0x112);
        dev->SetStreamSource(0, terrainVB, sizeof(Vertex));
        for (int i = 0; i < kLists; ++i) {
            dev->SetTexture(0, land[i]);
            dev->SetIndices(terrainIB[i], 0);
            dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, kCorners * kCorners, 0, terrainCount[i] / 3);
        }
        dev->SetStreamSource(0, meshVB, sizeof(Vertex));
        // The boxes share one vertex and one index buffer, bound once. Texture and matrix change
        // before each draw, which makes this loop a measure of the cost of small draws.
        dev->SetIndices(meshIB, 0);
        for (int i = 0; i < kMeshes; ++i) {
            dev->SetTexture(0, meshTex[i % kMeshTextures]);
            dev->SetTransform(D3DTS_WORLD, &meshWorld[(size_t)i]);
            dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12);
        }
        dev->EndScene();
        dev->Present(nullptr, nullptr, nullptr, nullptr);
    }

    void Close() {
        // Unbinds first, so that the device no longer uses the resources released below. The
        // device goes after its resources, the Direct3D object after the device and the window
        // last. The pointers are not cleared, so Close may run once per Scene.
        if (dev) {
            dev->SetTexture(0, nullptr);
            dev->SetTexture(1, nullptr);
            dev->SetStreamSource(0, nullptr, 0);
            dev->SetIndices(nullptr, 0);
        }
        for (IDirect3DTexture8* t : land)
            if (t)
                t->Release();
        for (IDirect3DTexture8* t : meshTex)
            if (t)
                t->Release();
        for (IDirect3DIndexBuffer8* ib : terrainIB)
            if (ib)
                ib->Release();
        if (caustic)
            caustic->Release();
        if (terrainVB)
            terrainVB->Release();
        if (meshVB)
            meshVB->Release();
        if (meshIB)
            meshIB->Release();
        if (dev)
            dev->Release();
        if (d3d)
            d3d->Release();
        if (window)
            SDL_DestroyWindow(window);
    }
};

void BM_TerrainAndMeshes(benchmark::State& state) {
    Scene s;
    if (!s.Open()) {
        s.Close();
        state.SkipWithError("no Direct3D 8 device");
        return;
    }
    s.States(state.range(0) != 0);
    s.Frame();  // the programs of the frame are built once, before timing
    for (auto _ : state)
        s.Frame();
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    s.Close();
}
// Wall-clock time is used because drawing may go on outside the calling thread; the fps counter is
// then a rate over that time too.
BENCHMARK(BM_TerrainAndMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The software terrain path: ProcessVertices of the whole height field through the
// two-stream terrain declaration into format 0x2C4, lit and fogged, once a frame.
void BM_ProcessTerrain(benchmark::State& state) {
    Scene s;
    if (!s.Open()) {
        s.Close();
        state.SkipWithError("no Direct3D 8 device");
        return;
    }
    s.States(true);
    // Table fog is worked out per pixel and so is no part of ProcessVertices; vertex fog takes its
    // place to include fog in the measured work.
    s.dev->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
    s.dev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // The device was created with mixed vertex processing, which is what allows this switch at run
    // time.
    s.dev->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    // Stream 0 has the layout of Vertex, 32 bytes; stream 1 adds a second coordinate pair of 8
    // bytes. With no shader function given, the fixed pipeline processes these inputs.
    const DWORD decl[] = {D3DVSD_STREAM(0),
                          D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                          D3DVSD_STREAM(1),
                          D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT2),
                          D3DVSD_END()};
    const UINT n = kCorners * kCorners;
    DWORD shader = 0;
    // Null at first, so the release loop at the end works whichever creation failed. The name
    // caustic here is a vertex buffer and not the texture of Scene.
    IDirect3DVertexBuffer8 *src = nullptr, *caustic = nullptr, *out = nullptr;
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    // The sizes per vertex are 32 and 8 bytes for the two inputs and 40 for the output: a
    // transformed position of 16, two colours of 4 each and two coordinate pairs of 8 each.
    if (FAILED(s.dev->CreateVertexShader(decl, nullptr, &shader, D3DUSAGE_SOFTWAREPROCESSING)) ||
        FAILED(s.dev->CreateVertexBuffer(n * 32, usage, 0x112, D3DPOOL_SYSTEMMEM, &src)) ||
        FAILED(s.dev->CreateVertexBuffer(n * 8, usage, 0, D3DPOOL_SYSTEMMEM, &caustic)) ||
        FAILED(s.dev->CreateVertexBuffer(n * 40, usage, 0x2C4, D3DPOOL_SYSTEMMEM, &out))) {
        state.SkipWithError("no buffers");
    } else {
        BYTE *a = nullptr, *b = nullptr;
        s.terrainVB->Lock(0, 0, &a, D3DLOCK_READONLY);
        src->Lock(0, 0, &b, 0);
        memcpy(b, a, n * 32);
        src->Unlock();
        s.terrainVB->Unlock();
        s.dev->SetVertexShader(shader);
        s.dev->SetStreamSource(0, src, 32);
        s.dev->SetStreamSource(1, caustic, 8);
        for (auto _ : state)
            s.dev->ProcessVertices(0, 0, n, out, 0);
        state.counters["vertices/s"] = benchmark::Counter((double)state.iterations() * n, benchmark::Counter::kIsRate);
        // Stream 1 is unbound and a plain vertex format selected first, so the shader is no longer
        // current when it is deleted.
        s.dev->SetStreamSource(1, nullptr, 0);
        s.dev->SetVertexShader(0x112);
        s.dev->DeleteVertexShader(shader);
    }
    for (IDirect3DVertexBuffer8* vb : {src, caustic, out})
        if (vb)
            vb->Release();
    s.Close();
}
BENCHMARK(BM_ProcessTerrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
