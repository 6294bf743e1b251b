// The models of building types, construction stages and tools on the device.
#pragma once

struct CMyD3DApplication;

// --- building_models.cpp ---
// Loads again, on the current device, the models of every building type that had
// them. 1. (Until the building models are built: nothing is loaded.)
int CMyD3DApplication_RestoreBuildingModels(CMyD3DApplication* app);
// Loads the three construction-stage models and the tool models. (Until the building
// models are built: nothing is loaded.)
void CMyD3DApplication_LoadConstructionModels(CMyD3DApplication* app);
