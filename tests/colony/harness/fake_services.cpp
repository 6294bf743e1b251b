// Recording stand-ins for the services the colony rules call in other subsystems.
#include "colony/harness/fake_services.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "colony/layers/layers.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "fixtures/seafloor_map.h"
#include "seafloor/terraform/terraform.h"

KorColonyFakes g_KorFakes;

// Assigning a default object restores the answers as well as emptying the records: allocsLeft and
// fSoundLength return to -1, not 0.
void KorFakes_Reset(void) { g_KorFakes = KorColonyFakes{}; }

void KorFakes_Note(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // A line longer than 255 characters is cut, and still ends in a null.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_KorFakes.calls.push_back(line);
}

std::vector<std::string> KorFakes_Calls(const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& line : g_KorFakes.calls)
        if (line.compare(0, strlen(prefix), prefix) == 0)
            found.push_back(line);
    return found;
}

namespace {

void SpawnEffect(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                     float scale) {
    (void)app;
    KorFakes_Note("effect %d %d %08X %g %g %g %g", kind, count, colour, x, y, z, scale);
}

void TerraformClear(CMyD3DApplication* app, int row, int col, int direction, int force) {
    (void)app;
    KorFakes_Note("clear %d %d %d %d", row, col, direction, force);
}

int LowerTerrain(CMyD3DApplication* app, int row, int col, int mode) {
    (void)app;
    KorFakes_Note("lower %d %d %d", row, col, mode);
    return 1;
}

void FindTarget(TerrainObjects* store, TerrainObject* object, int reserve) {
    (void)store;
    // A null object is recorded with id -1.
    KorFakes_Note("target %d %d", object ? (int)object->lId : -1, reserve);
}

void PickEnemyTarget(TerrainObject* object) {
    if (!object)
        return;
    KorFakes_Note("pick %d", (int)object->lId);
    // Besides the note, this changes the object: it takes the scripted home point and is marked
    // locked, so code that runs afterwards sees a target as picked.
    memcpy(object->vHome, g_KorFakes.vPickHome, sizeof object->vHome);
    object->bLocked = 1;
}

int UpdateVariants(TerrainObjects* store, int random) {
    (void)store;
    // Recorded before the answer is chosen, so calls are still listed once the script is empty.
    // With results 2 and 1 queued, three calls return 2, 1 and 0.
    g_KorFakes.variantCalls.push_back(random);
    if (g_KorFakes.variantResults.empty())
        return 0;
    const int result = g_KorFakes.variantResults.front();
    g_KorFakes.variantResults.pop_front();
    return result;
}

void ReloadParticleTextures(IDirect3DDevice8** ppDevice) { g_KorFakes.reloads.push_back(ppDevice); }

void ReleaseMenuTextures(CMenu* head, int hiddenOnly) { g_KorFakes.menuReleases.emplace_back(head, hiddenOnly); }

HRESULT DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags) {
    (void)font, (void)flags;
    KorFakes_Note("text %.0f %.0f %08X %s", x, y, (unsigned)colour, text ? text : "(null)");
    return S_OK;
}

// The texture as the map's stand-in makes it (a file named "gone..." does not load).
HRESULT CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, D3DCOLOR key,
                              UINT mips) {
    (void)key;
    // Noted before the load is tried, so a texture that fails to load is recorded too.
    KorFakes_Note("texture %s", file ? file : "(null)");
    return KorTestMap_CreateTexture(device, file, out, mips);
}

// Every test of the program sees the stand-ins, as if they were the program's own.
struct Installed {
    Installed() {
        // Zeroed first, so an entry not assigned below is null.
        KorAppServices services = {};
        services.SpawnEffect = SpawnEffect;
        services.PlaySoundEffect3D = KorFakes_PlaySoundEffect3D;
        services.PlaySoundEffect = KorFakes_PlaySoundEffect;
        services.StopSound = KorFakes_StopSound;
        services.HasSoundManager = KorFakes_HasSoundManager;
        services.CreateTexture = KorTestMap_CreateTexture;  // the map's textures, on the test's device
        services.CreateTextureColorKey = CreateTextureColorKey;
        services.DrawText = DrawText;
        services.ReloadParticleTextures = ReloadParticleTextures;
        services.ReleaseMenuTextures = ReleaseMenuTextures;
        KorAppServices_Install(&services);
        KorTerraform_SetClearHook(TerraformClear);
        KorTerraform_SetLowerHook(LowerTerrain);
        TerrainObjects_SetTargetHooks(FindTarget, PickEnemyTarget);
        TerrainObjects_SetVariantsHook(UpdateVariants);
        KorLayer_SetReallocHook(KorFakes_Realloc);
    }
} s_installed;

}  // namespace
