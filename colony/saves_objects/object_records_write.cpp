// Writing the objects of the store into a saved game, one record an object.
#include "colony/saves_objects/object_records.h"
#include "creatures/store/terrain_objects.h"

namespace {

// Walks the store's lists and prints each kept object as a block of keyed lines, which
// TerrainObjects_ReadOne finds again by key. Within a line the reader takes values by position, so
// their order and number must change on both sides together.
void WriteRecord(FILE* f, const TerrainObject* o, const TerrainObjectType* type) {
    fprintf(f, "\n[TERRAIN_OBJECT]\n");
    fprintf(f, "[T_O_P0] %ld %d\n", (long)o->lId, o->nType);
    fprintf(f, "[T_O_P1] %.2f %.2f %.2f\n", o->vPos[0], o->vPos[1], o->vPos[2]);
    fprintf(f, "[T_O_P2] %d %.2f %.2f\n", o->nState, o->fAltitude, type->fVolume);
    fprintf(f, "[T_O_P3] %.2f %.2f %.2f\n", o->vStep[0], o->vStep[1], o->vStep[2]);
    fprintf(f, "[T_O_P4] %.2f %.2f %.2f\n", o->vDockB[0], o->vDockB[1], o->vDockB[2]);
    fprintf(f, "[T_O_P5] %.2f %.2f %.2f\n", o->vDockA[0], o->vDockA[1], o->vDockA[2]);
    fprintf(f, "[T_O_P6] %.3f %.3f %.3f\n", o->fAnimPhase, o->fPitch, o->fYaw);
    fprintf(f, "[T_O_P7] %d %d\n", o->nGridRow, o->nGridCol);
    // An empty tag must leave the whole line out: the reader's Sf_Word skips line ends, so it
    // would take the next key, [T_O_P9], as the tag and lose the home position.
    if (o->szTag[0]) fprintf(f, "[T_O_P8] %s\n", o->szTag);
    fprintf(f, "[T_O_P9] %.3f %.3f %.3f\n", o->vHome[0], o->vHome[1], o->vHome[2]);
    fprintf(f, "[T_O_P10] %.2f %.2f\n", o->fCameraDistance, o->fTweenPhase);
    fprintf(f, "[T_O_P11] %ld %d\n", (long)o->lDockBuildingId, o->bProtected);
    fprintf(f, "[T_O_P12] %s\n", type->szModel);
    fprintf(f, "[T_O_P13] %d\n", o->nDockPoint);
    // The creation time goes out as a float and is read back through one, so whole values stay
    // exact only up to 16777216; 16777217 comes back as 16777216.
    fprintf(f, "[T_O_P14] %f %f %d %d %f %ld %d %ld\n", o->fDamage, o->fHitPoints, o->bTargeted, o->bLocked,
            (double)o->tCreated, (long)o->lLastHitPlacement, o->nLight, (long)o->lTargetId);
    fprintf(f, "[T_O_P15] %ld %ld\n", (long)o->lAmmunition, (long)o->lChildrenLeft);
    fprintf(f, "\n[TERRAIN_OBJECT_END]\n");
}

}  // namespace

void TerrainObjects_Write(const TerrainObjects* store, FILE* f) {
    if (!store || !f) return;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        fprintf(f, "\n");
        for (const TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (type && !type->bInsideBuilding) WriteRecord(f, o, type);
        }
    }
    fprintf(f, "\n");
}
