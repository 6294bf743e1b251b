// The calls through which the saved-game code reaches other subsystems; tests watch
// the saves through them.
#pragma once

#include <cstdint>
#include <cstdio>

struct CMyD3DApplication;
struct TerrainObject;
struct TerrainObjects;
struct TerrainObjectType;

// --- sf_hook_loading.cpp ---
// Remembers the step and draws the loading frame ("LOADING " and a dot a step) at
// most every 50 ms; nothing is drawn without a device.
void SF_Hook_LoadingStep(CMyD3DApplication* app, int step);
// The last step given.
int SF_Hook_LastStep(void);

// --- sf_hook_mission.cpp ---
// Makes the entry with that id current in g_MissionList (kind 0) or g_SandboxList
// (kind 1) and tells the sandbox and environment modules; 1.
int SF_Hook_SelectMission(int kind, const char* id);
// Id of the current entry of that list, or null when none is current.
const char* SF_Hook_CurrentMissionId(int kind);
// Loads the selected mission's land, surface and caustic textures from the game's
// "land_graphics" folder into the application object's slots (releasing what they
// held), switches the map lights off and sets the fog colour; only with a device.
void SF_Hook_MissionLoaded(CMyD3DApplication* app);

// --- sf_hook_messages.cpp ---
// Writes (direction 1) or reads (0) the message data of the current entry of the
// mission (kind 0) or sandbox (1) list.
void SF_Hook_MessageData(int direction, int kind, FILE* f);
// The same for the advisors (list 0), the special comments (1) or requests (2).
void SF_Hook_TextLists(int direction, int list, FILE* f);

// --- sf_hook_map.cpp ---
// Generates a map of the new size as for a new game and builds its terrain vertices;
// the land textures are released and their slots emptied.
void SF_Hook_MapAllocated(CMyD3DApplication* app);
// Full reset of one ground tile.
void SF_Hook_ResetTile(int row, int col);
// Frees the upper tube layer.
void SF_Hook_ResetLayers(void);
// Loads the type's picture and models when not yet loaded, keeping the emulated
// current directory.
void SF_Hook_BuildingPlaced(CMyD3DApplication* app, int type);

// --- sf_hook_after_load.cpp ---
// Rebuilds what depends on the loaded map: normals, terrain, caustic, outer and
// processed vertex buffers, index buffers, and loads the profile named by the save.
void SF_Hook_AfterLoad(CMyD3DApplication* app);

// --- sf_hook_objects.cpp ---
// Creates the particle system of an object read from a save, on the store's device.
void SF_Hook_ObjectParticles(TerrainObject* object, TerrainObjects* store, const TerrainObjectType* type);
// The game generator's next number, 0..32767.
int SF_Hook_Rand(void);
// The platform clock in milliseconds.
uint32_t SF_Hook_TimeGetTime(void);
// Copies a file byte by byte (source "rb", target "wb"); 1 when all was copied.
int SF_Hook_CopyFile(const char* source, const char* target);
