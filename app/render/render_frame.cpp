// One frame: the main-menu screen (with the title after the intro) or a game frame,
// whose passes run in a fixed order. Every pass sets the states it needs and puts
// back those the passes after it assume.
#include <cmath>
#include <cstring>

#include "app/buildings/buildings_draw.h"
#include "app/effects/effects.h"
#include "app/framework/framework.h"
#include "app/input/kor_controls.h"
#include "app/frame/frame_move.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "app/render/render_local.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/tools/tool_state.h"
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "seafloor/camera/camera.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/outer/kor_outer.h"
#include "ui/menu/menu.h"
#include "ui/options/kor_options.h"

// Draws one whole frame and steps the animations that depend on drawing. CMyD3DApplication_Render
// clears the target, opens the scene and hands over to MainMenu or GameFrame, which calls the
// passes one after another. The passes talk mostly through device state: texture stage 1, the
// world matrix, the vertex stream and the software processing switch carry over from one to the
// next, so moving a pass changes what the later ones inherit. The globals below keep the frame
// numbers and time stamps from one frame to the next, measured against g_tNow.
int g_nSkyFrame = 0;
DWORD g_tSkyFrameTime = 0;
DWORD g_tCausticFrameTime = 0;
// Set once the demolish data has been preloaded for the current game, and cleared at the main menu
// so that the next game loads it again.
BOOL s_bDemolishPreloaded = 0;
// Only bit 0 is used: it marks that g_tTitleStart holds the time of the first title frame.
BYTE g_bTitleStartSet = 0;
DWORD g_tTitleStart = 0;

namespace {

#define KOR_GRID_BATCH 65535u  // primitives one draw call may take

// Gives the distance between the two times whichever is later. With g_tNow at 500 and a stamp of
// 700 it returns 200, where a plain unsigned subtraction would wrap to 4294967096 and make every
// wait look finished.
DWORD Since(DWORD then) { return g_tNow >= then ? g_tNow - then : then - g_tNow; }

bool Software(const CMyD3DApplication* app) { return (app->dwBehaviorFlags & KOR_DEVICE_SOFTWARE) != 0; }
bool Mixed(const CMyD3DApplication* app) { return (app->dwBehaviorFlags & KOR_DEVICE_MIXED) != 0; }
// The terrain goes through the hardware stream only on a mixed device that allows it.
bool TerrainHW(const CMyD3DApplication* app) { return Mixed(app) && !Software(app) && g_bTerrainHW; }

// A frame of an array, none when the array or the frame is not there (a map with
// fewer frames than the last one).
IDirect3DTexture8* Frame(IDirect3DTexture8** frames, int count, int index) {
    return frames && index >= 0 && index < count ? frames[index] : nullptr;
}
// Yields null when there are no caustic frames or the index lies past the last one, and binding
// null simply leaves the stage without a texture.
IDirect3DTexture8* Caustic(const CMyD3DApplication* app) {
    return Frame(app->apCausticTextures, app->nCausticTextures, g_nCausticFrame);
}

void Stage(IDirect3DDevice8* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    device->SetTextureStageState(stage, type, value);
}
void NoTextures(IDirect3DDevice8* device) {
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
}
// Resets the matrix kept in app as well as the one in the device, so the two agree after a pass
// that moved the world.
void World(CMyD3DApplication* app) {
    Render_Identity(&app->matWorld);
    app->pd3dDevice->SetTransform(D3DTS_WORLD, &app->matWorld);
}
// Makes stage 1 reuse the first texture coordinates, multiplied by s: at 0.05 a coordinate of 20
// becomes 1. The transform stays on after the draw, which is why later passes switch it off with
// D3DTTFF_DISABLE.
void TextureScale(IDirect3DDevice8* device, float s) {
    D3DXMATRIX m;
    D3DXMatrixScaling(&m, s, s, s);
    Stage(device, 1, D3DTSS_TEXCOORDINDEX, 0);
    Stage(device, 1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    device->SetTransform(D3DTS_TEXTURE1, &m);
}

// In a game every menu in the list is drawn. On the main menu the title is closed instead of
// drawn, and the rest pass only if their name starts with an underscore, is "options" or
// "load_save", or is accepted by KorOptions_IsOurs.
void DrawMenus(CMyD3DApplication* app, bool mainMenu) {
    for (CMenu* m = app->pMenus; m; m = static_cast<CMenu*>(m->pNext)) {
        const char* name = m->szName;
        if (mainMenu) {
            if (strcmp(name, "_title") == 0) {
                m->nState = 0;
                m->nOpenOrder = 0;
                continue;
            }
            if (name[0] != '_' && strcmp(name, "options") != 0 && strcmp(name, "load_save") != 0 &&
                !KorOptions_IsOurs(name)) {
                continue;
            }
        }
        CMenu_Draw(m, &app->pd3dDevice, &app->pFont, &app->pFontNarrow);
    }
}

void ClearBlack(IDirect3DDevice8* device) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

void MainMenu(CMyD3DApplication* app, IDirect3DDevice8* device) {
    NoTextures(device);
    Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // In any intro state but the title, the frame is just the menus with the cursor on top.
    if (g_nIntroState != KOR_INTRO_TITLE) {
        DrawMenus(app, true);
        CMyD3DApplication_DrawCursor(app);
        return;
    }
    // The first title frame stamps the start time; later ones leave it alone, otherwise the wait
    // would never run out.
    if (!(g_bTitleStartSet & 1)) {
        g_bTitleStartSet |= 1;
        g_tTitleStart = g_tNow;
    }
    // The buttons have to be read before they are tested below, so that a click can end the title
    // early.
    CMyD3DApplication_ReadMouse(app);
    const bool clicked = app->bLeftClick || app->bLeftDown || app->bRightDown || app->bMiddleClick;
    if (!clicked && Since(g_tTitleStart) <= KOR_TITLE_MS) {
        for (CMenu* m = app->pMenus; m; m = static_cast<CMenu*>(m->pNext)) {
            if (strcmp(m->szName, "_title") != 0) continue;
            m->nState = 1;
            m->nOpenOrder = 0;
            CMenu_Draw(m, &app->pd3dDevice, &app->pFont, &app->pFontNarrow);
        }
        return;
    }
    // Leaving the title takes one frame of its own: the state changes, the music starts and the
    // screen is cleared to black. The menus first appear on the next frame, when the state test
    // above no longer matches.
    g_nIntroState = KOR_INTRO_GAME;
    PlayMusicTrack(app);
    ClearBlack(device);
}

void SeaSurface(CMyD3DApplication* app, IDirect3DDevice8* device) {
    NoTextures(device);
    // Moves on by one frame at most per call, however long the pause was, and wraps at the end:
    // with three textures the order is 0, 1, 2, 0. Testing the count first also keeps the modulo
    // from dividing by zero.
    if (app->nSurfaceTextures > 0 && Since(g_tSkyFrameTime) > 100) {
        g_tSkyFrameTime = g_tNow;
        g_nSkyFrame = (g_nSkyFrame + 1) % app->nSurfaceTextures;
    }
    // Set before the early return below, because the passes that follow need the fog switch even
    // when no surface is drawn.
    device->SetRenderState(D3DRS_FOGENABLE, g_nRenderMode == 0);
    if (app->nCausticTextures < 1 || g_nRenderMode != 0) return;
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, Software(app) || !g_bTerrainHW);
    Stage(device, 1, D3DTSS_COLOROP, D3DTOP_ADDSIGNED);
    Stage(device, 1, D3DTSS_TEXCOORDINDEX, 0);
    device->SetVertexShader(0x112);
    device->SetTexture(0, Frame(app->apSurfaceTextures, app->nSurfaceTextures, g_nSkyFrame));
    device->SetTexture(1, Caustic(app));
    device->SetIndices(app->pOuterIB, 0);
    device->SetStreamSource(0, app->pOuterVB, 32);
    // The fallback is one quad at the end of the outer buffers: vertices 24 to 27 and the six
    // indices from 72 on, making two triangles. OuterGround leaves the last four vertices and two
    // triangles out of its own draw.
    if (!KorOuter_DrawSurface(device)) device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 24, 4, 72, 2);
    Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    Stage(device, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// Prepares stage 1 for the buildings. By night it adds a second texture, by day with caustics it
// modulates with the caustic frame, and by day without them it leaves the stage as it was.
void BuildingStage(CMyD3DApplication* app, IDirect3DDevice8* device) {
    if (!g_bMainLight) {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_ADD);
        Stage(device, 1, D3DTSS_TEXCOORDINDEX, 0);
        return;
    }
    if (!g_bCaustics) return;
    Stage(device, 1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    Stage(device, 1, D3DTSS_TEXCOORDINDEX, 0);
    if (app->nCausticTextures < 1) return;
    // The caustic animation steps here, so it stands still by night or with caustics off.
    // SeaSurface has already run by now and shows the previous frame number when a step happens;
    // the terrain and objects after this show the new one.
    if ((int)Since(g_tCausticFrameTime) > KorEnv_CausticFrameMs()) {
        g_tCausticFrameTime = g_tNow;
        g_nCausticFrame = (g_nCausticFrame + 1) % app->nCausticTextures;
    }
    device->SetTexture(1, Caustic(app));
}

void Buildings(CMyD3DApplication* app, IDirect3DDevice8* device, const float* look, int r) {
    BuildingStage(app, device);
    Render_ObjectProcessing(app);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Alpha comes from the texture alone, and both the blending and the alpha test use it.
    Stage(device, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Stage(device, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    Render_BuildingPass(app, look, r);
    CMyD3DApplication_DrawAnimatedBuildings(app);
    KorGround_Frame(app);
    Stage(device, 0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetTexture(0, nullptr);
    // By night stage 1 must not keep adding a building's texture to what is drawn next. By day it
    // is left alone, and TerrainStream sets it again if caustics are on.
    if (!g_bMainLight) {
        device->SetTexture(1, nullptr);
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    World(app);
}

// Chooses the vertex source that Terrain then draws from, so it must run just before it. The
// hardware path binds pTerrainHWVB directly. The other path has the CPU transform the vertices
// into pTerrainProcessedVB first and binds that result.
void TerrainStream(CMyD3DApplication* app, IDirect3DDevice8* device) {
    if (g_bMainLight && g_bCaustics && app->nCausticTextures >= 1) {
        device->SetTexture(1, Caustic(app));
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        // Processed vertices are read with their second set of texture coordinates for the
        // caustics. The hardware stream scales its first set with a texture matrix instead.
        if (!TerrainHW(app)) {
            Stage(device, 1, D3DTSS_TEXCOORDINDEX, 1);
        } else {
            TextureScale(device, KorEnv_CausticScale());
        }
    }
    // Has to come before ProcessVertices, which works with the device state in force at the moment
    // of the call.
    KorGround_Light(app);
    if (TerrainHW(app)) {
        device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
        device->SetVertexShader(0x112);
        device->SetStreamSource(0, app->pTerrainHWVB, 32);
        return;
    }
    // ProcessVertices runs on the CPU, so software processing is switched on before the source
    // streams are set.
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    const int declared = Render_SetDeclaration(device, app->dwTerrainShader, 0x112);
    device->SetStreamSource(0, app->pTerrainVB, 32);
    // The separate caustic coordinates, 8 bytes a vertex, are bound only when
    // Render_SetDeclaration reports success; otherwise stream 0 is the sole source.
    if (declared) device->SetStreamSource(1, app->pCausticUVVB, 8);
    if (app->nTerrainVertices > 0 && app->pTerrainProcessedVB) {
        device->ProcessVertices(0, 0, (UINT)app->nTerrainVertices, app->pTerrainProcessedVB, 0);
    }
    device->SetVertexShader(0x2C4);
    device->SetStreamSource(0, app->pTerrainProcessedVB, 40);
}

// Draws the ground once per land texture, each with its own index list, on the stage
// KorGround_Begin returns. KorGround_Layers then gets draw_ground_lists as a callback to draw the
// same lists again. Begin and End must stay paired around all of it.
void Terrain(CMyD3DApplication* app, IDirect3DDevice8* device) {
    const DWORD stage = (DWORD)KorGround_Begin(app);
    for (int i = 0; i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) {
        const unsigned count = app->aTerrainIndexLists[i].nCount;
        if (!count) continue;
        device->SetTexture(stage, app->apLandTextures[i]);
        device->SetIndices(app->apLandIB[i], 0);
        // The list counts indices and the call wants triangles: 600 indices make 200.
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)app->nTerrainVertices, 0, count / 3);
    }
    KorGround_Layers(app, draw_ground_lists);
    KorGround_End(app);
}

void Grid(CMyD3DApplication* app, IDirect3DDevice8* device) {
    if (!g_bShowGrid) return;
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFF);
    device->SetVertexShader(0x112);
    D3DXMATRIX lift;
    // Raises the lines by 0.1 so they do not fight with the ground for the same depth.
    D3DXMatrixTranslation(&lift, 0.0f, 0.1f, 0.0f);
    device->SetTransform(D3DTS_WORLD, &lift);
    device->SetTexture(0, nullptr);
    device->SetIndices(app->pGridIB, 0);
    // The processed buffer will not do here: its vertices are already transformed, so the lifted
    // world matrix would have no effect on them.
    device->SetStreamSource(0, TerrainHW(app) ? app->pTerrainHWVB : app->pTerrainVB, 32);
    const uint64_t n = g_nMapSize > 0 ? (uint64_t)g_nMapSize : 0;
    // An n by n map has n + 1 rows of n line segments in each of two directions. For n = 200 that
    // is 80400 lines, drawn as batches of 65535 and 14865. A line takes two indices, so the second
    // batch starts at index 131070. A map size of zero or less draws nothing, and 64 bits keep the
    // product from overflowing.
    const uint64_t lines = 2 * n * (n + 1);
    for (uint64_t drawn = 0; drawn < lines;) {
        const uint64_t batch = lines - drawn < KOR_GRID_BATCH ? lines - drawn : KOR_GRID_BATCH;
        device->DrawIndexedPrimitive(D3DPT_LINELIST, 0, (UINT)app->nTerrainVertices, (UINT)(2 * drawn), (UINT)batch);
        drawn += batch;
    }
    device->SetRenderState(D3DRS_AMBIENT, 0x666666);
    World(app);
}

void OuterGround(CMyD3DApplication* app, IDirect3DDevice8* device) {
    if (!g_bTerrainHW) TextureScale(device, 0.05f);
    device->SetVertexShader(0x112);
    device->SetTexture(0, app->apLandTextures[0]);
    // KorOuter_DrawGround gets the first try, and the plain draw below runs only if it returns
    // zero. The size tests keep the two subtractions from going negative, which the UINT casts
    // would turn into huge counts.
    if (KorOuter_DrawGround(app) || app->nOuterVertices < 4 || app->nOuterIndices < 6) return;
    device->SetIndices(app->pOuterIB, 0);
    device->SetStreamSource(0, app->pOuterVB, 32);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)(app->nOuterVertices - 4), 0,
                                 (UINT)(app->nOuterIndices / 3 - 2));
}

// Stage 1 of the objects, signs, glow and second signs: the caustic frame by day, the
// night-light frames (bound per building) by night.
void ObjectsAndSigns(CMyD3DApplication* app, IDirect3DDevice8* device, const float* lookRaw, const float* eye) {
    // caustics says the effect is switched on, haveCaustics that there is also a frame to show.
    // Stage operations follow the first and texture binding the second.
    const bool day = g_bMainLight != 0, caustics = day && g_bCaustics;
    const bool haveCaustics = caustics && app->nCausticTextures >= 1;
    Render_ObjectProcessing(app);
    if (!day || g_bCaustics) {
        Stage(device, 1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        Stage(device, 1, D3DTSS_COLOROP, day ? D3DTOP_MODULATE2X : D3DTOP_ADD);
        Stage(device, 1, D3DTSS_TEXCOORDINDEX, 0);
    }
    if (g_nRenderMode == 0) {
        TerrainObjects_DrawModels(&g_TerrainObjects, &app->dwTweenShader, lookRaw[0], lookRaw[1], lookRaw[2], eye[0],
                                  eye[1], eye[2]);
        KorOuter_DrawDecor(app, eye[0], eye[2], lookRaw[0], lookRaw[2], app->fFogEnd);
    }
    // Signs are drawn with caustics by day, but with stage 1 off by night, so the additive setting
    // used for the models must not reach them.
    if (caustics) {
        if (haveCaustics) device->SetTexture(1, Caustic(app));
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    } else if (!day) {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    CMyD3DApplication_DrawSigns(app);
    if (day) {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        if (haveCaustics) device->SetTexture(1, Caustic(app));
    } else {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_ADD);
        // Removes whatever the earlier passes left on stage 1, so no building starts with a
        // leftover texture being added to it.
        device->SetTexture(1, nullptr);
    }
    CMyD3DApplication_DrawBuildings(app);
    if (!day) Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    CMyD3DApplication_DrawSecondSigns(app);
    // Binds the caustic frame and sets the processing mode again, whatever the building and sign
    // passes left behind, for the terrain objects below.
    if (haveCaustics) device->SetTexture(1, Caustic(app));
    Render_ObjectProcessing(app);
    if (g_nRenderMode == 0) {
        TerrainObjects_Draw(&g_TerrainObjects, &app->dwTweenShader, lookRaw[0], lookRaw[1], lookRaw[2], eye[0], eye[1],
                            eye[2]);
    }
}

void Effects(CMyD3DApplication* app, IDirect3DDevice8* device) {
    device->SetMaterial(&g_mtrlDefault);
    CMyD3DApplication_DrawEffects(app);
    device->SetTexture(0, nullptr);
    // The effects may have left their own world matrix, and the tool cursor at the end of this
    // pass must start from identity.
    World(app);
    if (!g_bMainLight) {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    } else if (g_bCaustics) {
        Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        Stage(device, 1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
    CMyD3DApplication_DrawToolCursor(app);
}

void Particles(CMyD3DApplication* app, IDirect3DDevice8* device) {
    Stage(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    ParticleSystem* head = app->pParticles;
    // With particles switched off, a list holding only its head is skipped, but any further system
    // still gets the whole list drawn.
    if (head && (g_bParticles || head->pNext)) {
        PART_BeginDraw(device, app->d3dCaps.MaxPointSize);
        if (g_bParticles) TerrainObjects_ForEachParticles(&g_TerrainObjects);
        for (ParticleSystem* s = head; s; s = s->pNext) PART_Draw(s, device);
        PART_EndDraw(device);
    }
    if (g_bRefreshEffects) {
        // The request is cleared before it is served, so one raised during these calls is kept for
        // the next frame.
        g_bRefreshEffects = 0;
        TerrainObjects_ForEachTypeParticles(&g_TerrainObjects);
        App_UpdateEffects(app);
    }
}

void Interface(CMyD3DApplication* app, IDirect3DDevice8* device) {
    NoTextures(device);
    if (g_nRenderMode == 0) DrawMenus(app, false);
    // A running mission supplies the speaker; the advisors get the place only when there is none.
    if (g_MissionList.pCurrent) {
        MissionList_DrawSpeaker(&g_MissionList, &app->pFont, &g_MessageList, &app->pd3dDevice);
    } else {
        TextList_DrawSpeaker(&g_Advisors, &app->pFont, &g_MessageList, &app->pd3dDevice);
    }
    // Drawn after the menus and the speaker so that the pointer lies on top of them.
    CMyD3DApplication_DrawCursor(app);
    device->SetTexture(0, nullptr);
    // Ends the frame in the device's own default mode: hardware on a mixed device, software on a
    // software one. The software test comes second and so wins if both flags are set.
    if (Mixed(app)) device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    if (Software(app)) device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    if (g_bDebugInfo) Render_DebugOverlay(app);
}

void GameFrame(CMyD3DApplication* app, IDirect3DDevice8* device, int r) {
    const float eye[3] = {g_fCamera0, g_fCamera1, g_fCamera2};
    // The raw vector keeps its length, the distance from eye to target, and goes to the object
    // passes. The buildings get the unit-length copy made below.
    const float lookRaw[3] = {g_fCamera3 - eye[0], g_fCamera4 - eye[1], g_fCamera5 - eye[2]};
    if (g_nRenderMode == 0) KorBackdrop_Draw(device, eye[0], eye[1], eye[2], app->fFogEnd);
    SeaSurface(app, device);
    NoTextures(device);
    float look[3] = {lookRaw[0], lookRaw[1], lookRaw[2]};
    const float len = std::sqrt(look[0] * look[0] + look[1] * look[1] + look[2] * look[2]);
    // When the eye sits on the target the length is zero and the vector stays zero instead of
    // being divided by it. Otherwise (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    if (len > 0.0f)
        for (float& c : look) c /= len;
    Buildings(app, device, look, r);
    TerrainStream(app, device);
    Terrain(app, device);
    Grid(app, device);
    OuterGround(app, device);
    ObjectsAndSigns(app, device, lookRaw, eye);
    Effects(app, device);
    Particles(app, device);
    Interface(app, device);
}

}  // namespace

// Gives objects their own choice, g_bObjectsHW, apart from the terrain's. A software device gets
// software processing regardless, and a device with neither flag is left untouched, having no mode
// to switch.
void Render_ObjectProcessing(CMyD3DApplication* app) {
    if (Mixed(app) && !Software(app)) {
        app->pd3dDevice->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, g_bObjectsHW ? FALSE : TRUE);
    } else if (Software(app)) {
        app->pd3dDevice->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    }
}

// Draws geometry only: shader, vertex stream and textures must already be set by the caller, here
// the layers drawn inside Terrain. Texture slots with no indices are skipped, as in the first
// pass.
void draw_ground_lists(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    for (int i = 0; i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) {
        const unsigned count = app->aTerrainIndexLists[i].nCount;
        if (!count) continue;
        app->pd3dDevice->SetIndices(app->apLandIB[i], 0);
        app->pd3dDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)app->nTerrainVertices, 0, count / 3);
    }
}

HRESULT CMyD3DApplication_Render(CMyD3DApplication* app) {
    kor_timing_frame();
    g_nPolyCount = 0;
    // Every rendered frame takes one number of the game's sequence, the menus too: it
    // is the building life cycle's draw.
    const int drawn = zr_rand();
    // Tested only after the number is taken, so the sequence moves on even when there is no device
    // to draw with.
    if (!app || !app->pd3dDevice) return S_OK;
    IDirect3DDevice8* device = app->pd3dDevice;
    if (g_bAtMainMenu) {
        s_bDemolishPreloaded = 0;
    } else if (!s_bDemolishPreloaded && g_ppMapRows) {
        // Waits until the map rows exist, then runs once. The flag goes up before the call, and
        // the loading happens before the scene is opened.
        s_bDemolishPreloaded = 1;
        preload_demolish(app);
    }
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, g_bAtMainMenu ? 0u : g_dwFogColor, 1.0f, 0);
    // Without an open scene there is nothing to close, so this leaves before EndScene. The caller
    // still gets S_OK and the frame is simply dropped.
    if (FAILED(device->BeginScene())) return S_OK;
    if (g_bAtMainMenu) {
        MainMenu(app, device);
    } else {
        // When no tick has passed, the buildings receive -1 in place of the number, although it
        // has still been taken from the sequence.
        GameFrame(app, device, g_nKorTicks > 0 ? drawn : -1);
    }
    device->EndScene();
    return S_OK;
}
