// The game's own frames of the demo colony drawn on the stand-in (offscreen, fixed
// seed, fixed clock), compared with stored pictures, so that a change in what is
// drawn shows: the colony with creatures in front of it, and the colony with the
// game's menus, the information panel on a building and an advisor speaking. After a
// change that is meant to alter a picture, write them again:
//   KOR_GOLDEN_WRITE=1 SDL_VIDEODRIVER=offscreen build/linux/bin/test_compat_d3d8 --gtest_filter='GoldenFrame.*'
#include "d3d8_fixture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/devobjects/device_objects.h"
#include "app/fonts/d3d_font.h"
#include "app/frame/frame_move.h"
#include "app/framework/framework.h"
#include "app/models/building_models.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/demo_colony.h"
#include "app/render/render.h"
#include "app/services/install_services.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "creatures/models/object_models.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/korx_image.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "tools/writers/png_writer.h"
#include "ui/actions/actions.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

namespace {

#ifndef KOR_GOLDEN_DIR
#define KOR_GOLDEN_DIR "tests/fixtures/golden"
#endif

// Every texture of the map is an 8 by 8 picture whose colour comes from its name:
// the picture depends on what is drawn with which texture, not on any file.
HRESULT NamedTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT) {
    *out = nullptr;
    if (!device || !file) return E_FAIL;
    if (FAILED(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, out))) return E_FAIL;
    uint32_t h = 2166136261u;
    for (const char* p = file; *p; ++p) h = (h ^ (uint8_t)*p) * 16777619u;
    D3DLOCKED_RECT r;
    if (SUCCEEDED((*out)->LockRect(0, &r, nullptr, 0))) {
        for (int y = 0; y < 8; ++y) {
            DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(r.pBits) + y * r.Pitch);
            for (int x = 0; x < 8; ++x) row[x] = 0xFF000000u | (((x ^ y) & 1) ? h : h >> 1) | 0x404040u;
        }
        (*out)->UnlockRect(0);
    }
    return S_OK;
}

// The loaders of the frame with the menus: the demo set's own pictures where it has
// them (the menus, the speakers, the cursor, the building models), the named
// pictures for the rest of the map.
HRESULT FileOrNamedTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    if (SUCCEEDED(D3DUtil_CreateTexture(device, file, out, mips)) && *out) return S_OK;
    return NamedTexture(device, file, out, mips);
}
HRESULT FileOrNamedColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, D3DCOLOR key,
                            UINT mips) {
    if (SUCCEEDED(D3DUtil_CreateTextureColorKey(device, file, out, key, mips)) && *out) return S_OK;
    return NamedTexture(device, file, out, mips);
}

// The back buffer as RGB bytes, top row first.
std::vector<uint8_t> BackBuffer(IDirect3DDevice8* device, UINT w, UINT h) {
    std::vector<uint8_t> rgb;
    IDirect3DSurface8* bb = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb))) return rgb;
    D3DLOCKED_RECT lr;
    if (SUCCEEDED(bb->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
        rgb.reserve((size_t)w * h * 3);
        for (UINT y = 0; y < h; ++y) {
            const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lr.pBits) + (size_t)y * lr.Pitch);
            for (UINT x = 0; x < w; ++x) {
                rgb.push_back((uint8_t)(row[x] >> 16));
                rgb.push_back((uint8_t)(row[x] >> 8));
                rgb.push_back((uint8_t)row[x]);
            }
        }
        bb->UnlockRect();
    }
    bb->Release();
    return rgb;
}

std::string ReadStored(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char chunk[65536];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    fclose(f);
    return bytes;
}

// A part of a frame that must match the stored picture more closely than the whole:
// what the interface draws there, screen-aligned and unfiltered, differs little from
// one rasteriser to another, and a changed field is a few hundred pixels.
struct GoldenRegion {
    const char* what;
    float x0, y0, x1, y1;  // fractions of the screen
};

// The frame against the stored picture of that name (a PNG in the golden folder), or
// written as it when KOR_GOLDEN_WRITE is 1.
void ExpectAsStored(const char* name, const std::vector<uint8_t>& rgb, UINT w, UINT h,
                    std::initializer_list<GoldenRegion> regions = {}) {
    ASSERT_EQ(rgb.size(), (size_t)w * h * 3) << "the back buffer could not be read";
    const std::string path = std::string(KOR_GOLDEN_DIR) + "/" + name;
    const char* write = getenv("KOR_GOLDEN_WRITE");
    if (write && write[0] == '1') {
        PngSpec spec;
        spec.colourType = 2;
        spec.level = 9;
        spec.filter = 4;  // Paeth on every row: the smallest file for these pictures
        const std::string png = Png_Write((int)w, (int)h, std::vector<uint16_t>(rgb.begin(), rgb.end()), spec);
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        EXPECT_EQ(fwrite(png.data(), 1, png.size(), f), png.size());
        fclose(f);
        return;
    }
    const std::string stored = ReadStored(path);
    ASSERT_FALSE(stored.empty()) << path << " is missing: write it with KOR_GOLDEN_WRITE=1";
    KorxImage image;
    ASSERT_EQ(korx_image_decode(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(), &image), KORX_IMAGE_OK);
    const bool sized = image.nWidth == w && image.nHeight == h;
    std::vector<uint8_t> want;
    for (size_t i = 0; sized && i < (size_t)w * h; ++i) {
        want.push_back((uint8_t)(image.pPixels[i] >> 16));
        want.push_back((uint8_t)(image.pPixels[i] >> 8));
        want.push_back((uint8_t)image.pPixels[i]);
    }
    korx_image_free(&image);
    ASSERT_TRUE(sized) << path << " is not " << w << " by " << h;
    // Rasterisers may differ by a few levels on edges: a small tolerance per channel,
    // and a few pixels beyond it.
    auto differs = [&](size_t i) { return abs((int)rgb[i] - (int)want[i]) > 24; };
    int off = 0;
    for (size_t i = 0; i < rgb.size(); ++i) off += differs(i);
    EXPECT_LE(off, (int)(rgb.size() / 100)) << off << " channels differ from " << name;
    for (const GoldenRegion& r : regions) {
        const UINT x0 = (UINT)(r.x0 * (float)w), x1 = (UINT)(r.x1 * (float)w);
        const UINT y0 = (UINT)(r.y0 * (float)h), y1 = (UINT)(r.y1 * (float)h);
        int offHere = 0;
        for (UINT y = y0; y < y1; ++y)
            for (size_t i = ((size_t)y * w + x0) * 3; i < ((size_t)y * w + x1) * 3; ++i) offHere += differs(i);
        EXPECT_LE(offHere, (int)((x1 - x0) * (y1 - y0) * 3 / 5000)) << offHere << " channels of " << r.what << " differ";
    }
    // Not a plain colour: the sea floor is drawn.
    int distinct = 0;
    for (size_t i = 3; i < rgb.size(); i += 3) distinct += rgb[i] != rgb[0] || rgb[i + 1] != rgb[1];
    EXPECT_GT(distinct, (int)(w * h / 4));
}

typedef bool (*DemoWriter)(const DemoFolders&);

// The demo colony drawn on the fixture's device at w by h with the given services,
// and a few of the demo's creatures and vehicles in front of it; the writers add
// more of the demo set to the game folder first.
class DemoScene {
public:
    DemoScene(IDirect3DDevice8* device, UINT w, UINT h, const KorAppServices& services,
              std::initializer_list<DemoWriter> writers = {}) {
        EXPECT_TRUE(dir.MakeDir("game") && dir.MakeDir("user"));
        EXPECT_TRUE(KorPath_InitWith(game().c_str(), user().c_str()));
        for (DemoWriter write : writers) EXPECT_TRUE(write({game(), user()}));
        KorSettings_Reset();
        KorAppServices_Install(&services);
        KorTestApp_Init(app.get(), device);
        app->d3dsdBackBuffer.Width = w;
        app->d3dsdBackBuffer.Height = h;
        app->nScreenWidth = (int32_t)w;
        app->nScreenHeight = (int32_t)h;
        app->dwBehaviorFlags = 0x80;
        app->vUp[1] = 1.0f;
        device->GetDeviceCaps(&app->d3dCaps);
        KorDemoColony_FrameGlobals();
        // The renderer's animation clocks from their start: a picture does not depend
        // on what was drawn before it.
        g_nSkyFrame = g_nCausticFrame = 0;
        g_tSkyFrameTime = g_tCausticFrameTime = 0;
        s_bDemolishPreloaded = 0;
        bBuilt = KorDemoColony_Build(app.get(), game(), user(), KOR_MAP_SIZE_DEFAULT) == 1;
        EXPECT_TRUE(bBuilt);
        const DemoFolders folders{game(), user()};
        EXPECT_TRUE(Demo_WriteObjects(folders) && Demo_WriteObjectModels(folders));
        TerrainObjects_Construct(&g_TerrainObjects);
        EXPECT_EQ(TerrainObjects_LoadTypes(&g_TerrainObjects), 1);
        const int mid = KOR_MAP_SIZE_DEFAULT / 2;
        for (const char* model : {"coral", "lanternfish", "darter", "raider"}) {
            const int k = (int)objects.size();
            objects.push_back(TerrainObjects_AddObjectAt(&g_TerrainObjects, mid - 2, mid - 2 + 2 * k, model, 0, 0));
            EXPECT_NE(objects.back(), nullptr) << model;
        }
        g_nRandSeed = 1;
    }
    ~DemoScene() {
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        free(g_TerrainObjects.apLists);
        g_TerrainObjects = TerrainObjects{};
        KorDemoColony_Free(app.get());
        App_InstallServices();
    }
    // What the object tick does before the first frame: models loaded, visibility set.
    void ReadyObjects() {
        g_TerrainObjects.ppDevice = &app->pd3dDevice;
        TerrainObjects_LoadAllModels(&g_TerrainObjects, &app->pd3dDevice, &app->pFont);
        for (TerrainObject* object : objects)
            if (object) TerrainObject_UpdateVisibility(object, &g_TerrainObjects);
    }
    std::string game() const { return dir.Join("game"); }
    std::string user() const { return dir.Join("user"); }

    KorTestDir dir;
    std::unique_ptr<CMyD3DApplication> app{new CMyD3DApplication()};
    std::vector<TerrainObject*> objects;
    bool bBuilt = false;
};

class GoldenFrame : public D3D8Test {
protected:
    // A device of the size of a small game window in place of the fixture's.
    void Resize(UINT w, UINT h) {
        ASSERT_EQ(m_pDev->Release(), 0u);
        m_pDev = nullptr;
        SDL_DestroyWindow(m_pWindow);
        m_pWindow = D3D8Test_Window((int)w, (int)h);
        ASSERT_NE(m_pWindow, nullptr);
        D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, w, h);
        ASSERT_EQ(MakeDevice(&pp), D3D_OK);
    }
};

TEST_F(GoldenFrame, TheDemoMapLooksAsStored) {
    KorAppServices services{};
    services.CreateTexture = NamedTexture;
    services.CreateTextureColorKey = [](IDirect3DDevice8* d, const char* f, IDirect3DTexture8** o, D3DCOLOR, UINT m) {
        return NamedTexture(d, f, o, m);
    };
    DemoScene scene(m_pDev, kW, kH, services);
    ASSERT_TRUE(scene.bBuilt);
    CMyD3DApplication* app = scene.app.get();
    ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(app), S_OK);
    scene.ReadyObjects();
    ASSERT_EQ(CMyD3DApplication_Render(app), S_OK);
    const std::vector<uint8_t> rgb = BackBuffer(m_pDev, kW, kH);
    CMyD3DApplication_InvalidateDeviceObjects(app);
    CMyD3DApplication_DeleteDeviceObjects(app);
    ExpectAsStored("demo_frame.png", rgb, kW, kH);
}

// The mouse on the map where the pick finds the tile: the middle one of the points of
// a coarse grid over the screen whose pick lands on it; false when none does.
bool MouseOnTile(CMyD3DApplication* app, int row, int col) {
    std::vector<std::pair<int, int>> hits;
    for (int y = 4; y < app->nScreenHeight; y += 8) {
        for (int x = 4; x < app->nScreenWidth; x += 8) {
            app->nMouseX = x;
            app->nMouseY = y;
            g_fCursorTileRow = g_fCursorTileCol = -1.0f;
            App_PickTile(app);
            if ((int)g_fCursorTileRow == row && (int)g_fCursorTileCol == col) hits.emplace_back(x, y);
        }
    }
    if (hits.empty()) return false;
    app->nMouseX = hits[hits.size() / 2].first;
    app->nMouseY = hits[hits.size() / 2].second;
    App_PickTile(app);
    return true;
}

// A game started on the demo set as the running game starts one: its menus with
// the main menu's own put away, its two fonts, a player, the advisors' messages with
// their speakers' pictures. A year on, the mouse rests on the power plant (the menu
// pass shows the tile information) and the welcome message is queued.
TEST_F(GoldenFrame, TheDemoColonyWithPanelAndAdvisorLooksAsStored) {
    const UINT w = 512, h = 384;
    Resize(w, h);
    ASSERT_FALSE(HasFatalFailure());
    KorAppServices services{};
    services.CreateTexture = FileOrNamedTexture;
    services.CreateTextureColorKey = FileOrNamedColorKey;
    services.DrawText = CD3DFont_DrawText;
    services.LoadBuildingModels = CMyD3DApplication_LoadBuildingModels;
    DemoScene scene(m_pDev, w, h, services,
                    {Demo_WriteBuildingModels, Demo_WriteMenus, Demo_WriteMessages, Demo_WriteSpeakers,
                     Demo_WritePictures});
    ASSERT_TRUE(scene.bBuilt);
    CMyD3DApplication* app = scene.app.get();
    g_pPlayerProfile = Profile_New();
    ASSERT_NE(g_pPlayerProfile, nullptr);
    snprintf(g_pPlayerProfile->szName, sizeof g_pPlayerProfile->szName, "Mara_Voss");
    KorDir_Set(g_szGameDir);
    CMyD3DApplication_LoadMenus(app);
    for (CMenu* m = app->pMenus; m; m = static_cast<CMenu*>(m->pNext))
        if (m->szName[0] == '_') CMenu_Hide(m, FALSE);
    ReloadTextLists();
    CD3DFont main, narrow;
    app->pFont = CD3DFont_ctor(&main, "Arial", 10, 4);
    app->pFontNarrow = CD3DFont_ctor(&narrow, "Arial Narrow", 9, 4);
    ASSERT_EQ(CMyD3DApplication_InitDeviceObjects(app), S_OK);
    ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(app), S_OK);
    scene.ReadyObjects();

    g_fToday += 400.0f;
    const int n = KOR_MAP_SIZE_DEFAULT;
    ASSERT_TRUE(MouseOnTile(app, n / 2, n / 2 - 3)) << "the power plant is not on the screen";
    FrameMove_MenuPass(app);
    TextList_Reset(&g_Advisors);
    int welcome = -1;
    for (int i = 0; i < g_Advisors.nMessages; ++i)
        if (strcmp(g_Advisors.ppMessages[i]->pszId, "adv_welcome") == 0) welcome = i;
    ASSERT_GE(welcome, 0);
    TextList_Show(&g_Advisors, welcome, 0);
    // Two frames a little apart, each of many logic ticks: the message has faded in.
    g_nKorTicks = 16;
    for (int frame = 0; frame < 2; ++frame) {
        g_tNow += 100;
        ASSERT_EQ(CMyD3DApplication_Render(app), S_OK);
    }
    const std::vector<uint8_t> rgb = BackBuffer(m_pDev, w, h);
    EXPECT_EQ(g_nSpeakerAlpha, 255);

    CMyD3DApplication_InvalidateDeviceObjects(app);
    CMyD3DApplication_DeleteDeviceObjects(app);
    // The three advisors' pictures go with the device objects, eight frames each.
    EXPECT_NE(scene.dir.ReadFile("user/logs/exit.log").find("Adv.tx.del. :24"), std::string::npos);
    EXPECT_EQ(g_Advisors.nSpeakerSets, 0);
    CD3DFont_dtor(&main);
    CD3DFont_dtor(&narrow);
    app->pFont = app->pFontNarrow = nullptr;
    Menu_ReleaseAllTextures();
    for (CMenu* m = app->pMenus; m;) {
        CMenu* next = static_cast<CMenu*>(m->pNext);
        CMenu_Destroy(m);
        free(m);
        m = next;
    }
    app->pMenus = nullptr;
    // The hunting tool's model record, which the game frees at its end.
    Building_ReleaseModels(app->pHuntingModel);
    Building_Free(app->pHuntingModel);
    app->pHuntingModel = nullptr;
    TextList_Clear(&g_Advisors);
    TextList_Destroy(&g_SpecialComments);
    TextList_Destroy2(&g_SpecialRequests);
    TriggerQueue_Free(&g_MessageList);
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    ExpectAsStored("demo_panel_frame.png", rgb, w, h,
                   {{"the message and its speaker", 0.0f, 0.0f, 0.74f, 0.14f},
                    {"the date, the funds and the tile information", 0.74f, 0.09f, 1.0f, 0.62f},
                    {"the bar", 0.0f, 0.93f, 1.0f, 1.0f}});
}

}  // namespace
