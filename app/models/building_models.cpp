// Loading the building types' models on first use and again on every new device, and
// the construction-stage and tool models of each device.
#include "app/models/building_models.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/models/bld_local.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_timing.h"

namespace {

// The world matrix of a ground instance from its tile's rotation and height and the
// type's footprint.
void PlaceGround(const Building* b, int row, int col) {
    MapTile* t = KorLayer_Tile(0, row, col);
    if (!t) return;
    const int rot = t->nRotation;
    const bool turned = rot == 1 || rot == 3;
    const float a = (turned ? b->fSizeZ : b->fSizeX) * 0.5f;
    const float c = (turned ? b->fSizeX : b->fSizeZ) * 0.5f;
    float y = (float)t->nHeight * 1.6f + 0.04f;
    if (g_pKorRaise) y += KorRaise_YAt(row, col);
    D3DXMATRIX rotation, move, world;
    D3DXMatrixRotationY(&rotation, (float)rot * 1.5707964f);
    D3DXMatrixTranslation(&move, (float)col * 3.0f + a, y, (float)row * 3.0f + c);
    D3DXMatrixMultiply(&world, &rotation, &move);
    memcpy(t->mWorld, &world, sizeof t->mWorld);
    KorRaise_FixWorld(row, col);
}

// A fresh record with the building-type defaults in *slot, the old one released with
// its buffers and freed.
Building* NewRecord(Building** slot) {
    Building_ReleaseModels(*slot);
    Building_Free(*slot);
    *slot = static_cast<Building*>(calloc(1, sizeof(Building)));
    if (*slot) Building_Init(*slot);
    return *slot;
}

// A tool: its static model and the two key frames of its tween.
void LoadTool(BldRun* run, Building* tool, const char* name) {
    if (!tool) return;
    char file[64], frame1[64], frame2[64];
    snprintf(file, sizeof file, "%s.x", name);
    snprintf(frame1, sizeof frame1, "%s_a1.x", name);
    snprintf(frame2, sizeof frame2, "%s_a2.x", name);
    Bld_Static(run, &run->mesh1, file, &tool->models.main, nullptr);
    Bld_TweenFiles(run, tool, frame1, frame2, nullptr);
}

}  // namespace

int CMyD3DApplication_LoadBuildingModels(CMyD3DApplication* app, int index) {
    const double start = kor_time_ms();
    Building* b = Building_Type(index);
    if (!b || b->bModelsLoaded) return 0;
    BldRun run;
    if (!Bld_Begin(&run, app)) return 0;
    Bld_LoadPicture(&run, index);
    Bld_LoadSet(&run, b, b->szModel, 3);
    for (int j = 0; b->pPositions && j < b->nPlaced; ++j) {
        const BuildingPosition& p = b->pPositions[j];
        if (p.nLayer == 1) {
            KorLayer_BuildWorld(p.nRow, p.nCol);
        } else {
            PlaceGround(b, p.nRow, p.nCol);
        }
    }
    Bld_End(&run);
    kor_timing_note("building models", b->szModel, index, start);
    return 1;
}

int CMyD3DApplication_RestoreBuildingModels(CMyD3DApplication* app) {
    BldRun run;
    if (!Bld_Begin(&run, app)) return 1;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (!b) continue;
        const int loaded = b->bModelsLoaded;
        // The old device's objects go first, so the frame lists start again from
        // their first file.
        Building_ReleaseModels(b);
        Bld_LoadPicture(&run, i);
        if (loaded) Bld_LoadSet(&run, b, b->szModel, 3);
    }
    Bld_End(&run);
    return 1;
}

void CMyD3DApplication_LoadConstructionModels(CMyD3DApplication* app) {
    BldRun run;
    if (!Bld_Begin(&run, app)) return;
    for (int i = 0; i < 3; ++i) {
        Building* stage = app->apConstructionModels ? NewRecord(&app->apConstructionModels[i]) : nullptr;
        if (app->apToolModels) NewRecord(&app->apToolModels[i]);
        if (!stage) continue;
        char base[16];
        snprintf(base, sizeof base, "c%d", i);
        Bld_LoadSet(&run, stage, base, 2);
    }
    Bld_SetFolder(&run, "other_graphics");
    static const char* const kTools[3] = {"raise", "lower", "demolish"};
    for (int i = 0; app->apToolModels && i < 3; ++i) LoadTool(&run, app->apToolModels[i], kTools[i]);
    LoadTool(&run, NewRecord(&app->pHuntingModel), "hunting");
    Bld_End(&run);
}
