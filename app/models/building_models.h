// The models of building types, construction stages and tools on the device.
#pragma once

struct CMyD3DApplication;

// --- building_models.cpp ---
// Loads again, on the current device, the models of every building type that had
// them. 1. (Until the building models are built: nothing is loaded.)
int CMyD3DApplication_RestoreBuildingModels(CMyD3DApplication* app);
// Loads a building type's models on its first use (drawing or placing it): 1 when it
// loaded them, 0 when they were loaded already. (Until the building models are built:
// nothing is loaded, 0.)
int CMyD3DApplication_LoadBuildingModels(CMyD3DApplication* app, int index);
// Loads the three construction-stage models and the tool models. (Until the building
// models are built: nothing is loaded.)
void CMyD3DApplication_LoadConstructionModels(CMyD3DApplication* app);
