// The table of the application's services and its do-nothing defaults.
#include "colony/services/app_services.h"

namespace {

void NoEffect(CMyD3DApplication*, int, int, uint32_t, float, float, float, float) {}
float NoSound3D(const char*, float, float, float, int, int32_t, int, uint32_t, GUID, int) { return -1.0f; }
float NoSound(const char*, int, int32_t, uint32_t, GUID, int) { return -1.0f; }
void NoStop(int32_t) {}
int NoSoundManager(void) { return 0; }
void NoDeleteSounds(void) {}
void NoVolume(int32_t) {}
HRESULT NoTexture(IDirect3DDevice8*, const char*, IDirect3DTexture8** out, UINT) {
    // Clears the result as well as failing, so a caller that looks only at the pointer sees null
    // and not whatever its variable held before.
    if (out) *out = nullptr;
    return E_FAIL;
}
HRESULT NoTextureKey(IDirect3DDevice8*, const char*, IDirect3DTexture8** out, D3DCOLOR, UINT) {
    if (out) *out = nullptr;
    return E_FAIL;
}
// Failing here is harmless to the loading display: SF_Hook_LoadingStep ignores the result, so its
// frame is still cleared and presented, just without the text.
HRESULT NoText(CD3DFont*, float, float, uint32_t, const char*, uint32_t) { return E_FAIL; }
float DefaultFovY(void) { return 0.75f; }
float DefaultModelAspect(void) { return 4.0f / 3.0f; }
float SameAspect(float aspect) { return aspect; }
float NoConeExtra(void) { return 0.0f; }
int NoScreenCull(void) { return 0; }
void NoParticleReload(IDirect3DDevice8**) {}
void NoMenuRelease(CMenu*, int) {}
// Leaves the click flag and the menu head behind the pointers as they were; -1 is the only sign
// given to the caller.
int NoClick(CMenu*, CButton*, BOOL*, CMenu**) { return -1; }
int NoKeyName(const char*) { return -1; }
void NoSoundPosition(int32_t, float, float, float) {}
int NoModels(CMyD3DApplication*, int) { return 0; }

// Entries are matched to the fields of KorAppServices by position. Several share a signature, such
// as NoStop and NoVolume, or DefaultFovY, DefaultModelAspect and NoConeExtra, so swapping two of
// those still compiles and silently crosses the services. A field left off the end would be null,
// and the wrappers would call it.
constexpr KorAppServices kDefaults = {
    NoEffect,   NoSound3D,   NoSound,          NoStop,         NoSoundManager, NoDeleteSounds,
    NoVolume,   NoTexture,   NoTextureKey,     NoText,         DefaultFovY,    DefaultModelAspect,
    SameAspect, NoConeExtra, NoScreenCull, NoParticleReload, NoMenuRelease, NoClick, NoKeyName, NoSoundPosition,
    NoModels,
};

KorAppServices s_services = kDefaults;

// All three arguments must have the same function type, so pairing an entry with a service of
// another signature does not compile.
template <class Fn>
void Take(Fn& entry, Fn given, Fn fallback) {
    entry = given ? given : fallback;
}

}  // namespace

// Replaces the whole table, not just the entries given. If one call supplies only DrawText and a
// second only StopSound, the second puts DrawText back to NoText. The pointers are copied out, so
// the caller's struct need not outlive the call.
void KorAppServices_Install(const KorAppServices* services) {
    // A null table reads from the defaults, which makes the call equal to KorAppServices_Reset.
    const KorAppServices& in = services ? *services : kDefaults;
    const KorAppServices& d = kDefaults;
    KorAppServices& s = s_services;
    Take(s.SpawnEffect, in.SpawnEffect, d.SpawnEffect);
    Take(s.PlaySoundEffect3D, in.PlaySoundEffect3D, d.PlaySoundEffect3D);
    Take(s.PlaySoundEffect, in.PlaySoundEffect, d.PlaySoundEffect);
    Take(s.StopSound, in.StopSound, d.StopSound);
    Take(s.HasSoundManager, in.HasSoundManager, d.HasSoundManager);
    Take(s.DeleteAllSounds, in.DeleteAllSounds, d.DeleteAllSounds);
    Take(s.SetSoundVolume, in.SetSoundVolume, d.SetSoundVolume);
    Take(s.CreateTexture, in.CreateTexture, d.CreateTexture);
    Take(s.CreateTextureColorKey, in.CreateTextureColorKey, d.CreateTextureColorKey);
    Take(s.DrawText, in.DrawText, d.DrawText);
    Take(s.FovY, in.FovY, d.FovY);
    Take(s.ModelAspect, in.ModelAspect, d.ModelAspect);
    Take(s.NoteAspect, in.NoteAspect, d.NoteAspect);
    Take(s.ConeExtra, in.ConeExtra, d.ConeExtra);
    Take(s.CullScreen, in.CullScreen, d.CullScreen);
    Take(s.ReloadParticleTextures, in.ReloadParticleTextures, d.ReloadParticleTextures);
    Take(s.ReleaseMenuTextures, in.ReleaseMenuTextures, d.ReleaseMenuTextures);
    Take(s.InGameClick, in.InGameClick, d.InGameClick);
    Take(s.KeyFromName, in.KeyFromName, d.KeyFromName);
    Take(s.SetSoundPosition, in.SetSoundPosition, d.SetSoundPosition);
    Take(s.LoadBuildingModels, in.LoadBuildingModels, d.LoadBuildingModels);
}

void KorAppServices_Reset(void) { s_services = kDefaults; }

void KorApp_SpawnEffect(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                        float scale) {
    // An installed function must not call its own wrapper, as the table would lead straight back
    // to it and recurse without end.
    s_services.SpawnEffect(app, kind, count, colour, x, y, z, scale);
}
float KorApp_PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                               int loop, uint32_t flags, GUID algorithm, int count) {
    return s_services.PlaySoundEffect3D(file, x, y, z, distanceClass, ownerId, loop, flags, algorithm, count);
}
float KorApp_PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count) {
    return s_services.PlaySoundEffect(file, loop, ownerId, flags, algorithm, count);
}
void KorApp_StopSound(int32_t ownerId) { s_services.StopSound(ownerId); }
// Gives 0 until a sound service is installed, the same state in which both play calls return
// -1.0f.
int KorApp_HasSoundManager(void) { return s_services.HasSoundManager(); }
void KorApp_DeleteAllSounds(void) { s_services.DeleteAllSounds(); }
void KorApp_SetSoundVolume(int32_t volume) { s_services.SetSoundVolume(volume); }
HRESULT KorApp_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    return s_services.CreateTexture(device, file, out, mips);
}
HRESULT KorApp_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                     D3DCOLOR colorKey, UINT mips) {
    return s_services.CreateTextureColorKey(device, file, out, colorKey, mips);
}
HRESULT KorApp_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags) {
    return s_services.DrawText(font, x, y, colour, text, flags);
}
float KorApp_FovY(void) { return s_services.FovY(); }
float KorApp_ModelAspect(void) { return s_services.ModelAspect(); }
// The default hands the aspect back unchanged, so a caller can use the result whether or not a
// service is installed.
float KorApp_NoteAspect(float aspect) { return s_services.NoteAspect(aspect); }
float KorApp_ConeExtra(void) { return s_services.ConeExtra(); }
int KorApp_CullScreen(void) { return s_services.CullScreen(); }
void KorApp_ReloadParticleTextures(IDirect3DDevice8** ppDevice) { s_services.ReloadParticleTextures(ppDevice); }
void KorApp_ReleaseMenuTextures(CMenu* head, int hiddenOnly) { s_services.ReleaseMenuTextures(head, hiddenOnly); }
int KorApp_InGameClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head) {
    return s_services.InGameClick(menu, button, leftClick, head);
}

int KorApp_KeyFromName(const char* name) { return s_services.KeyFromName(name); }

void KorApp_SetSoundPosition(int32_t ownerId, float x, float y, float z) {
    s_services.SetSoundPosition(ownerId, x, y, z);
}
// With the default nothing is loaded and 0 comes back; SF_Hook_BuildingPlaced does not look at the
// result and restores its folder either way.
int KorApp_LoadBuildingModels(CMyD3DApplication* app, int index) { return s_services.LoadBuildingModels(app, index); }
