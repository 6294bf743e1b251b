// Entry points the application calls whose modules are being built elsewhere: each
// answers as that module will when it has nothing to do (no options screen, no
// object model). When its module defines one, the definition here goes (and its
// declaration moves to that module's header).
#pragma once

#include <cstdint>

#include "app/buildings/buildings_draw.h"  // the renderer finds the building passes here for now
#include "app/effects/effects.h"
#include "app/frame/frame_move.h"  // the frame update's state the renderer reads
#include "app/fonts/d3d_font.h"
#include "app/models/building_models.h"  // the frame update finds the models' release here for now
#include "app/sound/sound_manager.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/update/object_pending.h"  // one type's models on first use
#include "platform/d3d8.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

struct CMyD3DApplication;

// The object types' models: none are loaded.
void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window);

// The objects' models loaded ahead: nothing is loaded.
void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont);

// Drawing the objects: the model pass and the additive pass (the tween declaration's
// handle, the look vector and the eye). (Nothing is drawn.)
void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ);
void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ);

