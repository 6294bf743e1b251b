// The device objects that depend on render states. Until they are built, a device
// change only releases what the device-object creation made.
#include <initializer_list>

#include "app/fonts/d3d_font.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/render.h"

HRESULT CMyD3DApplication_RestoreDeviceObjects(CMyD3DApplication* app) {
    (void)app;
    return S_OK;
}

HRESULT CMyD3DApplication_InvalidateDeviceObjects(CMyD3DApplication* app) {
    (void)app;
    return S_OK;
}

HRESULT CMyD3DApplication_DeleteDeviceObjects(CMyD3DApplication* app) {
    if (!app) return S_OK;
    // The fonts' state blocks, buffer and atlas belong to this device: they go before
    // it is released, not later with the fonts themselves in the final clean-up.
    for (CD3DFont* font : {app->pFont, app->pFontNarrow}) {
        CD3DFont_InvalidateDeviceObjects(font);
        CD3DFont_DeleteDeviceObjects(font);
    }
    App_Release(app->pScreenQuadVB);
    App_Release(app->pBoxVB);
    App_Release(app->pBoxIB);
    App_Release(app->pEffectVB);
    App_Release(app->pEffectIB);
    App_Release(app->pCursorTexture);
    for (int i = 0; app->apExplosionFrames && i < app->nExplosionFrames; ++i) App_Release(app->apExplosionFrames[i]);
    for (int i = 0; app->apAirExplosionFrames && i < app->nAirExplosionFrames; ++i) {
        App_Release(app->apAirExplosionFrames[i]);
    }
    return S_OK;
}
