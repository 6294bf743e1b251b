// The application's and the interface's services that the game model calls: one
// table of entry points that app/ installs at start-up (KorAppServices_Install) and
// test programs fill with stand-ins. Until an entry is installed it does nothing and
// answers "nothing happened", so a model test that does not care needs no stand-in.
// The model calls the KorApp_ wrappers below, never the table.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "platform/win32.h"

struct CButton;
struct CD3DFont;
struct CMenu;
struct CMyD3DApplication;

struct KorAppServices {
    // Effects and sounds (app/effects, app/sound).
    void (*SpawnEffect)(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                        float scale);
    float (*PlaySoundEffect3D)(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                               int loop, uint32_t flags, GUID algorithm, int count);
    float (*PlaySoundEffect)(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count);
    void (*StopSound)(int32_t ownerId);
    int (*HasSoundManager)(void);  // 1 once the sound manager exists
    void (*DeleteAllSounds)(void);
    void (*SetSoundVolume)(int32_t volume);  // every loaded sound's, in hundredths of dB
    // Textures and text on the device (app/models, app/fonts).
    HRESULT (*CreateTexture)(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips);
    HRESULT (*CreateTextureColorKey)(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                     D3DCOLOR colorKey, UINT mips);
    HRESULT (*DrawText)(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags);
    // The view settings (app/camera).
    float (*FovY)(void);
    float (*ModelAspect)(void);
    float (*NoteAspect)(float aspect);
    float (*ConeExtra)(void);  // radians the visibility cones widen by
    int (*CullScreen)(void);   // 1 when visibility follows the screen's own shape
    // The interface's textures (ui/menu).
    void (*ReloadParticleTextures)(IDirect3DDevice8** ppDevice);
    void (*ReleaseMenuTextures)(CMenu* head, int hiddenOnly);
    // The running game's click handler (ui/actions), which the menus' handler hands
    // the clicks it leaves.
    int (*InGameClick)(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head);
    // The key bindings' names (app/input): the code of a key name, -1 when unknown.
    int (*KeyFromName)(const char* name);
    // Moves every 3-D sound of the owner to a point (app/sound).
    void (*SetSoundPosition)(int32_t ownerId, float x, float y, float z);
    // A building type's models on its first use (app/models): 1 loaded, 0 already.
    int (*LoadBuildingModels)(CMyD3DApplication* app, int index);
};

// --- app_services.cpp ---
// Makes the table's entries current; a null entry (or a null table) keeps the
// do-nothing default of that entry.
void KorAppServices_Install(const KorAppServices* services);
// Puts every entry back to its default.
void KorAppServices_Reset(void);

// The wrappers, one an entry, each answering as the entry does. Defaults: nothing is
// spawned, played, stopped or drawn; sounds answer -1.0 (no length); textures
// answer E_FAIL with *out null; there is no sound manager (0); text answers E_FAIL; the view answers the
// field of view 0.75, the drawing aspect 4:3, the noted aspect unchanged, no extra
// cone and no culling against the screen's shape (0); a click is left (-1); no models
// are loaded (0).
void KorApp_SpawnEffect(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                        float scale);
float KorApp_PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                               int loop, uint32_t flags, GUID algorithm, int count);
float KorApp_PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm, int count);
void KorApp_StopSound(int32_t ownerId);
int KorApp_HasSoundManager(void);
void KorApp_DeleteAllSounds(void);
void KorApp_SetSoundVolume(int32_t volume);
HRESULT KorApp_CreateTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips);
HRESULT KorApp_CreateTextureColorKey(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out,
                                     D3DCOLOR colorKey, UINT mips);
HRESULT KorApp_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags);
float KorApp_FovY(void);
float KorApp_ModelAspect(void);
float KorApp_NoteAspect(float aspect);
float KorApp_ConeExtra(void);
int KorApp_CullScreen(void);
void KorApp_ReloadParticleTextures(IDirect3DDevice8** ppDevice);
void KorApp_ReleaseMenuTextures(CMenu* head, int hiddenOnly);
int KorApp_InGameClick(CMenu* menu, CButton* button, BOOL* leftClick, CMenu** head);
// Default: no key name is known (-1).
int KorApp_KeyFromName(const char* name);
// Default: no sound moves.
void KorApp_SetSoundPosition(int32_t ownerId, float x, float y, float z);
// Default: nothing is loaded (0).
int KorApp_LoadBuildingModels(CMyD3DApplication* app, int index);
