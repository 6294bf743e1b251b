// The mouse cursor, a textured quad in screen space drawn last in every frame.
#include <cstring>

#include "app/buildings/box_local.h"
#include "app/buildings/buildings_draw.h"
#include "app/devobjects/device_objects.h"
#include "app/object/app_object.h"

// The quad is written anew on each call at the mouse position, then drawn with lighting and fog
// off. The states that other drawing relies on are put back at the end.
void CMyD3DApplication_DrawCursor(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Clamping keeps filtering at the quad's border from taking in texels of the opposite edge.
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // The cursor passes the depth test whatever was drawn before it.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);

    // The size follows the screen: 1024 by 768 gives about 19.5 by 30.7 pixels. The mouse position
    // is the quad's top left corner.
    const float w = 0.019f * (float)app->nScreenWidth, h = 0.04f * (float)app->nScreenHeight;
    const float x = (float)app->nMouseX, y = (float)app->nMouseY;
    BYTE* data = nullptr;
    if (app->pScreenQuadVB && SUCCEEDED(app->pScreenQuadVB->Lock(0, 0, &data, 0)) && data) {
        // The corners run round the quad, as the triangle fan needs. All have the same reciprocal
        // w of 0.5, so the texture is mapped without perspective.
        const KorScreenVertex quad[4] = {
            {x, y, 0, 0.5f, 0xFFFFFFFF, 0, 0, 0},
            {x + w, y, 0, 0.5f, 0xFFFFFFFF, 0, 1, 0},
            {x + w, y + h, 0, 0.5f, 0xFFFFFFFF, 0, 1, 1},
            {x, y + h, 0, 0.5f, 0xFFFFFFFF, 0, 0, 1},
        };
        memcpy(data, quad, sizeof quad);
        app->pScreenQuadVB->Unlock();
    }
    device->SetTexture(0, app->pCursorTexture);
    device->SetVertexShader(KOR_SCREEN_FVF);
    if (app->pScreenQuadVB) {
        // The stride of 32 bytes must match KorScreenVertex.
        device->SetStreamSource(0, app->pScreenQuadVB, 32);
        device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }

    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    Bd_SoftwareOff(app);
}
