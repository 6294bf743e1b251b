// The building pass: each instance's clocks, distance and visibility, and its solid
// parts.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_local.h"
#include "app/camera/kor_view.h"
#include "app/models/d3d_mesh.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/tools/tool_state.h"
#include "creatures/services/object_services.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// |g_tNow - t| in ms, whatever a save left in t.
int64_t Since(int t) { return std::llabs((int64_t)g_tNow - (int64_t)t); }

// The night frames of every building cycle once in 2 seconds.
void NightStep(CMyD3DApplication* app, const Building* type, const Building* model, MapTile* t) {
    const int n = model->nNightFrames;
    // A model without frames (released) has nothing to cycle or show.
    if (n == 0) {
        // Returning here also keeps n, the divisor below, from being zero. Clearing stage 1 keeps
        // the frame of the instance drawn before from showing on this one.
        app->pd3dDevice->SetTexture(1, nullptr);
        return;
    }
    // Whole milliseconds: 8 frames give 250, so a frame changes once more than 250 ms have passed.
    // Since takes the absolute difference, so a saved time that lies ahead of g_tNow also leads to
    // a step instead of a long freeze.
    if (Since(t->tNightFrame) > 2000 / n) {
        t->tNightFrame = (int)g_tNow;
        t->nNightFrame = Bd_Frame(t->nNightFrame + 1, n);
        // Only a finished building rests on frame 0 when it does not work; a stage model differs
        // from the type and keeps cycling.
        if (model == type && !t->bWorking) t->nNightFrame = 0;
    }
    Bd_NightFrame(app, model, t);
}

// Makes at most one step of 0.02 per call and does not catch up: after a frame of 300 ms the phase
// still moves by 0.02. The tween pass takes the sine of fAnimPhase, and RotorWorld turns by
// fAntennaAngle.
void AnimationStep(MapTile* t) {
    if (Since(t->tAnimStep) <= 30) return;
    t->tAnimStep = (int)g_tNow;
    t->fAnimPhase += 0.02f;
    t->fAntennaAngle += 0.02f;
    // An idle building takes the step back, so its parts stand still while tAnimStep goes on being
    // renewed.
    if (Bd_Idle(t)) {
        t->fAnimPhase -= 0.02f;
        t->fAntennaAngle -= 0.02f;
    }
}

// Decides bVisible and writes fCameraDistance from the instance's centre.
void Visibility(const Building* b, const BuildingPosition* e, MapTile* t, float w, float d, const float* look) {
    // The entry names the corner tile and a tile is 3 units wide, so half the turned footprint
    // leads to the centre: column 10 with w = 6 gives 30 + 3 = 33.
    const float x = 3.0f * (float)e->nCol + w / 2;
    const float z = 3.0f * (float)e->nRow + d / 2;
    float raise = 0;
    if (e->nLayer == 1) {
        raise = KorLayer_PosRaise(e);
    } else if (g_pKorRaise) {
        raise = KorRaise_YAt(e->nRow, e->nCol);
    }
    const float y = 1.6f * (float)t->nHeight + raise;
    t->bVisible = 0;
    // h leaves out the height, so the near test below still holds for a camera high above the
    // building.
    const float h = std::sqrt((g_fCamera0 - x) * (g_fCamera0 - x) + (g_fCamera2 - z) * (g_fCamera2 - z));
    t->fCameraDistance = std::sqrt((g_fCamera1 - y) * (g_fCamera1 - y) + h * h);
    // The view angle is taken to the middle of the building's height, whereas fCameraDistance is
    // measured to its base.
    float v[3] = {x - g_fCamera0, y + b->fHeight / 2 - g_fCamera1, z - g_fCamera2};
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The largest side widens the cone, so a big building stays visible while its centre is
    // outside the view. With m = 6 and len = 6 the arctangent is 0.785, and 0.5 more makes 1.285
    // before KorView_ConeExtra.
    const float m = std::fmax(std::fmax(w, d), b->fHeight);
    // An eye inside the centre sees the building whole (and h below tells so).
    const double cone = (len > 1e-6f ? std::fabs(std::atan((double)(m / len))) : 1.5707963) + 0.5 +
                        (double)KorView_ConeExtra();
    float angle = 0;
    if (len > 1e-6f) {
        for (float& c : v) c /= len;
        angle = VecAngle(look, v);
    }
    // Any render mode but 0 ignores the distance; mode 1 ignores the direction as well.
    const bool close = t->fCameraDistance <= g_fEffectsViewDistance + 2 || g_nRenderMode != 0;
    const bool inCone = (double)angle < cone || h < 14 || g_nRenderMode == 1;
    t->bVisible = close && inCone;
}

// A stage model's part drawn with its own texture, the type's bound again after.
void StagePart(CMyD3DApplication* app, int type, const Building* b, const Building* stage, const MapTile* t,
               ModelPart ModelSet::*part) {
    app->pd3dDevice->SetTexture(0, stage->pTexture);
    draw_part(app, type, t, part);
    // A finished building gets no texture bound in DrawBuildingInstance, so the type's must be
    // back on stage 0 for the next instance.
    app->pd3dDevice->SetTexture(0, b->pTexture);
}

// WORLD for a rotor: its turn, then the instance's world (scaled for a stage).
void RotorWorld(CMyD3DApplication* app, const Building* b, const MapTile* t) {
    D3DXMATRIX turn, world, placed;
    D3DXMatrixRotationY(&turn, t->fAntennaAngle);
    const D3DMATRIX m = Bd_World(t);
    memcpy(&placed, &m, sizeof placed);
    // Scaling comes before the placing, so the position itself is not scaled. A type 6 units wide
    // gets a factor of 2.
    if (Bd_Building(t)) {
        D3DXMATRIX scale, scaled;
        D3DXMatrixScaling(&scale, b->fSizeX * KOR_STAGE_SCALE, b->fHeight * KOR_STAGE_SCALE,
                          b->fSizeZ * KOR_STAGE_SCALE);
        D3DXMatrixMultiply(&scaled, &scale, &placed);
        placed = scaled;
    }
    // The turn is applied first, about the model's own Y axis; after the placing it would swing
    // the rotor round the map's origin. This replaces the matrix of set_world, so the rotor has to
    // be drawn after the main and extra parts.
    D3DXMatrixMultiply(&world, &turn, &placed);
    app->pd3dDevice->SetTransform(D3DTS_WORLD, &world);
    app->pd3dDevice->SetVertexShader(KOR_MESH_FVF);
}

}  // namespace

void CMyD3DApplication_DrawBuildingInstance(CMyD3DApplication* app, int type, const BuildingPosition* entry,
                                            MapTile* t, const float* look) {
    Building* b = Building_Type(type);
    if (!app || !app->pd3dDevice || !b || !entry || !t || !look) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    const bool turned = t->nRotation == 1 || t->nRotation == 3;
    const float w = turned ? b->fSizeZ : b->fSizeX;
    const float d = turned ? b->fSizeX : b->fSizeZ;
    Building* model = Bd_Model(app, b, t);
    // The clocks run ahead of the visibility test, so instances out of view keep their time.
    if (!g_bMainLight && model) NightStep(app, b, model, t);
    AnimationStep(t);
    // This comes after AnimationStep so that the camera's angle replaces the stepped one for the
    // building at the cursor tile.
    if (g_bInteriorView && entry->nCol == (int)g_fCursorTileCol && entry->nRow == (int)g_fCursorTileRow) {
        t->fAntennaAngle = -g_fCamera6;
    }
    Visibility(b, entry, t, w, d, look);
    if (!t->bVisible) return;

    set_world(app, type, t);
    device->SetVertexShader(KOR_MESH_FVF);
    const bool idle = Bd_Idle(t);
    if (idle) {
        device->SetRenderState(D3DRS_AMBIENT, 0);
        device->SetMaterial(t->bWorkingEnabled ? &app->mtrlInactive : &app->mtrlInactiveNoSupply);
    }
    // A building under construction without a stage model has a null model and draws nothing.
    if (!Bd_Building(t)) {
        draw_part(app, type, t, &ModelSet::main);
        draw_part(app, type, t, &ModelSet::extra);
        if (b->models.rotor.nVertices) {
            RotorWorld(app, b, t);
            draw_part(app, type, t, &ModelSet::rotor);
        }
    } else if (model) {
        StagePart(app, type, b, model, t, &ModelSet::main);
        if (model->models.extra.nVertices) StagePart(app, type, b, model, t, &ModelSet::extra);
        if (model->models.rotor.nVertices) {
            RotorWorld(app, b, t);
            StagePart(app, type, b, model, t, &ModelSet::rotor);
        }
    }
    if (idle) Bd_MaterialOff(app);
}
