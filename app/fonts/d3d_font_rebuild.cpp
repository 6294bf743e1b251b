// Rebuilding the fonts in place when the text size setting changes.
#include "app/fonts/d3d_font.h"

#include "platform/d3d/kor_display.h"

BOOL KorFont_Stale(void) {
    int built = KorFont_BuiltPercent();
    return built != 0 && KorDisplay_TextPercent() != built;
}

void KorFont_Rebuild(CD3DFont* font) {
    if (!font || !font->pDevice) return;
    IDirect3DDevice8* device = font->pDevice;
    CD3DFont_InvalidateDeviceObjects(font);
    CD3DFont_DeleteDeviceObjects(font);
    if (SUCCEEDED(CD3DFont_InitDeviceObjects(font, device))) CD3DFont_RestoreDeviceObjects(font);
}
