// The game commands a running game carries out in the middle of its frame: turning the
// piece to place, the device, the projection and fog, the lighting and filtering
// switches, the terrain and object processing switches, and saving.
#include <cstring>

#include "app/camera/camera_frame.h"
#include "app/devobjects/device_objects.h"
#include "app/frame/frame_move.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "colony/saves/autosave.h"
#include "colony/saves/save_file.h"
#include "colony/tools/tool_state.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/environment/kor_environment.h"

namespace {

// Carries out the single command number found in g_nGameCommand, one per call, and leaves that
// number as it is. Most commands change a global or a field of the app first and then pass the new
// value to the device; where the device is tested for null, the stored value still changes without
// one. Switches that depend on the hardware look at the device's capabilities or its vertex
// processing mode before anything is flipped. Fog distances travel as raw float bits, because
// SetRenderState takes a DWORD: 15.0f is passed as 0x41700000.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, sizeof d);
    return d;
}

void RotatePiece(void) {
    // Runs through 0 to 3 and back to 0.
    g_nPlaceRotation = (g_nPlaceRotation + 1) % 4;
    PlaySoundEffect("rotate.wav", 0, -1, 0, g_ZeroSoundArgs, 1);
}

void ProjectionAndFog(CMyD3DApplication* app) {
    FrameMove_Projection(app, 1.0f, g_fEffectsViewDistance, 0);
    app->fFogStart = 15.0f;
    app->fFogEnd = g_fEffectsViewDistance - 10.0f;
    // The density follows the end distance: a view distance of 240 puts the end at 230 and the
    // density at 2.3 / 230 = 0.01.
    app->fFogDensity = 2.3f / app->fFogEnd;
    // Both distances are passed by address and may come back changed, so the density is worked out
    // again from the new end.
    if (KorEnv_Fog(&app->fFogStart, &app->fFogEnd)) app->fFogDensity = 2.3f / app->fFogEnd;
    IDirect3DDevice8* d = app->pd3dDevice;
    if (!d) return;
    d->SetRenderState(D3DRS_FOGSTART, FloatBits(app->fFogStart));
    d->SetRenderState(D3DRS_FOGEND, FloatBits(app->fFogEnd));
    d->SetRenderState(D3DRS_FOGDENSITY, FloatBits(app->fFogDensity));
    d->SetTransform(D3DTS_PROJECTION, &app->matProj);
}

void NextFiltering(CMyD3DApplication* app) {
    // Steps 1, 2, 3 and back to 1; a starting value of 0 also gives 1. The branches below lower
    // the number when the device lacks the chosen filter, so that it names the one in use.
    g_nFiltering = g_nFiltering % 3 + 1;
    IDirect3DDevice8* d = app->pd3dDevice;
    const DWORD caps = app->d3dCaps.TextureFilterCaps;
    if (g_nFiltering == 1) {
        // Without point filtering the device is left as it is.
        if (!(caps & D3DPTFILTERCAPS_MAGFPOINT)) return;
        fg_tss4(d, D3DTEXF_POINT);
    } else if (g_nFiltering == 2) {
        const bool linear = caps & D3DPTFILTERCAPS_MAGFLINEAR;
        fg_tss4(d, linear ? D3DTEXF_LINEAR : D3DTEXF_POINT);
        if (!linear) g_nFiltering = 1;
    } else {
        const bool mag = caps & D3DPTFILTERCAPS_MAGFANISOTROPIC, min = caps & D3DPTFILTERCAPS_MINFANISOTROPIC;
        // Each direction is set only if the device supports it, and one of the two is enough to
        // stay at 3. With neither, linear filtering is set and the number goes back to 2.
        for (DWORD stage = 0; d && stage < 2; ++stage) {
            if (mag) d->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
            if (min) d->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
        }
        if (!mag && !min) {
            fg_tss4(d, D3DTEXF_LINEAR);
            g_nFiltering = 2;
        }
    }
    KorDisplay_SamplerStates(d, app->d3dCaps.MaxAnisotropy);
}

bool MixedProcessing(const CMyD3DApplication* app) { return app->dwBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING; }

// The land index buffers again, for the terrain's new way of processing.
void SwitchTerrainProcessing(CMyD3DApplication* app) {
    g_bTerrainHW = !g_bTerrainHW;
    IDirect3DDevice8* d = app->pd3dDevice;
    // The count is held to the size of the buffer array, so a larger texture count cannot index
    // past it.
    const int lists = app->nLandTextures < KOR_LAND_TEXTURES ? app->nLandTextures : KOR_LAND_TEXTURES;
    for (int i = 0; i < lists; ++i) {
        // The old buffer goes before the slot is filled again, and also when the list is empty or
        // there is no device.
        App_Release(app->apLandIB[i]);
        const TerrainIndexList& list = app->aTerrainIndexLists[i];
        if (!d || !list.pIndices || !list.nCount) continue;
        const DWORD usage = g_bTerrainHW ? D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING : D3DUSAGE_WRITEONLY;
        const D3DPOOL pool = g_bTerrainHW ? app->poolManaged : app->poolSystemMem;
        // Indices are 16 bits, so the size is twice the count: 300 indices need 600 bytes. A
        // failure empties this slot only and the other lists are still built.
        if (FAILED(d->CreateIndexBuffer(list.nCount * 2, usage, D3DFMT_INDEX16, pool, &app->apLandIB[i]))) {
            app->apLandIB[i] = nullptr;
            continue;
        }
        BYTE* p = nullptr;
        if (SUCCEEDED(app->apLandIB[i]->Lock(0, list.nCount * 2, &p, 0)) && p) {
            memcpy(p, list.pIndices, (size_t)list.nCount * 2);
            app->apLandIB[i]->Unlock();
        }
    }
}

}  // namespace

void fg_tss4(IDirect3DDevice8* device, DWORD filter) {
    // The device is tested in the loop condition, so a null one does nothing. Stages 0 and 1 get
    // the same filter for enlarging and shrinking; the mipmap filter is not touched.
    for (DWORD stage = 0; device && stage < 2; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_MAGFILTER, filter);
        device->SetTextureStageState(stage, D3DTSS_MINFILTER, filter);
    }
}

void FrameMove_GameCommands(CMyD3DApplication* app) {
    IDirect3DDevice8* d = app->pd3dDevice;
    switch (g_nGameCommand) {
    case 18: RotatePiece(); break;
    case 10: CMyD3DApplication_UserSelectNewDevice(app); break;
    case 17: ProjectionAndFog(app); break;
    case 13:
        g_bSpecular = !g_bSpecular;
        if (d) d->SetRenderState(D3DRS_SPECULARENABLE, g_bSpecular);
        break;
    case 12:
        // Without the capability the flag keeps its value too, so it does not claim dithering the
        // device cannot do.
        if (app->d3dCaps.RasterCaps & D3DPRASTERCAPS_DITHER) {
            g_bDither = !g_bDither;
            if (d) d->SetRenderState(D3DRS_DITHERENABLE, g_bDither);
        }
        break;
    case 11: NextFiltering(app); break;
    case 8:
        // Only a device created with mixed vertex processing can change between hardware and
        // software processing while it runs; on others commands 8 and 9 do nothing.
        if (MixedProcessing(app)) SwitchTerrainProcessing(app);
        break;
    case 9:
        if (MixedProcessing(app)) g_bObjectsHW = !g_bObjectsHW;
        break;
    case 20:
        SaveFile_Write(app, g_szSaveName, 0);
        g_bTextInput = 0;
        Autosave_Reset();
        break;
    default: break;
    }
}
