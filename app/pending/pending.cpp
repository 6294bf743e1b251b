// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

#include <cstring>

CD3DFont* CD3DFont_ctor(CD3DFont* font, const char* face, uint32_t points, uint32_t flags) {
    if (!font) return nullptr;
    memset(font, 0, sizeof *font);
    if (face) strncpy(font->szFace, face, sizeof font->szFace - 1);
    font->dwPoints = points;
    font->dwFlags = flags;
    return font;
}
HRESULT CD3DFont_InitDeviceObjects(CD3DFont* font, IDirect3DDevice8* device) {
    (void)font, (void)device;
    return E_FAIL;
}
void CD3DFont_dtor(CD3DFont* font) { (void)font; }
BOOL KorFont_Stale(void) { return 0; }
void KorFont_Rebuild(CD3DFont* font) { (void)font; }

void CMyD3DApplication_LoadMenus(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_SaveMenus(CMyD3DApplication* app) { (void)app; }
void KorOptions_Install(CMenu** menus) { (void)menus; }
int KorOptions_TakeApply(void) { return 0; }
void Menu_CreateQuadVB(IDirect3DDevice8** ppDevice) { (void)ppDevice; }
void CMenu_ReloadTextures(CMenu* menu, IDirect3DDevice8** ppDevice) { (void)menu, (void)ppDevice; }
void Menu_ReleaseAllTextures(void) {}
void CMenu_Destroy(CMenu* menu) { (void)menu; }
void KorMissions_LoadFragments(void) {}

void DisasterList_Construct(DisasterList* list) {
    if (list) memset(list, 0, sizeof *list);
}
void DisasterList_Free(DisasterList* list) {
    DisasterList_StopAll(list);
    DisasterList_FreeTypes(list);
}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }
