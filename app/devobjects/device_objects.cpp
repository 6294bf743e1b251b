// The device objects of a new device: small buffers, menu, cursor, model, object,
// explosion and picture textures, and the fonts.
#include "app/devobjects/device_objects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/effects/effects.h"
#include "app/fonts/d3d_font.h"
#include "app/models/building_models.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "creatures/models/object_models.h"
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"

// Makes the vertex and index buffers, textures and fonts that the game draws with on a new
// Direct3D 8 device. CMyD3DApplication_InitDeviceObjects drives it: memory pools are settled
// first, then buffers are created and filled, then each group of files is loaded. The picture
// loaders use bare file names, so the current directory has to be switched to the right subfolder
// before each group, and it is the game folder again at the end. A buffer or picture that cannot
// be made leaves null in its slot and the work goes on. The flag below outlives the calls, so the
// building unlock runs on the first full pass alone.
BOOL g_bBuildingsUnlockChecked = 0;

namespace {

const D3DCOLOR kColorKey = 0xFF000000u;  // opaque black becomes transparent



// Copies bytes into the whole buffer; nothing when it cannot be locked.
template <class Buffer>
void Fill(Buffer* buffer, const void* bytes, UINT size) {
    BYTE* data = nullptr;
    // The caller is not told of a failed lock; the buffer then keeps whatever it held. size must
    // not exceed the size the buffer was created with.
    if (!buffer || FAILED(buffer->Lock(0, size, &data, 0)) || !data) return;
    memcpy(data, bytes, size);
    buffer->Unlock();
}

IDirect3DVertexBuffer8* NewVB(IDirect3DDevice8* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool) {
    IDirect3DVertexBuffer8* vb = nullptr;
    if (FAILED(device->CreateVertexBuffer(size, usage, fvf, pool, &vb))) vb = nullptr;
    return vb;
}

IDirect3DIndexBuffer8* NewIB(IDirect3DDevice8* device, UINT size, D3DPOOL pool) {
    IDirect3DIndexBuffer8* ib = nullptr;
    if (FAILED(device->CreateIndexBuffer(size, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, pool, &ib))) ib = nullptr;
    return ib;
}

// Runs after the pools are chosen, since every buffer here takes its pool from app. The screen
// quad and both index buffers are filled at once; the box and effect vertices are left for other
// code to write.
void CreateBuffers(CMyD3DApplication* app) {
    IDirect3DDevice8* device = app->pd3dDevice;
    App_Release(app->pScreenQuadVB);
    DWORD usage = D3DUSAGE_WRITEONLY;
    // Dynamic usage is added for system memory alone; in any other pool the buffer stays plain
    // write-only.
    if (app->poolOverlay == D3DPOOL_SYSTEMMEM) usage |= (DWORD)KorDisplay_DynamicUsage();
    app->pScreenQuadVB = NewVB(device, 4 * sizeof(KorScreenVertex), usage, KOR_SCREEN_FVF, app->poolOverlay);
    // The corners run round a rectangle 12 pixels wide and 20 high with its top left at (100,
    // 100). The positions are already in screen space, so no matrix moves them.
    const KorScreenVertex quad[4] = {
        {100.0f, 100.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 0.0f, 0.0f},
        {112.0f, 100.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 1.0f, 0.0f},
        {112.0f, 120.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 1.0f, 1.0f},
        {100.0f, 120.0f, 0.0f, 0.5f, 0xFFFFFFFFu, 0, 0.0f, 1.0f},
    };
    Fill(app->pScreenQuadVB, quad, sizeof quad);

    App_Release(app->pBoxVB);
    // Room for eight box corners of 32 bytes: position 12, normal 12, texture pair 8.
    app->pBoxVB = NewVB(device, 8 * 32, D3DUSAGE_WRITEONLY, 0x112, app->poolOverlay);
    App_Release(app->pBoxIB);
    app->pBoxIB = NewIB(device, 24 * sizeof(uint16_t), app->poolTerrainIB);
    // Twelve lines as index pairs: the ring 0-3, the ring 4-7, then the four joins. Whoever writes
    // the vertices must put corner i + 4 opposite corner i, or the joins run across the box.
    const uint16_t edges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    Fill(app->pBoxIB, edges, sizeof edges);

    App_Release(app->pEffectVB);
    // 384 bytes, exactly the least that App_FillEffectVertexBuffer accepts; a smaller buffer would
    // be left unfilled.
    app->pEffectVB = NewVB(device, 12 * 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    App_Release(app->pEffectIB);
    app->pEffectIB = NewIB(device, 36 * sizeof(uint16_t), app->poolManaged);
    // Three crossed billboards, every quad drawn from both sides.
    uint16_t faces[36];
    // Each quad takes 12 indices, so q = 1 gives 4 5 6, 4 6 5, 4 6 7, 4 7 6. The quad order
    // matters: the draw code uses the first 8 triangles for kind 7, which are quads 0 and 1, and
    // all 12 for kind 10.
    for (int q = 0; q < 3; ++q) {
        const uint16_t b = (uint16_t)(4 * q);
        const uint16_t quadFaces[12] = {b,         (uint16_t)(b + 1), (uint16_t)(b + 2), b, (uint16_t)(b + 2),
                                        (uint16_t)(b + 1), b,         (uint16_t)(b + 2), (uint16_t)(b + 3), b,
                                        (uint16_t)(b + 3), (uint16_t)(b + 2)};
        memcpy(faces + 12 * q, quadFaces, sizeof quadFaces);
    }
    Fill(app->pEffectIB, faces, sizeof faces);
}

void ReloadMenuTextures(CMyD3DApplication* app) {
    App_SetGameSubdir("menu_graphics");
    int count = 0;
    // The list is counted beforehand so that progress can be a percentage. The cap ends the walk
    // even if the links form a ring, and the second walk is held to the same count.
    for (CMenu* m = app->pMenus; m && count < 10000; m = static_cast<CMenu*>(m->pNext)) ++count;
    HDC dc = GetWindowDC(app->hWnd);
    if (dc) {
        // A COLORREF holds blue in the high byte, so this is a light blue. The opaque background
        // lets each progress line paint over the one before.
        SetTextColor(dc, 0xFF6464);
        SetBkColor(dc, 0);
        SetBkMode(dc, OPAQUE);
    }
    int index = 0;
    for (CMenu* m = app->pMenus; m && index < count; m = static_cast<CMenu*>(m->pNext), ++index) {
        CMenu_ReloadTextures(m, &app->pd3dDevice);
        // With a single menu there is no step to count: it shows as done.
        const float percent = count > 1 ? (float)index * 100.0f / (float)(count - 1) : 100.0f;
        char line[64];
        // Drawn after the menu has loaded: four menus show 0, 33, 67 and 100. The trailing blanks
        // wipe what a longer line left behind.
        int n = snprintf(line, sizeof line, "Loading menus: %.0f %%     ", percent);
        if (dc) TextOutA(dc, 80, 220, line, n);
    }
    if (dc) ReleaseDC(app->hWnd, dc);
}

// A picture with the colour key and one mip level; the slot is emptied first and
// stays null when the file does not load.
void LoadPicture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** slot) {
    App_Release(*slot);
    if (FAILED(D3DUtil_CreateTextureColorKey(device, file, slot, kColorKey, 1))) *slot = nullptr;
}

// The caller must have made the pictures' folder current. A table that is still null is passed
// over by its loop condition.
void LoadPictures(CMyD3DApplication* app) {
    IDirect3DDevice8* device = app->pd3dDevice;
    char file[160];
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i) {
        snprintf(file, sizeof file, "%s.bmp", g_pPersonnel[i].szName);
        LoadPicture(device, file, &g_pPersonnel[i].pPicture);
    }
    for (int i = 0; g_pResearch && i < g_nResearch; ++i) {
        // Named by the entry's id, not its index, so reordering the table does not change which
        // picture an entry gets.
        snprintf(file, sizeof file, "x_r%d_p.bmp", g_pResearch[i].nId);
        LoadPicture(device, file, &g_pResearch[i].pPicture);
    }
    for (int i = 0; g_pCharacters && i < g_nCharacters; ++i) {
        snprintf(file, sizeof file, "character_pic_%d.bmp", g_pCharacters[i].nId);
        LoadPicture(device, file, &g_pCharacters[i].pPicture);
    }
    // Slots count from 0 and files from 1: slot 0 takes level_1.bmp, slot 9 level_10.bmp.
    for (int i = 0; i < KOR_SKILL_LEVELS; ++i) {
        snprintf(file, sizeof file, "level_%d.bmp", i + 1);
        LoadPicture(device, file, &g_apSkillLevelTex[i]);
    }
}

}  // namespace

// With *count at 0 and files 0 to 2 present, the loop stops at i = 3 and leaves *count at 3. A
// failing result is thus the normal end. The pattern needs one integer conversion, and *frames
// must be null or come from malloc, because it is freed here.
HRESULT LoadEffectFrames(CMyD3DApplication* app, const char* pattern, IDirect3DTexture8*** frames, int32_t* count) {
    if (!app || !pattern || !frames || !count || *count < 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (int32_t i = *count;; ++i) {
        char file[128];
        snprintf(file, sizeof file, pattern, i);
        IDirect3DTexture8* texture = nullptr;
        hr = D3DUtil_CreateTexture(app->pd3dDevice, file, &texture, 2);
        if (FAILED(hr) || !texture) break;
        IDirect3DTexture8** grown =
            static_cast<IDirect3DTexture8**>(malloc((size_t)(*count + 1) * sizeof(IDirect3DTexture8*)));
        // Out of memory drops just the new texture; the frames gathered so far stay valid.
        if (!grown) {
            texture->Release();
            break;
        }
        if (*frames && *count > 0) memcpy(grown, *frames, (size_t)*count * sizeof(IDirect3DTexture8*));
        grown[*count] = texture;
        // The old array goes once its pointers have been copied; the textures themselves pass to
        // the new array.
        free(*frames);
        *frames = grown;
        *count = i + 1;
    }
    return hr;
}

HRESULT CMyD3DApplication_InitDeviceObjects(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return S_OK;
    // 0x20 is software vertex processing and 0x80 is mixed. This must come before CreateBuffers,
    // which puts the box indices in poolTerrainIB. Mixed mode leaves the two hardware switches as
    // they were.
    if (app->dwBehaviorFlags & 0x20) {
        app->poolTerrainIB = D3DPOOL_SYSTEMMEM;
        g_bTerrainHW = g_bObjectsHW = 0;
    } else if (app->dwBehaviorFlags & 0x80) {
        app->poolTerrainIB = D3DPOOL_SYSTEMMEM;
    }
    CreateBuffers(app);
    App_FillEffectVertexBuffer(app);
    Menu_CreateQuadVB(&app->pd3dDevice);
    Part_CreateVB(app->pParticles, app->pd3dDevice);
    App_Log("Buffers created - OK", 1);

    ReloadMenuTextures(app);

    App_SetGameSubdir("other_graphics");
    App_Release(app->pCursorTexture);
    if (SUCCEEDED(D3DUtil_CreateTextureColorKey(app->pd3dDevice, "mouse.bmp", &app->pCursorTexture, kColorKey, 1)) &&
        app->pCursorTexture) {
        // Direct3D evicts managed textures of lower priority first and the default is 0, so this
        // favours keeping the cursor in video memory.
        app->pCursorTexture->SetPriority(2);
    } else {
        app->pCursorTexture = nullptr;
    }
    App_Log("Other graphics - OK", 1);

    CMyD3DApplication_RestoreBuildingModels(app);
    CMyD3DApplication_LoadConstructionModels(app);
    App_Log("Building loaded - OK", 1);

    // The address of the device pointer is stored, not the device, so app must outlive this use.
    g_TerrainObjects.ppDevice = &app->pd3dDevice;
    App_SetGameSubdir("scene_graphics");
    Part_LoadTextures(app->pParticles, app->pd3dDevice, "spark", 1);
    App_SetGameSubdir("scene_graphics");
    TerrainObjects_ReloadTypeModels(&g_TerrainObjects, app->hWnd);
    App_Log("Terrain Objects loaded - OK", 1);
    App_SetGameSubdir("scene_graphics");
    TerrainObjects_LoadAllParticleTextures(&g_TerrainObjects);
    App_Log("Terrain Objects Particles loaded - OK", 1);

    // The frames' textures were released with the old device's objects.
    App_SetGameSubdir("scene_graphics");
    // LoadEffectFrames starts numbering at the count, so without the reset it would begin past
    // ex_0.bmp.
    app->nExplosionFrames = 0;
    free(app->apExplosionFrames);
    // Must be null before the load, which frees the old array when it grows and would otherwise
    // free this one twice.
    app->apExplosionFrames = nullptr;
    LoadEffectFrames(app, "ex_%d.bmp", &app->apExplosionFrames, &app->nExplosionFrames);
    App_SetGameSubdir("scene_graphics");
    app->nAirExplosionFrames = 0;
    free(app->apAirExplosionFrames);
    app->apAirExplosionFrames = nullptr;
    LoadEffectFrames(app, "airex_%d.bmp", &app->apAirExplosionFrames, &app->nAirExplosionFrames);
    KorDir_Set(g_szGameDir);

    g_nScreenWidth = app->nScreenWidth;
    g_nScreenHeight = app->nScreenHeight;
    TextList* lists[3] = {&g_Advisors, &g_SpecialComments, &g_SpecialRequests};
    // These lists hold their own copies of the screen size, so they are written again on every
    // call.
    for (TextList* list : lists) {
        list->nScreenW = app->nScreenWidth;
        list->nScreenH = app->nScreenHeight;
    }
    MissionList_SetScreenSize(&g_MissionList, app->nScreenWidth, app->nScreenHeight);
    MissionList_SetScreenSize(&g_SandboxList, app->nScreenWidth, app->nScreenHeight);

    if (app->pFont) {
        app->pFont->dwPoints = 12;
        CD3DFont_InitDeviceObjects(app->pFont, app->pd3dDevice);
    }
    if (app->pFontNarrow) {
        app->pFontNarrow->dwPoints = 11;
        CD3DFont_InitDeviceObjects(app->pFontNarrow, app->pd3dDevice);
    }

    App_SetGameSubdir("other_graphics");
    TextList_LoadTextures(&g_Advisors, app->pd3dDevice);
    MissionList_LoadTextures(&g_MissionList, app->pd3dDevice);
    MissionList_LoadTextures(&g_SandboxList, app->pd3dDevice);
    LoadPictures(app);
    App_Log("Advisors/Characters Graphics loaded - OK", 1);
    KorDir_Set(g_szGameDir);

    if (!g_bBuildingsUnlockChecked) {
        for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
            Building* b = g_ppBuildings[i];
            // Availability is only ever switched on here; types already available are not asked
            // about.
            if (b && !b->bAvailable && App_CanBuild(i)) b->bAvailable = 1;
        }
        g_bBuildingsUnlockChecked = 1;
    }
    // Failed loads do not change the result; they show as null slots.
    return S_OK;
}
