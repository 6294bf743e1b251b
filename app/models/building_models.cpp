// The building models on the device. Until they are built no model loads, and every
// building is drawn as having none.
#include "app/models/building_models.h"

int CMyD3DApplication_RestoreBuildingModels(CMyD3DApplication* app) {
    (void)app;
    return 1;
}

int CMyD3DApplication_LoadBuildingModels(CMyD3DApplication* app, int index) {
    (void)app;
    (void)index;
    return 0;
}

void CMyD3DApplication_LoadConstructionModels(CMyD3DApplication* app) { (void)app; }
