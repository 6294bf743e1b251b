// Whether an object is seen this tick and how far it is from the camera: one distance,
// one angle against the view cone and at most one tile look-up.
#include <cmath>

#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Each update leaves two results in the object, its camera distance and its visible flag. A
// non-zero render mode clears the flag at once and keeps the old distance. Otherwise the distance
// is stored first, then building phase, range, view cone and treasure tile can each hide the
// object. Tile look-ups share one bounds check, and a null tile hides nothing.
const MapTile* TileAt(int row, int col) {
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) return nullptr;
    return &g_ppMapRows[row][col];
}

float Length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

bool InCone(const TerrainObject* o, const TerrainObjectType* type, const float* view, const float* rel, float d) {
    const float* x = type->vExtent;
    const float e = std::fmax(x[0], std::fmax(x[1], x[2]));
    if (d > 0.0f) {
        // The ratio grows with size and shrinks with distance: an extent of 10 at distance 70
        // gives 0.1, so a half-angle of about 0.1 + 0.5 = 0.6 radians before the extras.
        float r = 0.7f * e / d;
        if (KorApp_CullScreen()) r = std::fmax(r, (0.5f * Length(x) + Length(type->vCentre)) / d);
        float half = std::fabs(std::atan(r)) + 0.5f;
        const float extra = KorApp_ConeExtra();
        if (extra > 0.0f) half += extra;
        if (type->nUseParticles == 1) half += 0.2f;
        if (VecAngle(view, rel) < half) return true;
    }
    // Also reached at distance zero, which skips the division above. Near, large or tagged objects
    // pass even when they lie behind the camera.
    return d < 8.0f || e > 20.0f || o->szTag[0] != '\0';
}

// A static object on a tile with a buried treasure not yet found stays hidden.
bool OnBuriedTreasure(const TerrainObject* o) {
    const MapTile* t = TileAt(TerrainObjects_HomeTile(o->vPos[2]), TerrainObjects_HomeTile(o->vPos[0]));
    return t && !(t->szTreasure[0] == '-' && t->szTreasure[1] == '1') && !t->bTreasureVisible;
}

bool Visible(TerrainObject* o, const TerrainObjectType* type) {
    const float view[3] = {g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2};
    float rel[3] = {o->vPos[0] - g_fCamera0, o->vPos[1] - g_fCamera1, o->vPos[2] - g_fCamera2};
    if (type && type->bInsideBuilding) rel[1] += type->vCentre[1];
    const float d = Length(rel);
    // Stored before the type check, so an object without a type still gets its distance.
    o->fCameraDistance = d;
    if (!type) return false;
    if (type->bInsideBuilding == 1) {
        if (d > 30.0f) return false;
        const MapTile* home = TileAt(TerrainObjects_HomeTile(o->vHome[2]), TerrainObjects_HomeTile(o->vHome[0]));
        if (home && home->nBuildPhase >= 0 && home->nBuildPhase <= 2) return false;
    }
    if (d > g_fEffectsViewDistance - 3.0f) return false;
    if (!InCone(o, type, view, rel, d)) return false;
    return !(type->nObjectType == 0 && OnBuriedTreasure(o));
}

}  // namespace

void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store) {
    if (!object) return;
    if (g_nRenderMode != 0) {
        object->bVisible = 0;
        return;
    }
    object->bVisible = Visible(object, TerrainObjects_TypeOf(store, object)) ? 1 : 0;
}
