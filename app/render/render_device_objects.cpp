// The device state every pass relies on: set again after each device creation and
// reset, because a reset loses all of it.
#include <cstring>
#include <initializer_list>

#include "app/camera/kor_view.h"
#include "app/fonts/d3d_font.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "app/render/render_local.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "platform/d3d/kor_display.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/environment/kor_environment.h"

namespace {

// Puts a newly created or reset device into the state the drawing passes expect, and drops what
// must not outlive a reset. Restore computes the matrices in the application object, sets filters,
// states, fog, materials and lights, builds two vertex declarations and finishes with the warm-up
// drawing. Invalidate releases the declarations and zeroes their handles, which
// Render_SetDeclaration answers with a fixed format. Settings the device cannot meet are lowered
// in their globals. This pointer lets the view listener, which gets no arguments, rebuild the
// projection later.
CMyD3DApplication* s_viewApp = nullptr;  // the object the view listener works on

void Log(const char* text) { App_Log(text, 1); }

// SetRenderState takes a DWORD even for float states, so the bits are passed unchanged: 1.0f goes
// in as 0x3F800000, not as 1.
DWORD FloatBits(float f) { return Render_FloatBits(f); }

D3DCOLORVALUE Colour(float r, float g, float b, float a) { return D3DCOLORVALUE{r, g, b, a}; }

// Clearing first leaves specular colour and power at 0, as no caller supplies them.
D3DMATERIAL8 Material(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient, D3DCOLORVALUE emissive) {
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof m);
    m.Diffuse = diffuse;
    m.Ambient = ambient;
    m.Emissive = emissive;
    return m;
}

// Only fills app->matProj; the caller sends it to the device. A back buffer height of 0 gives an
// aspect of 1 instead of a division by zero, and 1024 by 768 gives 1.333 to KorView_NoteAspect,
// whose answer is used. The far plane is the effects view distance, the same value the fog is
// derived from.
void Projection(CMyD3DApplication* app) {
    const float h = (float)app->d3dsdBackBuffer.Height;
    const float aspect = KorView_NoteAspect(h > 0.0f ? (float)app->d3dsdBackBuffer.Width / h : 1.0f);
    D3DXMatrixPerspectiveFovLH(static_cast<D3DXMATRIX*>(&app->matProj), KorView_FovY(), aspect, 1.0f,
                               g_fEffectsViewDistance);
}

// The six camera globals are the eye position followed by the point looked at. The matrices are
// only stored here and reach the device later in the restore.
void Transforms(CMyD3DApplication* app) {
    Render_Identity(&app->matWorld);
    const D3DXVECTOR3 eye(g_fCamera0, g_fCamera1, g_fCamera2);
    const D3DXVECTOR3 at(g_fCamera3, g_fCamera4, g_fCamera5);
    const D3DXVECTOR3 up(app->vUp[0], app->vUp[1], app->vUp[2]);
    D3DXMatrixLookAtLH(static_cast<D3DXMATRIX*>(&app->matView), &eye, &at, &up);
    Projection(app);
    // Set before the listener is registered, because the listener does nothing without it.
    s_viewApp = app;
    KorView_SetListener(DrawDevice_ViewChanged);
}

// Point filtering from level 1, linear from 2 and anisotropic (stage 0) from 3, each
// only as far as the device can; g_nFiltering ends at the level reached.
void Filtering(IDirect3DDevice8* device, const D3DCAPS8& caps) {
    // A level of 0 or less becomes 1 without touching the filter states of the device.
    if (g_nFiltering <= 0) {
        g_nFiltering = 1;
        return;
    }
    const DWORD f = caps.TextureFilterCaps;
    int reached = 1;
    for (DWORD stage = 0; stage < 2; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    }
    // Each level is laid over the one below, so a filter the device lacks leaves the lower setting
    // in place for that direction.
    if (g_nFiltering >= 2) {
        for (DWORD stage = 0; stage < 2; ++stage) {
            if (f & D3DPTFILTERCAPS_MINFLINEAR) device->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
            if (f & D3DPTFILTERCAPS_MAGFLINEAR) device->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        }
        if (f & (D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR)) reached = 2;
    }
    if (g_nFiltering >= 3) {
        if (f & D3DPTFILTERCAPS_MINFANISOTROPIC) device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
        if (f & D3DPTFILTERCAPS_MAGFANISOTROPIC) device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
        if (f & (D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC)) reached = 3;
    }
    // Either direction is enough to count a level as reached. A wish for 3 on a device with linear
    // but no anisotropic filters ends as 2, and the next restore starts from that 2.
    g_nFiltering = reached;
}

void StageStates(IDirect3DDevice8* device, const D3DCAPS8& caps) {
    // Blends between mip levels where the device can, otherwise takes the nearest level.
    const DWORD mip = (caps.TextureFilterCaps & D3DPTFILTERCAPS_MIPFLINEAR) ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    for (DWORD stage = 0; stage < 2; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_MIPFILTER, mip);
        if (caps.RasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS) {
            // A bias of -1 selects textures one mip level more detailed than the distance calls
            // for.
            device->SetTextureStageState(stage, D3DTSS_MIPMAPLODBIAS, FloatBits(-1.0f));
        }
    }
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // Stage 0 multiplies the texture by the lit vertex colour.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    // Stage 1 has its arguments ready but stays off, so a pass that needs a second texture has to
    // enable its operation.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void RenderStates(IDirect3DDevice8* device, const D3DCAPS8& caps) {
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    if (g_bDither) {
        if (caps.RasterCaps & D3DPRASTERCAPS_DITHER) {
            device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
        } else {
            // Clears the setting itself, so the rest of the program sees that dithering is not in
            // use.
            g_bDither = 0;
        }
    }
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_CLIPPING, TRUE);
    if (g_bSpecular == 1) device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    // A grey of 0x66 in each channel is 102 of 255, or 40 percent ambient light.
    device->SetRenderState(D3DRS_AMBIENT, 0x666666);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
}

// The fog ends 15 units before the far plane, so geometry has faded out before it is clipped.
// Density 2.3 / end makes the squared exponential fog leave e^-5.29, about 0.5 percent, of the
// colour at that end: a view distance of 215 gives end 200 and density 0.0115.
void Fog(CMyD3DApplication* app, IDirect3DDevice8* device) {
    app->fFogStart = 15.0f;
    app->fFogEnd = g_fEffectsViewDistance - 15.0f;
    app->fFogDensity = 2.3f / app->fFogEnd;
    // The environment may replace start and end; the density has to follow the new end.
    if (KorEnv_Fog(&app->fFogStart, &app->fFogEnd)) app->fFogDensity = 2.3f / app->fFogEnd;
    const DWORD start = FloatBits(app->fFogStart), end = FloatBits(app->fFogEnd);
    device->SetRenderState(D3DRS_FOGSTART, start);
    device->SetRenderState(D3DRS_FOGEND, end);
    device->SetRenderState(D3DRS_FOGCOLOR, g_dwFogColor);
    const DWORD both = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_ZFOG;
    // Per-pixel fog needs both capabilities. Without them the device gets linear vertex fog by
    // true range, which works from start and end and not from the density.
    const bool table = (app->d3dCaps.RasterCaps & both) == both;
    device->SetRenderState(D3DRS_FOGVERTEXMODE, table ? D3DFOG_NONE : D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGTABLEMODE, table ? D3DFOG_EXP2 : D3DFOG_NONE);
    device->SetRenderState(D3DRS_FOGSTART, start);
    device->SetRenderState(D3DRS_FOGEND, end);
    device->SetRenderState(D3DRS_RANGEFOGENABLE, table ? FALSE : TRUE);
    if (table) device->SetRenderState(D3DRS_FOGDENSITY, FloatBits(app->fFogDensity));
}

void PointsAndAlpha(IDirect3DDevice8* device) {
    device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR1);
    device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    // Emission comes from the material and not from the vertices, which is what lets the emissive
    // colour of the inactive materials show.
    device->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetRenderState(D3DRS_POINTSIZE, FloatBits(1.5f));
    device->SetRenderState(D3DRS_POINTSIZE_MIN, FloatBits(0.2f));
    device->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(16.0f));
    // The three factors form 0.2 + 0.2 d + 1.7 d², whose inverse square root scales a point at
    // distance d. They count only while a pass has point scaling enabled.
    device->SetRenderState(D3DRS_POINTSCALE_A, FloatBits(0.2f));
    device->SetRenderState(D3DRS_POINTSCALE_B, FloatBits(0.2f));
    device->SetRenderState(D3DRS_POINTSCALE_C, FloatBits(1.7f));
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // With alpha testing enabled, only pixels of alpha 240 to 255 are drawn; this function does
    // not switch the test on.
    device->SetRenderState(D3DRS_ALPHAREF, 240);
    // Both stages read coordinate set 0 by default, so a pass that wants set 1 must select it.
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
}

void MaterialsAndLights(CMyD3DApplication* app, IDirect3DDevice8* device) {
    const D3DCOLORVALUE none = Colour(0, 0, 0, 0);
    g_mtrlDefault = Material(Colour(1, 1, 1, 0.5f), Colour(0.5f, 0.5f, 0.5f, 0.5f), none);
    // With no diffuse part, the inactive materials ignore the direction of the light and look flat
    // and dim; the one for missing supply has twice the green.
    app->mtrlInactive = Material(none, Colour(0.1f, 0.1f, 0.1f, 0), Colour(0.1f, 0.1f, 0.1f, 0));
    app->mtrlInactiveNoSupply = Material(none, Colour(0.1f, 0.2f, 0.1f, 0), Colour(0.1f, 0.2f, 0.1f, 0));
    device->SetMaterial(&g_mtrlDefault);

    D3DXVECTOR3 dir;
    const D3DXVECTOR3 sun(0.4f, -1.0f, 1.0f);
    // Light directions are used at unit length: (0.4, -1, 1) has length 1.47 and becomes about
    // (0.27, -0.68, 0.68).
    D3DXVec3Normalize(&dir, &sun);
    D3DLIGHT8& s = app->sunLight;
    memset(&s, 0, sizeof s);
    s.Type = D3DLIGHT_DIRECTIONAL;
    s.Diffuse = Colour(1, 1, 1, 1);
    s.Ambient = Colour(0.2f, 0.2f, 0.2f, 1);
    s.Direction = dir;
    device->SetLight(0, &s);
    // Turns on the sun here or the spot below, never both in one call.
    if (g_bMainLight) device->LightEnable(0, TRUE);

    D3DLIGHT8& p = app->spotLight;
    memset(&p, 0, sizeof p);
    p.Type = D3DLIGHT_SPOT;
    p.Diffuse = p.Specular = p.Ambient = Colour(1, 1, 1, 1);
    p.Direction = dir;
    p.Range = 50.0f;
    p.Falloff = 5.0f;
    // Brightness falls as 1 / (0.9 + 0.05 d), so about 0.29 is left at the range of 50. The cone
    // is at full strength within 0.25 radians and ends at 0.8.
    p.Attenuation0 = 0.9f;
    p.Attenuation1 = 0.05f;
    p.Theta = 0.25f;
    p.Phi = 0.8f;
    device->SetLight(1, &p);
    if (!g_bMainLight) device->LightEnable(1, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}

// Fixed-function processing of several streams: the terrain with its caustic
// coordinates in stream 1, the tweened models with their second key frame in stream 1.
const DWORD kTerrainDecl[] = {D3DVSD_STREAM(0),
                              D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                              D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                              D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                              D3DVSD_STREAM(1),
                              D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT2),
                              D3DVSD_END()};
// A draw with this layout must bind three streams: 24 bytes per vertex are read from each of the
// two key frames and 8 from the texture coordinates.
const DWORD kTweenDecl[] = {D3DVSD_STREAM(0),
                            D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                            D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                            D3DVSD_STREAM(1),
                            D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3),
                            D3DVSD_REG(D3DVSDE_NORMAL2, D3DVSDT_FLOAT3),
                            D3DVSD_STREAM(2),
                            D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                            D3DVSD_END()};

// A null function keeps fixed-function processing and uses only the stream layout. Failure is not
// fatal: the handle becomes 0 and drawing goes on with the fallback format.
void Declaration(IDirect3DDevice8* device, const DWORD* decl, uint32_t* handle, const char* ok, const char* failed) {
    DWORD made = 0;
    if (SUCCEEDED(device->CreateVertexShader(decl, nullptr, &made, D3DUSAGE_SOFTWAREPROCESSING)) && made) {
        *handle = made;
        Log(ok);
    } else {
        *handle = 0;
        Log(failed);
    }
}

void ScreenSize(CMyD3DApplication* app) {
    const int w = app->nScreenWidth, h = app->nScreenHeight;
    g_nScreenWidth = w;
    g_nScreenHeight = h;
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (TextList* list : {&g_Advisors, static_cast<TextList*>(&g_SpecialComments), &g_SpecialRequests}) {
        list->nScreenW = w;
        list->nScreenH = h;
    }
    for (MissionList* list : {&g_MissionList, &g_SandboxList}) MissionList_SetScreenSize(list, w, h);
}

}  // namespace

int Render_SetDeclaration(IDirect3DDevice8* device, DWORD handle, DWORD fallbackFvf) {
    if (!handle) {
        // Direct3D 8 takes a vertex format code and a declaration handle through the same call, so
        // the fallback needs no other path.
        device->SetVertexShader(fallbackFvf);
        return 0;
    }
    device->SetVertexShader(handle);
    return 1;
}

// Without an application or device it does nothing and still reports success. The order matters:
// the matrices must be built before SetTransform, and the warm-up comes last because it draws with
// the states and declarations made before it.
HRESULT CMyD3DApplication_RestoreDeviceObjects(CMyD3DApplication* app) {
    Log("Entering RestoreDeviceObjects");
    if (!app || !app->pd3dDevice) {
        Log("Exiting RestoreDeviceObjects");
        return S_OK;
    }
    IDirect3DDevice8* device = app->pd3dDevice;
    CD3DFont_RestoreDeviceObjects(app->pFont);
    CD3DFont_RestoreDeviceObjects(app->pFontNarrow);
    Transforms(app);
    Filtering(device, app->d3dCaps);
    KorDisplay_SamplerStates(device, app->d3dCaps.MaxAnisotropy);
    StageStates(device, app->d3dCaps);
    RenderStates(device, app->d3dCaps);
    Fog(app, device);
    PointsAndAlpha(device);
    device->SetTransform(D3DTS_WORLD, &app->matWorld);
    device->SetTransform(D3DTS_VIEW, &app->matView);
    device->SetTransform(D3DTS_PROJECTION, &app->matProj);
    MaterialsAndLights(app, device);
    Declaration(device, kTerrainDecl, &app->dwTerrainShader, "1. VertexShader OK", "1. VertexShader FAILED");
    Declaration(device, kTweenDecl, &app->dwTweenShader, "2. VertexShader OK", "2. VertexShader FAILED");
    ScreenSize(app);
    Render_WarmUp(app);
    Log("Exiting RestoreDeviceObjects");
    return S_OK;
}

HRESULT CMyD3DApplication_InvalidateDeviceObjects(CMyD3DApplication* app) {
    if (!app) return S_OK;
    CD3DFont_InvalidateDeviceObjects(app->pFont);
    Log("Font Invalidate ok");
    CD3DFont_InvalidateDeviceObjects(app->pFontNarrow);
    Log("Font1 Invalidate ok");
    // A released declaration's handle is stale: it is cleared so that no pass (nor a
    // second invalidate) hands it to the device before the next restore makes it anew.
    const char* lines[2] = {"VS1 deleted ok", "VS2 deleted ok"};
    uint32_t* handles[2] = {&app->dwTerrainShader, &app->dwTweenShader};
    for (int i = 0; i < 2; ++i) {
        // The device is asked to delete only a handle that exists; the handle is zeroed even when
        // there is no device.
        if (*handles[i] && app->pd3dDevice) app->pd3dDevice->DeleteVertexShader(*handles[i]);
        *handles[i] = 0;
        Log(lines[i]);
    }
    return S_OK;
}

// Sends just the projection, as the other matrices do not depend on the view settings. Outside
// render mode 0 the change is not applied here.
void DrawDevice_ViewChanged(void) {
    CMyD3DApplication* app = s_viewApp;
    if (!app || !app->pd3dDevice || g_nRenderMode != 0) return;
    Projection(app);
    app->pd3dDevice->SetTransform(D3DTS_PROJECTION, &app->matProj);
}
