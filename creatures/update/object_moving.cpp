// The moving and enemy lists: objects out of reach go, sounds and lights follow
// their objects, falling disaster objects fall, and every other object is handed to
// the behaviour programs.
#include <cstring>

#include "colony/disasters/disaster.h"
#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "creatures/update/object_update.h"

// Walks one object list and settles for each object whether it goes, falls or acts. Wp2_Begin may
// take an object out of the round; after it come the reach test, sounds, light and step length,
// and only then the falling code or Wp2_UpdateUnit, whose result lets the walk go on, delete the
// object or stop. One MoveScratch serves the whole walk, so a program finds the values of an
// earlier object in it until it sets its own.
D3DLIGHT8 g_TerrainObjectLight;

namespace {

bool Tagged(const TerrainObject* o, const char* tag) { return strcmp(o->szTag, tag) == 0; }

// Only enemies and path types 6 to 9 can be dropped, and only while unseen. With a map size of 100
// the limit is 750 units from the camera; the height limit of 80 spares enemies.
bool OutOfReach(const TerrainObject* o, const TerrainObjectType* type) {
    bool farType = type->nPathType >= 6 && type->nPathType <= 9;
    if (!(type->bEnemy || farType) || o->bVisible) return false;
    if (o->fCameraDistance > (float)g_nMapSize * 7.5f) return true;
    return !type->bEnemy && o->vPos[1] > 80.0f;
}

void FillLight(const TerrainObject* o) {
    D3DLIGHT8& l = g_TerrainObjectLight;
    memset(&l, 0, sizeof(l));
    l.Type = D3DLIGHT_SPOT;
    l.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    l.Specular = {0.0f, 0.0f, 0.0f, 0.0f};
    l.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    l.Position = {o->vPos[0], o->vPos[1], o->vPos[2]};
    l.Direction = {o->vStep[0], o->vStep[1] - 0.03f, o->vStep[2]};
    l.Range = 18.0f;
    l.Falloff = 4.0f;
    // Direct3D divides by 2 + 0.06d + 0.009d*d, so at the range of 18 about a sixth of the light
    // is left.
    l.Attenuation0 = 2.0f;
    l.Attenuation1 = 0.06f;
    l.Attenuation2 = 0.009f;
    l.Theta = 0.4f;
    l.Phi = 1.2f;
}

void FollowLight(const TerrainObject* o, const TerrainObjectType* type, IDirect3DDevice8** ppDevice) {
    if (!type->bActiveLight || o->nLight < g_nLightIdBase || !ppDevice || !*ppDevice) return;
    IDirect3DDevice8* device = *ppDevice;
    bool night = g_fGeneralData1 < 0.6f || g_fGeneralData1 > 2.55f;
    if (night) {
        FillLight(o);
        device->SetLight((DWORD)o->nLight, &g_TerrainObjectLight);
    }
    device->LightEnable((DWORD)o->nLight, night ? TRUE : FALSE);
}

// Compares addresses and does not read through object, so it can be asked about one that is
// already deleted.
bool InList(const TerrainObjects* store, int list, const TerrainObject* object) {
    for (const TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext)
        if (o == object) return true;
    return false;
}

}  // namespace

void Wp2_UpdateMoving(TerrainObjects* store, int list, IDirect3DDevice8** ppDevice, int r) {
    MoveScratch scratch = {};
    scratch.nRandom = r;
    TerrainObject* o = TerrainObjects_Head(store, list);
    while (o) {
        // Read now, because o may be deleted before the round ends.
        TerrainObject* next = o->pNext;
        TerrainObjectType* type = Wp2_Begin(store, o, ppDevice);
        if (!type) {
            o = next;
            continue;
        }
        if (OutOfReach(o, type)) {
            if (Tagged(o, "d8") || Tagged(o, "d13") || Tagged(o, "d16") || Tagged(o, "d7"))
                DisasterList_SetStateForObject(&g_DisasterTypes, 1, o->lId);
            TerrainObjects_Delete(store, o);
            o = next;
            continue;
        }
        if (Wp2_AmbientDue(store, o, o->nType, r)) Wp2_PlayAmbient(o, type, type->fVolume, o->vPos);
        KorApp_SetSoundPosition(o->lId, o->vPos[0], o->vPos[1], o->vPos[2]);
        FollowLight(o, type, ppDevice);
        scratch.fDt = Wp2_Step(o, type);
        o->fAnimPhase += o->fStepLength * 0.002f;
        if (Tagged(o, "d17")) o->fAnimPhase += o->fStepLength * 0.005f;
        bool meteor = Tagged(o, "d10");
        if (meteor || Tagged(o, "d11")) {
            if (Wp2_UpdateFalling(store, o, o->nType, meteor)) {
                TerrainObjects_Delete(store, o);
                // A strike changes the ground and the buildings, which may clear
                // objects of this list: go on only with one that is still in it.
                if (next && !InList(store, list, next)) return;
            }
            o = next;
            continue;
        }
        int result = Wp2_UpdateUnit(store, o, o->nType, ppDevice, r, &scratch);
        // Wp2_UpdatePath gives 3 when TerrainObjects_Collide reports a hit; neither o nor next is
        // touched after that, and the rest of the list waits for the next call.
        if (result == 3) return;
        if (result == 1) TerrainObjects_Delete(store, o);
        o = next;
    }
}
