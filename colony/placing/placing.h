// Whether a building type may be built, and placing buildings on the map.
#pragma once

// --- can_build.cpp ---
// 1 when the building type at index may be built now, else 0 (also for an index
// that is not a type). Until the building rules are built, no type may be.
int App_CanBuild(int index);
