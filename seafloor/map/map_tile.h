// The map grid: the tile record, the terrain height-field vertex and the per-texture
// index lists, the globals that hold the current map, and the operations that build
// the map and keep its mesh, normals and device buffers in step with the heights.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// One tile of the ground grid (and of the upper tube layer). The comment after each
// field names its role; the fields marked "not saved" are rebuilt after a load.
struct MapTile {
    int bOrigin;            // 1 on the origin tile of a placed building or tube
    int nBuilding;          // index into g_ppBuildings, -1 none (not saved)
    int32_t lBuildingId;    // the building type's id, -1 none
    int32_t lPlacementId;   // placement serial, the same on all tiles of one instance
    int nHeight;            // terrain level; world height = level * 1.6
    float* pfDeposits;      // one amount per goods type; owned by the map, freed with it
    int bSloped;            // the corners are not all at one height
    float fPlacedDay;       // game day of placement
    int nBuildPhase;        // -1 to be destroyed, 0..2 building, 3 finished
    int32_t lGroupPower;    // utility group balances
    int32_t lGroupWater;
    int32_t lGroupOxygen;
    int32_t lGroupPeople;
    int32_t lGroupId;       // utility group, -1 none
    float fAntennaAngle;    // angle of the rotating model part
    float fAnimPhase;       // tween animation phase
    int nSignFrame;         // sign texture frame
    int tSignFrame;         // ms, last sign frame change
    int nSign2Frame;        // second sign frame
    int tSign2Frame;        // ms
    int tNightFrame;        // ms, last night-light frame change
    int nNightFrame;        // night-light frame
    int nRotation;          // quarter turns 0..3; 1 and 3 swap width and depth
    int tAnimStep;          // ms, last animation step
    float fCameraDistance;  // eye to building centre, written by the building pass
    int bVisible;           // drawn this frame
    int bWorking;           // active and counted in the colony totals
    int bWorkingEnabled;    // the player's on/off switch
    int nInfoText;          // which info text the panel shows
    char szTreasure[32];    // buried treasure key, "-1" none
    int bTreasureVisible;   // found and shown
    int bDockTaken;         // a vehicle holds this tile's docking place
    int tLastShot;          // ms, the weapon's last shot (not saved)
    int tLastMake;          // ms, a vehicle last made here (not saved)
    float mWorld[16];       // instance world matrix, row-major; [13] is world y (not saved)
    int32_t lLightIndex;    // device light index of the building's own light
    void* pLight;           // the building's light record, null none (not saved)
};

// One corner of the terrain height field: ten floats. The first eight are the
// device stream vertex, the last two the caustic stream (formats in map_device.h).
struct TerrainVertex {
    float vPos[3];      // x = 3 * col, y = height, z = 3 * row
    float vNormal[3];
    float fU, fV;       // land texture coordinates in tiles: u = col, v = row
    float fCausticU;    // col * caustic scale
    float fCausticV;    // row * caustic scale
};

// The triangles drawn with one land texture: six indices per tile (A, B, C, A, C, D).
// nCount is 0 when pIndices is null.
struct TerrainIndexList {
    uint16_t* pIndices;
    unsigned nCount;
};

#define KOR_MAP_SIZE_DEFAULT 61
#define KOR_TILE_SIZE 3.0f      // world units per tile
#define KOR_LEVEL_HEIGHT 1.6f   // world units per terrain level
// Terrain heights read from files are held within this many world units of 0: the
// farthest the view ever reaches (graphics.view_distance at most 3000), so nothing
// beyond could be seen, and the tile levels taken from them stay far inside an int.
#define KOR_MAP_HEIGHT_LIMIT 3000.0f

extern int g_nMapSize;          // tiles per side, 21..254 (61 by default)
extern MapTile** g_ppMapRows;   // g_nMapSize rows of g_nMapSize tiles; null without a map
extern float g_fKorSeaLevel;    // sea surface height in world units, 50..200
extern int g_nMapDepth;         // depth of the current map, 50 by default
extern DWORD g_dwFogColor;      // 0xAARRGGBB
extern char g_szLandTextures[128];     // file-name prefix of the land textures
extern char g_szSurfaceTextures[128];  // prefix of the sea-surface frames
extern char g_szCausticTextures[128];  // prefix of the caustic frames
extern float g_fTerrainLowerCost;      // least money a treasure dig needs (250)

struct CMyD3DApplication;

// --- map_create.cpp: a new map ---
// Builds a complete map of g_nMapSize (brought into 1..255 first, as 16-bit indices
// require) from the current generation settings: grid, levels, vertices, index lists,
// normals, device buffers, land, surface and caustic textures, projection and fog.
// Does not free an earlier map. Running out of memory ends the program with a
// message box. Nothing without an application object.
void CMyD3DApplication_CreateNewMap(CMyD3DApplication* app);

// --- map_vertices.cpp: heights, levels and normals ---
// Fills the (N+1)^2 vertices from the tile levels; the far row and column repeat the
// last tile row and column. Nothing without a grid, vertices or N < 1.
void App_BuildTerrainVertices(CMyD3DApplication* app);
// The highest / lowest of the tile's four corner heights in world units; 0 for a tile
// outside the map or without vertices.
float App_TileMaxHeight(CMyD3DApplication* app, int row, int col);
float App_TileMinHeight(CMyD3DApplication* app, int row, int col);
// A vertex height from a file, held to +-KOR_MAP_HEIGHT_LIMIT (NaN gives the lowest).
float KorMap_HeightFromFile(float y);
// Every tile's level from its highest corner; raises (never clears) the sloped flag
// when its corners differ by more than 0.01; then the treasure objects follow.
void App_HeightsFromVertices(CMyD3DApplication* app);
// Levels, then the difference normals, then the true normals when true shading is on,
// then tells the ground layers the terrain changed. Leaves the device buffers alone.
void App_UpdateTerrainNormals(CMyD3DApplication* app);
// Normals from scratch (up vectors, differences, true normals when on), then the
// vertex buffers are filled. Levels are not recomputed. Nothing without an
// application object, with N <= 1 or without (N+1)^2 vertices.
void App_RefreshTerrainNormals(CMyD3DApplication* app);

// --- map_strips.cpp: land textures of the tiles ---
// Deals the tiles over the land-texture index lists, one game random number per tile
// in row order. When the working lists cannot be had, the lists stay as they were.
void App_BuildTerrainStrips(CMyD3DApplication* app);
// Moves one tile (row and column clamped into the map) into the list of the paint
// texture and rebuilds the two index buffers it moved between. A tile already in
// that list, a paint texture outside the lists, or no memory: nothing changes.
void App_PaintTile(CMyD3DApplication* app, int row, int col);

// --- map_buffers.cpp: device buffers ---
// Sets nTerrainVertices to (N+1)^2 and copies the vertices into the terrain vertex
// buffers that exist and lock, then refills the flat ring and the water quad.
void App_FillTerrainBuffers(CMyD3DApplication* app);
// (Re)creates and fills the index buffer of every land texture, the ring and quad
// index buffer and the grid-line buffer. Buffers that cannot be made stay null.
void App_CreateTerrainIndexBuffers(CMyD3DApplication* app);
