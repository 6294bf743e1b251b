// Entry points the application calls whose modules are being built elsewhere: each
// answers as that module will when it has nothing to do (no options screen, no
// object model). When its module defines one, the definition here goes (and its
// declaration moves to that module's header).
#pragma once

#include <cstdint>

#include "app/effects/effects.h"
#include "app/frame/frame_move.h"  // the frame update's state the renderer reads
#include "app/fonts/d3d_font.h"
#include "app/sound/sound_manager.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "creatures/models/object_models.h"
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/update/object_pending.h"  // one type's models on first use
#include "platform/d3d8.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

struct CMyD3DApplication;

// The debug move of a dock point: nothing is moved.
void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which);

// The building models' device objects: none are held.
void Buildings_ReleaseDeviceObjects(void);

// Drawing buildings, boxes and cursors. Building pass, for one placed instance after
// its life-cycle step: night-light frame, animation step, visibility (against the
// normalized look direction) and the solid parts. The four later passes, the tool
// cursor of g_nCursorMode and the mouse cursor. (Nothing is drawn.)
struct BuildingPosition;
struct MapTile;
void CMyD3DApplication_DrawBuildingInstance(CMyD3DApplication* app, int type, const BuildingPosition* pos,
                                            MapTile* tile, const float* look);
void CMyD3DApplication_DrawAnimatedBuildings(CMyD3DApplication* app);
void CMyD3DApplication_DrawSigns(CMyD3DApplication* app);
void CMyD3DApplication_DrawBuildings(CMyD3DApplication* app);
void CMyD3DApplication_DrawSecondSigns(CMyD3DApplication* app);
void CMyD3DApplication_DrawToolCursor(CMyD3DApplication* app);
void CMyD3DApplication_DrawCursor(CMyD3DApplication* app);
