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
#include "creatures/models/object_models.h"  // the objects' model loading
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

struct CMyD3DApplication;


