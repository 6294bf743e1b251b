// Entry points the application calls whose modules are being built elsewhere: each
// answers as that module will when it has nothing to do (no sound device, no font,
// no menu, no particle, no message). When its module defines one, the definition
// here goes (and its declaration moves to that module's header).
#pragma once

#include <cstdint>

#include "app/fonts/d3d_font.h"
#include "app/particles/particles.h"
#include "app/sound/sound_manager.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"
#include "ui/menu/menu.h"

struct CMyD3DApplication;

// The sound-effect manager: an empty manager; no device; nothing to free.
CSoundManager* CSoundManager_Construct(CSoundManager* m);
HRESULT CSoundManager_Initialize(CSoundManager* m, HWND window, DWORD level, DWORD channels, DWORD rate, DWORD bits);
HRESULT CSoundManager_Get3DListenerInterface(CSoundManager* m);
void CSoundManager_dtor(CSoundManager* m);
const char* DXUtil_GetDXSDKMediaPath(void);  // ""

// The texture fonts: nothing is built, so nothing is drawn or rebuilt.
CD3DFont* CD3DFont_ctor(CD3DFont* font, const char* face, uint32_t points, uint32_t flags);
HRESULT CD3DFont_InitDeviceObjects(CD3DFont* font, IDirect3DDevice8* device);
void CD3DFont_dtor(CD3DFont* font);
BOOL KorFont_Stale(void);
void KorFont_Rebuild(CD3DFont* font);

// The menus and the options screen: no menu is loaded.
void CMyD3DApplication_LoadMenus(CMyD3DApplication* app);
void CMyD3DApplication_SaveMenus(CMyD3DApplication* app);
void KorOptions_Install(CMenu** menus);
int KorOptions_TakeApply(void);
void Menu_CreateQuadVB(IDirect3DDevice8** ppDevice);
void CMenu_ReloadTextures(CMenu* menu, IDirect3DDevice8** ppDevice);
void Menu_ReleaseAllTextures(void);
void CMenu_Destroy(CMenu* menu);
void KorMissions_LoadFragments(void);

// Particle systems and effects.
void Part_Construct(ParticleSystem* s, int kind, int count, uint32_t colour, float x, float y, float z);
void Part_Init(ParticleSystem* s);
void Part_Free(ParticleSystem* s);
void Part_Destroy(ParticleSystem* s);
void Part_CreateVB(ParticleSystem* s, IDirect3DDevice8* device);
void Part_LoadTextures(ParticleSystem* s, IDirect3DDevice8* device, const char* name, int frames);
void App_FillEffectVertexBuffer(CMyD3DApplication* app);

// Text lists, missions, disasters and the trigger queue: empty lists.
void TextList_Init(TextList* list);
TextList* TextList_TextList(TextList* list);
TextBox* TextBox_TextBox(TextBox* box);
int LoadTextList(TextList* list, const char* file);
void TextList_Clear(TextList* list);
void TextList_Destroy(TextList* list);
void TextList_Destroy2(TextList* list);
void TextList_LoadTextures(TextList* list, IDirect3DDevice8* device);
TriggerQueue* TriggerQueue_TriggerQueue(TriggerQueue* queue);
void MissionList_Load(MissionList* list, const char* file);
void MissionList_Free(MissionList* list);
void MissionList_SetScreenSize(MissionList* list, int width, int height);
void MissionList_LoadTextures(MissionList* list, IDirect3DDevice8* device);
void DisasterList_Construct(DisasterList* list);
void DisasterList_Free(DisasterList* list);

// The object types' models and particle textures: none are loaded.
void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window);
void TerrainObjects_LoadAllParticleTextures(TerrainObjects* store);
