// Helpers shared by the application object's own files.
#pragma once

#include "app/object/app_object.h"

// List walks stop after this many entries, whatever the lists hold.
#define KOR_MAX_MENUS 10000
#define KOR_MAX_PARTICLE_SYSTEMS 30000
#define KOR_MAX_EFFECT_NODES 10000

// --- app_free_map.cpp ---
// Frees every particle system of the application's list (Part_Free, then the
// record), at most KOR_MAX_PARTICLE_SYSTEMS; the list is empty afterwards.
void App_FreeParticleSystems(CMyD3DApplication* app);
// Frees every effect node, at most KOR_MAX_EFFECT_NODES; the list is empty afterwards.
void App_FreeEffectNodes(CMyD3DApplication* app);
// Frees every tile's light record and deposits, every row and the row table.
void App_FreeMapGrid(void);
