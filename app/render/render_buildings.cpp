// The building pass: every placed instance, visible or not, advances its life cycle
// once per rendered frame (construction stages by game days, working state, ageing,
// sounds, weapon) and is then drawn.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/buildings/buildings_draw.h"
#include "app/models/building_models.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/messages/text_list.h"
#include "colony/network/network.h"
#include "colony/services/app_services.h"
#include "colony/weapons/weapons.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"

namespace {

#define KOR_EVENT_BUILDING_FINISHED 2
#define KOR_SOUND_RANGE 120.0f  // farther buildings (as measured the frame before) stay silent

int Tiles(float extent) { return (int)(extent * 0.33333334f + 0.1f); }

// Type i's sound window: 100 i < r < 100 i + 15, compared unsigned, so that the
// draw -1 of a frame without a logic tick matches none.
bool InWindow(int r, int i) {
    const uint32_t u = (uint32_t)r, lo = 100u * (uint32_t)i;
    return u > lo && u < lo + 15u;
}
bool Collapses(int r) { return (uint32_t)r < 15u; }

// The group's draw: with ticks due, up to one number a tick, stopping at the first
// that lets the group's old buildings collapse or falls in one of its six windows.
int GroupDraw(int i) {
    if (g_nKorTicks <= 0) return -1;
    int r = -1;
    for (int k = 0; k < g_nKorTicks; ++k) {
        r = zr_rand();
        const int hundreds = r / 100, rest = r % 100;
        if (r < 15 || (hundreds >= i && hundreds <= i + 5 && rest >= 1 && rest <= 14)) break;
    }
    return r;
}

void mark_footprint(int row, int col, float d, float w) {
    const int rows = Tiles(d), cols = Tiles(w);
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) {
            if (!g_ppMapRows || r < 0 || c < 0 || r >= g_nMapSize || c >= g_nMapSize) continue;
            g_ppMapRows[r][c].bWorking = 1;
            g_ppMapRows[r][c].nBuildPhase = 3;
        }
    }
}

void building_sound(const char* file, int type, int level, int row, int col, float w, float d) {
    const Building* b = g_ppBuildings[type];
    const float raise = g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f;
    const float x = 3.0f * (float)col + 0.5f * w;
    const float y = 0.5f * b->fHeight + 1.6f * (float)level + raise;
    const float z = 3.0f * (float)row + 0.5f * d;
    KorApp_PlaySoundEffect3D(file, x, y, z, 1, -1, 0, 16, g_ZeroSoundArgs, 1);
}

// One instance of a type being stepped: where it stands and how big it is.
struct Instance {
    CMyD3DApplication* app;
    int type;
    BuildingPosition pos;  // a copy: a destroy may move the list
    float w, d;            // footprint along x and z
    // The tile is looked up again after every colony call that may change the layers.
    MapTile* Tile() const { return KorLayer_PosTile(&pos); }
};

void MarkWorking(const Instance& in, MapTile* tile) {
    if (in.pos.nLayer == 0) {
        mark_footprint(in.pos.nRow, in.pos.nCol, in.d, in.w);
    } else {
        tile->bWorking = 1;
        tile->nBuildPhase = 3;
    }
}

void Connect(const Instance& in) { App_ConnectBuildingOn(in.app, in.type, in.pos.nLayer, in.pos.nRow, in.pos.nCol); }
void Activate(const Instance& in) {
    App_ActivateBuildingOn(in.app, in.type, in.pos.nLayer, in.pos.nRow, in.pos.nCol);
    App_UpdateUtilityDemand();
}
bool Supplied(const Instance& in) {
    return App_IsTileSuppliedOn(in.app, in.pos.nLayer, in.pos.nRow, in.pos.nCol) != 0;
}

void Complete(const Instance& in) {
    const Building* b = g_ppBuildings[in.type];
    MapTile* tile = in.Tile();
    tile->nBuildPhase = 3;
    TerrainObjects_AddDockObjectsOn(&g_TerrainObjects, in.pos.nLayer, in.pos.nRow, in.pos.nCol, b->lId);
    char group[16], file[160];
    snprintf(group, sizeof group, "g%d", b->nGroup);
    MessageList_Add(&g_MessageList, KOR_EVENT_BUILDING_FINISHED, b->szModel, group, "", 0);
    snprintf(file, sizeof file, "%s.wav", b->szModel);
    KorApp_PlaySoundEffect(file, 0, -1, 0, g_ZeroSoundArgs, 1);
    tile = in.Tile();
    if (tile && tile->bWorkingEnabled && !tile->bWorking && Supplied(in)) {
        MarkWorking(in, in.Tile());
        if (in.Tile()->lGroupId < 0) Connect(in);
        Activate(in);
    }
    tile = in.Tile();
    if (tile && tile->lGroupId < 0 && !tile->bWorking) {
        Connect(in);
        App_DissolveGroup(in.app, in.Tile()->lGroupId);
    }
}

void Construction(const Instance& in, int* r) {
    const Building* b = g_ppBuildings[in.type];
    MapTile* tile = in.Tile();
    const double age = std::fabs(tile->fPlacedDay - g_fToday);
    const double days = (double)b->lBuildDays;
    if (tile->nBuildPhase == 0) {
        if (age >= 0.33 * days) tile->nBuildPhase = 1;
    } else if (tile->nBuildPhase == 1) {
        if (age >= 0.66 * days) tile->nBuildPhase = 2;
    } else if (age >= days) {
        Complete(in);
    }
    tile = in.Tile();
    if (tile && InWindow(*r, in.type) && tile->fCameraDistance < KOR_SOUND_RANGE) {
        *r = zr_rand();
        building_sound("construction.wav", in.type, tile->nHeight, in.pos.nRow, in.pos.nCol, in.w, in.d);
    }
}

void Finished(const Instance& in, int* r) {
    const Building* b = g_ppBuildings[in.type];
    if (in.Tile()->lGroupId < 0) Connect(in);
    MapTile* tile = in.Tile();
    if (tile->bWorkingEnabled && !tile->bWorking) {
        if (Supplied(in)) {
            MarkWorking(in, in.Tile());
            Activate(in);
        }
    } else if (!tile->bWorkingEnabled && tile->bWorking) {
        App_DissolveGroup(in.app, tile->lGroupId);
        App_UpdateUtilityDemand();
    }
    tile = in.Tile();
    const double age = std::fabs(tile->fPlacedDay - g_fToday);
    const double life = (double)b->lServiceLife * 360.0 + (double)b->lBuildDays;
    const double limit = ((double)b->lServiceLife + 2.0) * 360.0 + (double)b->lBuildDays;
    if (age > life && (Collapses(*r) || age > limit)) tile->nBuildPhase = -1;
    if (!tile->bWorking) return;
    if (InWindow(*r, in.type) && tile->fCameraDistance < KOR_SOUND_RANGE) {
        *r = zr_rand();
        char file[160];
        snprintf(file, sizeof file, "%s.wav", b->szModel);
        building_sound(file, in.type, tile->nHeight, in.pos.nRow, in.pos.nCol, in.w, in.d);
    }
    if (b->bArmed) Building_FireWeapon(in.pos.nRow, in.pos.nCol);
}

}  // namespace

int Building_LifeCycleStep(CMyD3DApplication* app, int type, int index, int* r) {
    Building* b = g_ppBuildings[type];
    Instance in{app, type, b->pPositions[index], 0.0f, 0.0f};
    MapTile* tile = in.Tile();
    if (!tile) return 0;
    const bool turned = tile->nRotation == 1 || tile->nRotation == 3;
    in.w = turned ? b->fSizeZ : b->fSizeX;
    in.d = turned ? b->fSizeX : b->fSizeZ;
    switch (tile->nBuildPhase) {
        case -1: {
            const int before = b->nPlaced;
            App_DestroyBuildingAtOn(app, in.pos.nLayer, in.pos.nRow, in.pos.nCol);
            if (MapTile* left = in.Tile()) left->nBuildPhase = 0;
            return g_ppBuildings[type] == b && b->nPlaced < before ? 1 : 0;
        }
        case 0:
        case 1:
        case 2:
            Construction(in, r);
            return 0;
        case 3:
            Finished(in, r);
            return 0;
        default:
            return 0;
    }
}

void Render_BuildingPass(CMyD3DApplication* app, const float* look, int r) {
    // Counts are read again at every step: a destroy removes its instance from the
    // list (the next one moves into its index) and may change the table.
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (!b || b->nPlaced < 1) continue;
        if (!b->bModelsLoaded) CMyD3DApplication_LoadBuildingModels(app, i);
        if (i % 6 == 0) r = GroupDraw(i);
        app->pd3dDevice->SetTexture(0, b->pTexture);
        for (int j = 0; i < g_nBuildings && g_ppBuildings[i] == b && j < b->nPlaced && b->pPositions;) {
            Bd_PrefetchAhead(b, j);
            if (Building_LifeCycleStep(app, i, j, &r)) continue;
            if (MapTile* tile = KorLayer_PosTile(&b->pPositions[j])) {
                CMyD3DApplication_DrawBuildingInstance(app, i, &b->pPositions[j], tile, look);
            }
            ++j;
        }
    }
}
