// Utility groups: a placed building joins the groups around it, groups merge, and a
// group is dissolved when its members stop working.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/network/network.h"
#include "colony/network/network_local.h"
#include "platform/runtime/kor_runtime.h"

int32_t g_lColonyIdGrupe = 0;

namespace {

// The footprint of one instance on its layer and the number of groups it has met.
struct Joining {
    CMyD3DApplication* app;
    int layer, row, col;
    int rows, cols;
    int met;
};

MapTile* Origin(const Joining& j) { return KorLayer_Tile(j.layer, j.row, j.col); }

// Gives every footprint tile inside the map the group id and the four balances.
void TakeGroup(const Joining& j, int32_t id, int32_t power, int32_t water, int32_t oxygen, int32_t people) {
    for (int r = j.row; r < j.row + j.rows; ++r) {
        for (int c = j.col; c < j.col + j.cols; ++c) {
            MapTile* t = KorLayer_Tile(j.layer, r, c);
            if (!t)
                continue;
            t->lGroupId = id;
            t->lGroupPower = power;
            t->lGroupWater = water;
            t->lGroupOxygen = oxygen;
            t->lGroupPeople = people;
        }
    }
}

// A later group met: it absorbs the building's group and keeps its own id.
void MergeInto(const Joining& j, const MapTile& other) {
    const MapTile own = *Origin(j);
    App_MergeGroups(other.lGroupId, own.lGroupId, Network_Add(other.lGroupPower, own.lGroupPower),
                    Network_Add(other.lGroupWater, own.lGroupWater), Network_Add(other.lGroupOxygen, own.lGroupOxygen),
                    Network_Add(other.lGroupPeople, own.lGroupPeople));
}

// Offers the group of tile t to the building.
void ConnectTo(Joining& j, const MapTile* t) {
    if (!t || t->lGroupId <= 0 || t->lGroupId == Origin(j)->lGroupId)
        return;
    const MapTile other = *t;
    if (j.met++ == 0)
        TakeGroup(j, other.lGroupId, other.lGroupPower, other.lGroupWater, other.lGroupOxygen, other.lGroupPeople);
    else
        MergeInto(j, other);
}

// Offers the ground and upper tiles at (i, j) that meet the building.
void OfferNeighbour(Joining& j, int i, int k) {
    if (KorRaise_Joins(j.layer, j.row, j.col, 0, i, k))
        ConnectTo(j, KorLayer_Tile(0, i, k));
    if (KorLayer_Rows(1) && KorRaise_Joins(j.layer, j.row, j.col, 1, i, k))
        ConnectTo(j, KorLayer_Tile(1, i, k));
}

// The edge neighbours of the footprint in row order; the diagonal corners are left out.
void JoinRing(Joining& j) {
    for (int k = j.col; k < j.col + j.cols; ++k)
        OfferNeighbour(j, j.row - 1, k);
    for (int i = j.row; i < j.row + j.rows; ++i) {
        OfferNeighbour(j, i, j.col - 1);
        OfferNeighbour(j, i, j.col + j.cols);
    }
    for (int k = j.col; k < j.col + j.cols; ++k)
        OfferNeighbour(j, j.row + j.rows, k);
}

// What stands on the other layer over (or under) the footprint.
void JoinStack(Joining& j) {
    const int other = 1 - j.layer;
    if (!KorLayer_Rows(other))
        return;
    for (int i = j.row; i < j.row + j.rows; ++i) {
        for (int k = j.col; k < j.col + j.cols; ++k) {
            const MapTile* t = KorLayer_Tile(other, i, k);
            if (t && t->nBuilding >= 0 && KorRaise_Joins(j.layer, j.row, j.col, other, i, k))
                ConnectTo(j, t);
        }
    }
}

bool IsRelay(int index) {
    const Building* b = Building_Type(index);
    return b && strcmp(b->szFunction, "Connection_u") == 0;
}

// A relay joins the grouped relays and empty grouped tiles within 5 tiles, whether or
// not tubes lead there.
void JoinRelays(Joining& j) {
    for (int i = j.row - 5; i <= j.row + 5; ++i) {
        for (int k = j.col - 5; k <= j.col + 5; ++k) {
            const MapTile* t = KorLayer_Tile(0, i, k);
            if (!t || (i == j.row && k == j.col) || t->lGroupId < 1)
                continue;
            if ((t->nBuilding >= 0 && !IsRelay(t->nBuilding)) || t->lGroupId == Origin(j)->lGroupId)
                continue;
            const MapTile other = *t;
            if (j.met++ > 0) {
                MergeInto(j, other);
            } else if (g_bFixedRules) {
                TakeGroup(j, other.lGroupId, other.lGroupPower, other.lGroupWater, other.lGroupOxygen,
                          other.lGroupPeople);
            } else {
                // The original rules give the first group to the origin tile alone.
                Joining origin = j;
                origin.rows = origin.cols = 1;
                TakeGroup(origin, other.lGroupId, other.lGroupPower, other.lGroupWater, other.lGroupOxygen,
                          other.lGroupPeople);
            }
        }
    }
}

}  // namespace

void App_ConnectBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col) {
    const Building* b = Building_Type(index);
    const MapTile* origin = KorLayer_Tile(layer, row, col);
    if (!b || !origin)
        return;
    Joining j{app, layer, row, col, 0, 0, 0};
    Building_Footprint(b, origin->nRotation, &j.rows, &j.cols);
    JoinRing(j);
    JoinStack(j);
    if (layer == 0 && IsRelay(index))
        JoinRelays(j);
    if (j.met == 0) {
        g_lColonyIdGrupe = (int32_t)((uint32_t)g_lColonyIdGrupe + 1u);
        TakeGroup(j, g_lColonyIdGrupe, 0, 0, 0, 0);
    }
}

void App_ConnectBuilding(int index, int row, int col) { App_ConnectBuildingOn(nullptr, index, 0, row, col); }

void App_MergeGroups(int32_t keep, int32_t gone, int32_t power, int32_t water, int32_t oxygen, int32_t people) {
    Network_ForEachTile([&](MapTile& t, int, int, int) {
        if (t.lGroupId != keep && t.lGroupId != gone)
            return;
        t.lGroupId = keep;
        t.lGroupPower = power;
        t.lGroupWater = water;
        t.lGroupOxygen = oxygen;
        t.lGroupPeople = people;
    });
}

void App_DissolveGroup(CMyD3DApplication* app, int32_t id) {
    Network_ForEachTile([&](MapTile& t, int layer, int r, int c) {
        if (t.lGroupId == id && t.bOrigin && t.bWorking && t.nBuilding >= 0)
            Building_ApplyToColony(app, t.nBuilding, layer, r, c, -1);
    });
    Network_ForEachTile([&](MapTile& t, int, int, int) {
        if (t.lGroupId == id && t.bWorking) {
            t.bWorking = 0;
            t.lGroupId = -1;
        }
    });
}
