// Drawing a frame. Until the renderer is built, a frame is the sea's colour.
#include "app/object/app_object.h"
#include "app/render/render.h"

HRESULT CMyD3DApplication_Render(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return S_OK;
    IDirect3DDevice8* device = app->pd3dDevice;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF5555FFu, 1.0f, 0);
    if (SUCCEEDED(device->BeginScene())) device->EndScene();
    return S_OK;
}
