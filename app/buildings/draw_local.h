// What the building passes share: the model of an instance (its construction stage
// while it is built), its world transform, the dark material of an idle building
// and the draws of one part and of the tween.
#pragma once

#include <cstdint>

#include "app/buildings/buildings_draw.h"
#include "app/models/model_set.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "platform/d3d8.h"
#include "seafloor/map/map_tile.h"

#define KOR_STAGE_SCALE 0.33333334f  // stage models are made for one tile by one level

// Phases 0 to 2: under construction (phase -1, collapsing, is drawn finished).
inline bool Bd_Building(const MapTile* t) { return t->nBuildPhase >= 0 && t->nBuildPhase <= 2; }
// A finished building that does not work: dark, still, untweened.
bool Bd_Idle(const MapTile* t);
// The stage model of the tile's phase while it is built (null when missing), else
// the type itself.
Building* Bd_Model(CMyD3DApplication* app, Building* type, const MapTile* t);
// The instance is near enough for the extra passes (or the top view draws all).
bool Bd_InRange(const MapTile* t);
// Frame k of n as an index 0 .. n - 1 (k may be anything a save held); n > 0.
int Bd_Frame(int k, int n);
// The frame texture of a list at k; null for an empty list.
IDirect3DTexture8* Bd_FrameTexture(IDirect3DTexture8* const* frames, int n, int k);
// Calls f(type index, type) for every type with placed instances.
template <class F>
void Bd_ForEachType(F f) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (b && b->nPlaced >= 1 && b->pPositions) f(i, b);
    }
}
// Calls f(tile) for every placed instance of the type that has a tile.
template <class F>
void Bd_ForEachTile(const Building* b, F f) {
    for (int j = 0; j < b->nPlaced; ++j) {
        Bd_PrefetchAhead(b, j);
        MapTile* t = KorLayer_PosTile(&b->pPositions[j]);
        if (t) f(t);
    }
}

// Calls f(tile, model) for every placed instance of the type whose model (the type,
// or its stage while built) passes has. A type where neither the type nor any stage
// does is not walked at all: on a large colony reading every tile is most of a
// pass's cost.
template <class H, class F>
void Bd_ForEachModelTile(CMyD3DApplication* app, Building* b, H has, F f) {
    bool any = has(b);
    for (int k = 0; !any && app->apConstructionModels && k < 3; ++k) {
        const Building* stage = app->apConstructionModels[k];
        any = stage && has(stage);
    }
    if (!any) return;
    Bd_ForEachTile(b, [&](MapTile* t) {
        Building* model = Bd_Model(app, b, t);
        if (model && has(model)) f(t, model);
    });
}

// --- draw_common.cpp: the drawing's own operations ---
// WORLD: the instance's matrix, scaled to the footprint for a stage model.
void set_world(CMyD3DApplication* app, int type, const MapTile* t);
// The dark material of an idle building (greenish when switched off). 1.
int cons_material_on(CMyD3DApplication* app, const MapTile* t);
// Fog in the normal view, alpha blending and the alpha test by the texture's alpha.
void Bd_AlphaBlendOn(CMyD3DApplication* app);
// AMBIENT 0x666666 and the default material again.
void Bd_MaterialOff(CMyD3DApplication* app);
// One plain part of the instance's model (the stage's while built); a missing stage
// model or a part without vertices draws nothing.
void draw_part(CMyD3DApplication* app, int type, const MapTile* t, ModelPart ModelSet::*part);
// A plain part as an indexed triangle list; false (nothing drawn) without vertices.
bool Bd_DrawPart(CMyD3DApplication* app, const ModelPart& p);
// The tween of a model set: key frame 3 in place of 1 when it has one and s < 0.
void draw_tween(CMyD3DApplication* app, const ModelSet* set, float s);
// The instance's night frame on stage 1 (none without frames).
void Bd_NightFrame(CMyD3DApplication* app, const Building* model, const MapTile* t);
// The world matrix of the tile as a device matrix.
D3DMATRIX Bd_World(const MapTile* t);
