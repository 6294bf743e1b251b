// Starting a disaster by its code: the node, its spot, its sound and object, what the
// kind does to the colony at once, and the camera.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/disasters/disaster.h"
#include "colony/disasters/disaster_local.h"
#include "colony/economy/colony.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

// Starts a disaster from its code. DisasterList_Start looks for types with that code, and
// StartKind takes each through the same path: effects on the colony, a target if needed, a new
// node, its position, sound and duration, then the object and the camera. The order matters, since
// the sound needs the node's id and an attacker can only be sent once its object exists. The node
// ends up holding the ids by which the sound and the object are later removed.
const float kPi = 3.14159265f;
const GUID kNoAlgorithm = {};

// These kinds differ throughout: they keep the constructor's position until their object is found,
// do not expire by time at first, and let the search go on to further types with the same code.
bool IsAttacker(int kind) { return kind == 7 || kind == 8 || kind == 13 || kind == 16; }

// Kinds not listed here never reach StartKind, so the default branches of its switches serve the
// attackers alone.
bool HasRules(int kind) {
    switch (kind) {
    case 2: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 15: case 16: case 17:
        return true;
    default:
        return false;
    }
}

// The height of a tile in world units; 0 off the map.
float TileY(int row, int col) {
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize)
        return 0.0f;
    return (float)g_ppMapRows[row][col].nHeight * 1.6f;
}

// Holds a tile index to 0 .. N - 1, so that a building centre past the edge takes the height of
// the nearest edge tile instead of the 0 that TileY gives off the map.
int ClampTile(int v) { return v < 0 ? 0 : (v > g_nMapSize - 1 ? g_nMapSize - 1 : v); }

// A placed building for a strike: its origin (x, z of the corner) and its centre.
struct Target {
    float x, z;        // origin corner
    float X, Y, Z;     // centre and ground height under it
};

// Picks a type with instances, then one of its instances (two draws); false when
// no building stands on the map.
bool PickBuilding(Target* out) {
    int candidates = 0;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i)
        if (g_ppBuildings[i] && g_ppBuildings[i]->nPlaced > 0 && g_ppBuildings[i]->pPositions)
            ++candidates;
    if (!candidates)
        return false;
    // Each type with buildings is equally likely, however many it has. With one type placed once
    // and another nine times, the single building is picked half the time and each of the nine
    // once in eighteen.
    int pick = zr_rand() % candidates;
    const Building* b = nullptr;
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* t = g_ppBuildings[i];
        // The tests match those of the count above, and pick only drops for a type that passes
        // them, so the loop always finds a type.
        if (t && t->nPlaced > 0 && t->pPositions && pick-- == 0) {
            b = t;
            break;
        }
    }
    const BuildingPosition& p = b->pPositions[zr_rand() % b->nPlaced];
    out->x = 3.0f * (float)p.nCol;
    out->z = 3.0f * (float)p.nRow;
    out->X = out->x + b->fSizeX / 2.0f;
    out->Z = out->z + b->fSizeZ / 2.0f;
    out->Y = TileY(ClampTile(TerrainObjects_Trunc(out->Z / 3.0f + 0.1f)),
                   ClampTile(TerrainObjects_Trunc(out->X / 3.0f + 0.1f)));
    return true;
}

// Puts a new node at the head of the list, or returns null and leaves the list as it was. The type
// index must be in range and its entry not null, as DisasterList_Start has checked.
ActiveDisaster* NewNode(DisasterList* list, int type) {
    ActiveDisaster* node = static_cast<ActiveDisaster*>(malloc(sizeof(ActiveDisaster)));
    if (!node)
        return nullptr;
    ActiveDisaster_Construct(node);
    node->pNext = list->pActive;
    if (list->pActive)
        list->pActive->pPrev = node;
    list->pActive = node;
    node->nType = type;
    node->tStart = (int)g_tNow;
    // Only kinds 9 and 17 keep this duration from the table; StartKind replaces it for the others.
    node->fDuration = list->ppTypes[type]->fDuration;
    return node;
}

void SetPos(ActiveDisaster* node, const float* p) { memcpy(node->vPos, p, sizeof node->vPos); }

// An attacker flies in from beyond the near edge towards a building it picked.
void SendAttacker(ActiveDisaster* node) {
    TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, node->lObjectId);
    if (o) {
        TerrainObject_PickEnemyTarget(o);
        o->fPitch = o->fYaw = 0.0f;
        o->nState = 21;
        // The attacker enters 50 units before row 0, in line with its home x. Node, object and
        // particles all get the same point so that they start together.
        const float at[3] = {o->vHome[0], o->fAltitude, -50.0f};
        SetPos(node, at);
        memcpy(o->vPos, at, sizeof o->vPos);
        TerrainObject_MoveParticles(o, at);
    }
    const float x = node->vPos[0], y = node->vPos[1];
    float eyeY = y;
    // The eye stands at z = 22, which is row 7, so the ground there is added to its height. The
    // test on 22 needs a map of at least 8 tiles.
    if (x / 3.0f >= 0.0f && x < 3.0f * (float)g_nMapSize && 22.0f < 3.0f * (float)g_nMapSize)
        eyeY += TileY(7, TerrainObjects_Trunc(x / 3.0f));
    Disaster_Camera(x, eyeY, 22.0f, x, y, 2.0f, kPi);
}

// The caller tells the two failures apart: without memory it returns 0 at once, without a building
// it returns what it has found so far.
enum Outcome { kStarted, kNoBuilding, kNoMemory };

// Runs one kind for type i. Without memory for the node what was done before it
// (the lowered base figures) stays done.
Outcome StartKind(DisasterList* list, int i, int kind, const char* sound) {
    float spot[3] = {};
    Target target = {};
    if (kind == 2 || kind == 15) {
        ColonyStats& s = g_ColonyStats;
        // The base figures are lowered, not the current ones; the monthly update works out the
        // current figures from them.
        s.fBaseAttraction -= kind == 2 ? 6.0f : 7.0f;
        s.fBaseEnvironment -= kind == 2 ? 4.0f : 8.0f;
        s.fBaseMorale -= kind == 2 ? 2.0f : 3.0f;
    }
    // The building is picked before the node is made, so a colony without buildings leaves nothing
    // to undo.
    if (kind == 12 && !PickBuilding(&target))
        return kNoBuilding;
    ActiveDisaster* node = NewNode(list, i);
    if (!node)
        return kNoMemory;
    switch (kind) {
    case 9: RandomSpot(8, 3, spot); break;
    case 10: case 11: RandomSpot(8, 4, spot); break;
    case 2: case 15: case 17: RandomSpot(6, 3, spot); break;
    // The corner is kept, not the centre, because the strike turns this position back into the
    // building's row and column: column 7 is stored as 21 and read back as 7.
    case 12: spot[0] = target.x, spot[1] = target.Y, spot[2] = target.z; break;
    default: break;  // attackers keep the default position until their object flies
    }
    // An attacker's spot is still all zeros here and would overwrite the constructor's position in
    // the middle of the map.
    if (!IsAttacker(kind))
        SetPos(node, spot);
    KorApp_PlaySoundEffect(sound, kind == 9 ? 1 : 0, node->lSoundId, 0, kNoAlgorithm, 1);
    // Time alone does not end these; their duration counts once DisasterList_SetStateForObject
    // sets bExpire for their object.
    if (kind == 10 || IsAttacker(kind))
        node->bExpire = 0;
    // Milliseconds. The 30000 of kind 12 fits the strike, which moves the start back by just as
    // much so that the next later update finds the time over.
    if (kind == 10)
        node->fDuration = 1000.0f;
    else if (kind == 11)
        node->fDuration = 35000.0f;
    else if (kind == 2 || kind == 15)
        node->fDuration = 20000.0f;
    else if (kind == 12 || IsAttacker(kind))
        node->fDuration = 30000.0f;

    const float x = spot[0], y = spot[1], z = spot[2];
    TerrainObjects* store = &g_TerrainObjects;
    switch (kind) {
    case 9:
        node->lObjectId = TerrainObjects_AddDisaster(store, x, y, z, kind);
        Disaster_QuakeCamera(x, z);
        break;
    case 10:
        node->lObjectId = TerrainObjects_AddDisaster(store, x, g_fKorSeaLevel, z, kind);
        Disaster_Camera(x, 30.0f, z - 25.0f, x, 9.0f, z, 0.0f);
        break;
    case 11:
        for (int k = 0; k < 25; ++k) {
            // Each offset runs from -10 to 9. Separate variables fix the order of the draws as x,
            // y, z, which the order of evaluating arguments would not.
            const int a = zr_rand() % 20 - 10;
            const int b = zr_rand() % 20 - 10;
            const int c = zr_rand() % 20 - 10;
            TerrainObjects_AddDisaster(store, x + (float)a, g_fKorSeaLevel + 5.0f + (float)b, z + (float)c, kind);
        }
        // This object in the middle is the one tied to the node; the ids of the 25 around it are
        // not kept.
        node->lObjectId = TerrainObjects_AddDisaster(store, x, g_fKorSeaLevel + 5.0f, z, kind);
        Disaster_Camera(x, 25.0f, z - 20.0f, x, 8.0f, z, 0.0f);
        break;
    case 17:
        node->lObjectId = TerrainObjects_AddDisaster(store, x, y - 6.4f, z, kind);
        Disaster_Camera(x, y + 15.0f, z - 15.0f, x, y, z, 0.0f);
        break;
    case 2: case 15:
        node->lObjectId = TerrainObjects_AddDisaster(store, x, y, z, kind);
        Disaster_Camera(x, y + 15.0f, z - 20.0f, x, y, z, 0.0f);
        break;
    case 12:
        node->lObjectId = TerrainObjects_AddDisaster(store, x, y, z, kind);
        Disaster_Camera(target.X, target.Y + 15.0f, target.Z - 20.0f, target.X, target.Y, target.Z, 0.0f);
        break;
    default:
        // The position is a placeholder, as SendAttacker moves the object once it has found it by
        // its id.
        node->lObjectId = TerrainObjects_AddDisaster(store, 1.0f, 1.0f, 1.0f, kind);
        SendAttacker(node);
        break;
    }
    return kStarted;
}

}  // namespace

int DisasterList_Start(DisasterList* list, const char* code) {
    if (!list || !code || !list->ppTypes)
        return 0;
    const int kind = Disaster_Kind(code);
    int found = 0;
    for (int i = 0; i < list->nTypes; ++i) {
        const DisasterType* type = list->ppTypes[i];
        if (!type || strcmp(type->szCode, code) != 0 || !HasRules(kind))
            continue;
        char sound[48];
        snprintf(sound, sizeof sound, "%s.wav", type->szCode);
        const Outcome outcome = StartKind(list, i, kind, sound);
        if (outcome == kNoMemory)
            return 0;
        if (outcome == kNoBuilding)
            return found;
        // Other kinds start once, at the first type that matches, while attackers start one
        // disaster for every matching type.
        if (!IsAttacker(kind))
            return 1;
        found = 1;
    }
    return found;
}
