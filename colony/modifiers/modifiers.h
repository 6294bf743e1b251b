// Modifiers applied to the colony and to building types: one named change taken with
// a factor, +1 to apply it and -1 to take it back.
#pragma once

#include "colony/buildings/building.h"
#include "colony/text/modifier.h"

struct CMyD3DApplication;

// --- apply_modifier.cpp ---
// Applies one modifier with factor f to what its name says: goods prices and
// extraction, weapon growth, building costs, build times and service lives, tourists,
// prisoners, prison capacity, morale, attraction, environment, storage and funds. A
// name with a leading "_" means the same; unknown names and modes other than 0
// (absolute) and 1 (percent) change nothing. Null modifier: nothing. app may be null.
void App_ApplyModifier(CMyD3DApplication* app, const Modifier* m, float f);
// Apply a "Cost", "Build_time" or "Service_life" modifier to one type and recompute
// its current value (never below 0). Null arguments: nothing.
void CostOne(Building* b, const Modifier* m, float f);
void BuildTimeOne(Building* b, const Modifier* m, float f);
void ServiceLifeOne(Building* b, const Modifier* m, float f);
