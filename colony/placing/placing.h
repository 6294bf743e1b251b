// Whether a building type may be built, whether a site takes it, placing buildings on
// the ground, and the reset of the whole colony for a new game.
#pragma once

#include <cstdint>

struct CMyD3DApplication;

extern int32_t g_lColonyIdPostavljenih;  // placement serial: the last instance's lPlacementId

// Results of App_CheckBuildSite (and of App_PlaceBuilding).
#define KOR_SITE_OK 1
#define KOR_SITE_NOT_ALLOWED (-1)
#define KOR_SITE_OCCUPIED (-2)
#define KOR_SITE_OFF_MAP (-3)
#define KOR_SITE_NO_MONEY (-4)
#define KOR_SITE_TOO_FAR (-5)

// --- can_build.cpp ---
// 1 when the building type at index may be built now: the money covers its cost, a
// "b0" type is not placed yet, the player may build it, and its months, research,
// population and working buildings are there; 0 otherwise (also for an index that is
// not a type).
int App_CanBuild(int index);
// The same test under the name the build buttons call.
int IsBuildingAvailable(int index);
// Every locked research type the money covers becomes available, unless the first
// building type it requires is known and has no working instance.
void UnlockAffordableResearch(void);

// --- build_site.cpp ---
// Whether the type can stand with its origin (lowest row and column) at (row, col)
// turned by rotation quarter turns: KOR_SITE_OK, or not allowed (bad index, a second
// "b0", too high under the sea surface, ground too steep), occupied, off the map, not
// enough money, or too far from the camera. Changes nothing.
int App_CheckBuildSite(CMyD3DApplication* app, int index, int row, int col, int rotation);

// --- place_building.cpp ---
// Places the type there: 1, or the site check's negative result, or -2 when a raised
// tube in the way cannot be lifted (the tubes lifted before it are put back), or -1
// for an index that is not a type. A placed building pays its cost, takes the tiles
// (removing buildings it may be built over), posts event 25 with the column and the
// row, clears small objects from its footprint, joins the utility network and starts
// in construction phase 0.
int App_PlaceBuilding(CMyD3DApplication* app, int index, int row, int col, int rotation);

// --- new_game.cpp ---
// Resets the colony for a new game: money, figures, loans, personnel, research,
// building costs and availability, weapons, date (from the UTC date of the platform
// clock unless a mission is current), disasters, messages, missions, the trigger
// queue and the clocks. Leaves no mission current. The map is left alone.
void App_NewGame(CMyD3DApplication* app);
