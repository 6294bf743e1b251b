// Entry points the application calls whose modules are being built elsewhere: each
// answers as that module will when it has nothing to do (no font, no menu, no
// object model). When its module defines one, the definition here goes (and its
// declaration moves to that module's header).
#pragma once

#include <cstdint>

#include "app/effects/effects.h"
#include "app/fonts/d3d_font.h"
#include "app/particles/particles.h"
#include "app/sound/sound_manager.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"
#include "ui/menu/menu.h"

struct CMyD3DApplication;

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

// The disaster list's construction and final free: no type, nothing running.
void DisasterList_Construct(DisasterList* list);
void DisasterList_Free(DisasterList* list);

// The object types' models: none are loaded.
void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window);
